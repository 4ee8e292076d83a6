#include "engine/SDLWindowBackend.h"

#include "engine/SDLNativeWindow.h"
#include "engine/TextEncoding.h"

#include <SDL.h>

bool SDLWindowBackend::Init() { return SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_VIDEO) == 0; }

std::unique_ptr<NativeWindow> SDLWindowBackend::CreateWindow(KWindow& window, int width, int height,
                                                             const std::string& title, bool maximized) {
    SDL_SetHint("SDL_WINDOWS_DPI_AWARENESS", "permonitorv2");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (maximized ? SDL_WINDOW_MAXIMIZED : 0);
    SDL_Window* sdlWindow = SDL_CreateWindow(Latin1ToUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, width, height, flags);
    SDL_SetHint("SDL_ENABLE_SCREEN_KEYBOARD", "0");
    SDL_StartTextInput();
    // A window SDL could not make still becomes a native window: it fails when the renderer
    // is created, and start-up reports that.
    return std::make_unique<SDLNativeWindow>(sdlWindow, window);
}
