#include "engine/Color.h"
#include "engine/FontRegistry.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/NativeWindow.h"
#include "engine/SDLGraphicsEngine.h"
#include "engine/SpriteStore.h"
#include "engine/TextPictures.h"

#include "DemoGraphicsFile.h"
#include "ScopedEnvironment.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Asked once a window has started SDL's video: before that SDL names no driver.
bool OnRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0;
}

// The fills whose colour the renderer draws with afterwards, which a plain fill sets and a fill
// from a text's picture leaves alone.
int FillsInDrawColour(SDL_Renderer* renderer, uint32_t color) {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    return (uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b) == color ? 1 : 0;
}

// The window on SDL's OpenGL renderer with the demo graphics file's sprites and font, for the
// tests that compare two of its roads.
testing::AssertionResult OpenOnOpenGL(KWindow& window, int width, int height) {
    window.SetInitialSize(width, height);
    if (!window.CreateNativeWindow(false) || !window.CreateGraphicsEngine(3))
        return testing::AssertionFailure() << "no window with a renderer";
    if (window.GetGraphicsEngine()->DrawsOnProcessor())
        return testing::AssertionFailure() << "SDL's OpenGL renderer draws off the processor";
    if (window.GetSpriteStore()->Load(DemoGraphicsPath()) <= 1755129599u)
        return testing::AssertionFailure() << "the demo graphics file did not load";
    ApplyFont(window, FontRegistry()[0]);
    return testing::AssertionSuccess();
}

} // namespace

// Runs only under a real display (tests/e2e/test_engine_display.py starts it under Xvfb);
// headless runs skip it.
TEST(RealDisplay, WindowOpensAndTheRendererDraws) {
    KWindow window;
    if (!OnRealDisplay())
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

// On the default renderer (SDL's OpenGL one) fills drawn after a text come from the white pixel of
// the text's picture, so that a crowd's names and health bars share the driver's state: opaque
// and translucent, over every shade, they show exactly what plain fills show.
TEST(RealDisplay, FillsDrawnFromATextPictureShowWhatPlainFillsShow) {
    constexpr int Width = 240, Height = 96;
    // The test programs choose the software renderer for every other test.
    ScopedEnvironment driver("SDL_RENDER_DRIVER", "opengl");
    KWindow window;
    if (!OnRealDisplay())
        GTEST_SKIP() << "no display";
    ASSERT_TRUE(OpenOnOpenGL(window, Width, Height));
    GraphicsEngine& engine = *window.GetGraphicsEngine();
    KGraphics& graphics = *window.GetGraphics();
    struct Fill {
        uint32_t color;
        int x, y, w, h;
    };
    // A name's health bar: the black frame, the fill, its translucent flicker; then a wide one.
    const Fill fills[] = {{0xff000000, 10, 24, 30, 4},  {0xff00c000, 11, 25, 16, 2}, {0x60304050, 11, 25, 16, 2},
                          {0xa0ff8000, 60, 10, 120, 40}, {0x01ffffff, 0, 0, Width, Height}};
    SDL_Renderer* renderer = SDL_GetRenderer(window.GetNativeWindow()->GetSDLWindow());
    int renderedFills = 0;
    auto frame = [&](bool plain) {
        renderedFills = 0;
        engine.Clear(0xff000000);
        for (int x = 0; x < Width; x += 4)
            engine.FillRect(0xff000000 | uint32_t(x) << 16 | uint32_t(255 - x) << 8 | uint32_t(x * 7 % 256),
                            float(x), 0, 4, Height, 0, false);
        Color name = Color::FromValue(0xffdcdcdc);
        for (const Fill& fill : fills) {
            graphics.DrawText("Rat 12", fill.x, fill.y - 14, &name, true, nullptr);
            if (plain)
                engine.SetFillPicture(nullptr, 0, 0);
            graphics.FillRect(fill.color, fill.x, fill.y, fill.w, fill.h);
            renderedFills += FillsInDrawColour(renderer, fill.color);
        }
        std::vector<uint32_t> pixels(Width * Height);
        EXPECT_TRUE(engine.ReadTargetPixels(0, 0, Width, Height, pixels.data()));
        engine.Present();
        return pixels;
    };
    const std::vector<uint32_t> fromPictures = frame(false);
    EXPECT_GT(window.GetTextPictures().Count(), 0u);
    EXPECT_EQ(renderedFills, 0) << "every fill came from the text's picture";
    EXPECT_EQ(fromPictures, frame(true));
    EXPECT_GE(renderedFills, 2) << "the opaque plain fills set the draw colour, so the count sees plain fills";
    window.ProcessEvents();
}

// On the default renderer a batch of glyphs goes to SDL as one call of all its triangles: over
// every shade, in opaque and translucent colours, it shows exactly what the glyphs drawn one by
// one show.
TEST(RealDisplay, ABatchOfGlyphsDrawnAtOnceShowsWhatGlyphsDrawnOneByOneShow) {
    constexpr int Width = 240, Height = 64;
    ScopedEnvironment driver("SDL_RENDER_DRIVER", "opengl");
    KWindow window;
    if (!OnRealDisplay())
        GTEST_SKIP() << "no display";
    ASSERT_TRUE(OpenOnOpenGL(window, Width, Height));
    GraphicsEngine& engine = *window.GetGraphicsEngine();
    KFont& font = *window.GetDefaultFont();
    const std::string text = "Wiggly text, overlapping: AVAWfj [x] 0123";
    const uint32_t colours[] = {0xffdcdcdc, 0xe6ffffff, 0x3c000000, 0x8040a0ff};
    auto frame = [&](bool oneByOne) {
        engine.Clear(0xff000000);
        for (int x = 0; x < Width; x += 3)
            engine.FillRect(0xff000000 | uint32_t(x) << 16 | uint32_t(255 - x) << 8 | uint32_t(x * 7 % 256),
                            float(x), 0, 3, Height, 0, false);
        for (size_t i = 0; i < std::size(colours); ++i) {
            const float y = 2.0f + 14.0f * float(i);
            font.SetColor(colours[i]);
            if (!oneByOne)
                font.BeginBatch();
            font.ForEachGlyph(text, 4, y, 0, -128, [&](float gx, float gy, float srcX, float srcY) {
                if (oneByOne)
                    font.BeginBatch();
                font.DrawGlyph(gx, gy, float(font.CellWidth()), float(font.CellHeight()), srcX, srcY);
                if (oneByOne)
                    font.EndBatch();
            });
            if (!oneByOne)
                font.EndBatch();
        }
        font.ResetColor();
        std::vector<uint32_t> pixels(Width * Height);
        EXPECT_TRUE(engine.ReadTargetPixels(0, 0, Width, Height, pixels.data()));
        engine.Present();
        return pixels;
    };
    const std::vector<uint32_t> atOnce = frame(false);
    EXPECT_EQ(atOnce, frame(true));
    window.ProcessEvents();
}
