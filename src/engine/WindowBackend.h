#pragma once
#include <memory>
#include <string>

class KWindow;
class NativeWindow;

// Starts the windowing library and makes windows.
class WindowBackend {
public:
    virtual ~WindowBackend() = default;
    virtual bool Init() = 0;
    virtual std::unique_ptr<NativeWindow> CreateWindow(KWindow& window, int width, int height,
                                                       const std::string& title, bool maximized) = 0;
    // The largest client size the display and the renderers can show; false when unknown.
    virtual bool LargestWindowSize(int& width, int& height) = 0;
};
