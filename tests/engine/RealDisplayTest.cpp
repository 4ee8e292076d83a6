#include "engine/KWindow.h"
#include "engine/NativeWindow.h"
#include "engine/SDLGraphicsEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

// Runs only under a real display (tests/e2e/test_engine_display.py starts it under Xvfb);
// headless runs skip it.
TEST(RealDisplay, WindowOpensAndTheRendererDraws) {
    KWindow window;
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "dummy") == 0)
        GTEST_SKIP() << "no display";
    window.SetInitialSize(900, 700);
    window.SetTitle("Talvrin Online", true);
    ASSERT_TRUE(window.CreateNativeWindow(false));
    SDL_Window* sdlWindow = window.GetNativeWindow()->GetSDLWindow();
    ASSERT_NE(sdlWindow, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "Talvrin Online");
    EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN);

    ASSERT_TRUE(window.CreateGraphicsEngine(3));
    auto* engine = static_cast<SDLGraphicsEngine*>(window.GetGraphicsEngine());

    engine->Clear(0xff000000);
    engine->FillRect(0xff0000ff, 10, 10, 20, 20, 0, false);
    std::vector<uint8_t> pixels;
    engine->RequestScreenshot(15, 15, 1, 1, [&](std::unique_ptr<uint8_t[]>& rgb) {
        pixels.assign(rgb.get(), rgb.get() + 3);
    });
    engine->Present();
    EXPECT_EQ(pixels, (std::vector<uint8_t>{255, 0, 0}));
    window.ProcessEvents();
}
