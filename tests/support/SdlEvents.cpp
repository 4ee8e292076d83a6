/*
 * Builds SDL events field by field and puts them on SDL's queue. Each builder starts from a zeroed
 * event, so fields it does not set, such as the window id or timestamp, read as zero.
 */
#include "SdlEvents.h"

namespace SdlEvents {

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event Text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Text longer than the event's fixed array is cut to fit and still ends in a null.
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    return event;
}

SDL_Event Motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Wheel(int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = y;
    return event;
}

SDL_Event WindowEvent(Uint8 kind, int data1, int data2) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

void Push(const std::vector<SDL_Event>& events) {
    // Taken by value because SDL_PushEvent wants a non-const pointer; SDL keeps its own copy.
    for (SDL_Event event : events)
        SDL_PushEvent(&event);
}

} // namespace SdlEvents
