/*
 * Starts SDL's video side, works out how large a window may be, and makes the window that
 * SDLNativeWindow then owns. Init has to succeed first, since the display query and window
 * creation both need SDL's video subsystem.
 */
#include "engine/SDLWindowBackend.h"

#include "engine/SDLNativeWindow.h"
#include "engine/TextEncoding.h"

#include "platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Drivers that put a window in front of the player; the environment's SDL_VIDEODRIVER wins.
constexpr const char* VisibleVideoDrivers = "x11,wayland,KMSDRM";

std::string DisplayName() {
    if (const char* x11 = std::getenv("DISPLAY"))
        return std::string("\"") + x11 + "\"";
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"))
        return std::string("\"") + wayland + "\"";
    return "none (DISPLAY is not set)";
}

} // namespace

bool SDLWindowBackend::Init() {
    // Set before SDL_Init, which is where SDL picks its video driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, VisibleVideoDrivers);
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_VIDEO) == 0)
        return true;
    LogFailure("No display to show the game window on", DisplayName() + " could not be opened.");
    return false;
}

// On false, width and height are left as they were.
bool SDLWindowBackend::LargestWindowSize(int& width, int& height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return false;
    width = usable.w;
    height = usable.h;
    // Every driver narrows the size, not just the one that will be used: a usable area of 3840 by
    // 2100 with one driver limited to 2048 gives 2048 by 2048. A limit of 0 is skipped, as it
    // would shrink the window to nothing.
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) != 0)
            continue;
        if (info.max_texture_width > 0)
            width = std::min(width, info.max_texture_width);
        if (info.max_texture_height > 0)
            height = std::min(height, info.max_texture_height);
    }
    return true;
}

std::unique_ptr<NativeWindow> SDLWindowBackend::CreateWindow(KWindow& window, int width, int height,
                                                             const std::string& title, bool maximized,
                                                             bool forOpenGL) {
    SDL_SetHint("SDL_WINDOWS_DPI_AWARENESS", "permonitorv2");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (maximized ? SDL_WINDOW_MAXIMIZED : 0);
    SDL_Window* sdlWindow = nullptr;
    // If no OpenGL window can be made, the plain attempt below takes over, and the caller is not
    // told which one it got.
    if (forOpenGL)
        sdlWindow = SDL_CreateWindow(Latin1ToUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height, flags | SDL_WINDOW_OPENGL);
    if (!sdlWindow)
        sdlWindow = SDL_CreateWindow(Latin1ToUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height, flags);
    // Set before SDL_StartTextInput, which consults it when deciding whether to bring up an
    // on-screen keyboard. Text input must be on for the SDL_TEXTINPUT events that become typed
    // characters.
    SDL_SetHint("SDL_ENABLE_SCREEN_KEYBOARD", "0");
    SDL_StartTextInput();
    // A window SDL could not make still becomes a native window: it fails when the renderer
    // is created, and start-up reports that.
    return std::make_unique<SDLNativeWindow>(sdlWindow, window);
}
