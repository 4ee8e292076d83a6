/*
 * Shows a message through the first way available: the installed handler, SDL's own box, or
 * standard error.
 */
#include "platform/MessageBox.h"

#include "platform/TerminationSignals.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

// While empty, messages go to SDL or standard error.
MessageBoxHandler installedHandler;

bool HasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

Uint32 SdlFlags(int kind) {
    switch (kind) {
    case MessageBoxError:
        return SDL_MESSAGEBOX_ERROR;
    case MessageBoxWarning:
        return SDL_MESSAGEBOX_WARNING;
    default:
        return SDL_MESSAGEBOX_INFORMATION;
    }
}

} // namespace

void ShowSystemMessageBox(const std::string& title, const std::string& text, int kind) {
    if (installedHandler) {
        installedHandler(title, text, kind);
        return;
    }
    // Without a display, or once termination is requested, no box is tried; a box that fails also
    // falls through to the print below.
    if (HasDisplay() && !TerminationRequested()) {
        ModalWait wait;
        if (SDL_ShowSimpleMessageBox(SdlFlags(kind), title.c_str(), text.c_str(), nullptr) == 0)
            return;
    }
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

// Returns the handler replaced, so a caller can put it back later.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    MessageBoxHandler previous = std::move(installedHandler);
    installedHandler = std::move(handler);
    return previous;
}
