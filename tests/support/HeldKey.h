#pragma once
#include <SDL_scancode.h>
#include <SDL_stdinc.h>

// Holds a key down in SDL's keyboard state for as long as it lives. SDL keeps that state in its
// own array, which no pushed event sets without a real keyboard.
class HeldKey {
public:
    explicit HeldKey(SDL_Scancode scancode);
    ~HeldKey();
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

private:
    Uint8* state;
    SDL_Scancode code;
};
