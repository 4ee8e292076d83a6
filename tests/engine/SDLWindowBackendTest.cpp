/*
 * Checks that backend start-up succeeds with video, events and timer running even when sound and
 * game controllers are unavailable.
 */
#include "engine/SDLWindowBackend.h"

#include "ScopedEnvironment.h"

#include <SDL.h>
#include <gtest/gtest.h>

TEST(SDLWindowBackend, StartsWithoutSoundOrGameControllers) {
    // Must be set before Init, since SDL reads the driver name when its audio subsystem starts.
    ScopedEnvironment audio("SDL_AUDIODRIVER", "no-such-driver");
    ScopedEnvironment joystick("SDL_JOYSTICK_DEVICE", "/no/such/device");
    SDLWindowBackend backend;
    EXPECT_TRUE(backend.Init()) << SDL_GetError();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC), 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER),
              Uint32(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER));
}
