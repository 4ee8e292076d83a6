/*
 * Writes straight into the array SDL_GetKeyboardState returns, casting away its const, and clears
 * the key on destruction.
 */
#include "HeldKey.h"

#include <SDL_keyboard.h>

HeldKey::HeldKey(SDL_Scancode scancode) : state(const_cast<Uint8*>(SDL_GetKeyboardState(nullptr))), code(scancode) {
    state[code] = 1;
}

HeldKey::~HeldKey() {
    state[code] = 0;
}
