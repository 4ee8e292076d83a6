#pragma once
#include "engine/WindowBackend.h"

// The window back end over SDL2.
class SDLWindowBackend : public WindowBackend {
public:
    // Starts only what the client uses (events, timers, video), so that a machine without
    // sound or game controllers starts as well. Only video drivers that show the player
    // something are tried (unless SDL_VIDEODRIVER names one): without a display SDL would fall
    // back to drawing off screen, where nobody sees the game. A failure is said on standard error.
    bool Init() override;
    // The first display's usable area, and no more than the smallest texture limit a render
    // driver reports.
    bool LargestWindowSize(int& width, int& height) override;
    std::unique_ptr<NativeWindow> CreateWindow(KWindow& window, int width, int height, const std::string& title,
                                               bool maximized, bool forOpenGL) override;
};
