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
    // forOpenGL asks for a window OpenGL can draw in; where the display has no OpenGL the window
    // is made without it.
    virtual std::unique_ptr<NativeWindow> CreateWindow(KWindow& window, int width, int height,
                                                       const std::string& title, bool maximized,
                                                       bool forOpenGL) = 0;
    // The largest client size the display and the renderers can show; false when unknown.
    virtual bool LargestWindowSize(int& width, int& height) = 0;
};
