#pragma once
#include "engine/WindowBackend.h"

// The window back end over SDL2.
class SDLWindowBackend : public WindowBackend {
public:
    // Starts only what the client uses (events, timers, video), so that a machine without
    // sound or game controllers starts as well.
    bool Init() override;
    std::unique_ptr<NativeWindow> CreateWindow(KWindow& window, int width, int height, const std::string& title,
                                               bool maximized) override;
};
