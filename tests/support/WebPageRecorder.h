#pragma once
#include "login/WebPage.h"

#include <string>
#include <vector>

// While it lives, web pages are recorded here (tagged addresses, in order) instead of opened.
class WebPageRecorder {
public:
    WebPageRecorder();
    ~WebPageRecorder();
    WebPageRecorder(const WebPageRecorder&) = delete;
    WebPageRecorder& operator=(const WebPageRecorder&) = delete;

    const std::vector<std::string>& Pages() const { return pages_; }

private:
    std::vector<std::string> pages_;
    WebPageOpener previous_;
};
