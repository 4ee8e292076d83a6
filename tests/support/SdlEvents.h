#pragma once
#include <SDL_events.h>

#include <vector>

// SDL events as the system brings them, made for SDL's queue so that the next event pump
// translates them as it would real ones.
namespace SdlEvents {

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE);
SDL_Event Text(const char* utf8);
SDL_Event Motion(int x, int y);
SDL_Event Button(Uint32 type, Uint8 button, int x, int y);
SDL_Event Wheel(int y);
SDL_Event WindowEvent(Uint8 kind, int data1 = 0, int data2 = 0);
// Queues the events in order for the next pump.
void Push(const std::vector<SDL_Event>& events);

} // namespace SdlEvents
