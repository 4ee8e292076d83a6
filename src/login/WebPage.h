#pragma once
#include <functional>
#include <string>

// The address with the client's campaign query inserted before any "#" fragment. The query is
// added as it is, even to an address that has one already.
std::string TagWebPageAddress(const std::string& url);

// The one way the client opens a web page: the tagged address in the user's browser. Only
// http and https addresses are opened.
void OpenWebPage(const std::string& url);

using WebPageOpener = std::function<void(const std::string& taggedAddress)>;
// Replaces what opens the tagged address (tests record the pages); an empty opener brings back
// the browser. Returns the previous opener. Main thread only.
WebPageOpener SetWebPageOpener(WebPageOpener opener);
