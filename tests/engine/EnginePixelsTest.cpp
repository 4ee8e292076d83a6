// Every graphics engine draws the pictures the SDL engine draws. Each scene is drawn by the SDL
// engine in one window and by the engine under test in another; the two pictures may differ by
// a little in each channel, and by more only in the few pixels along slanted or scaled edges,
// where rasterisers round differently. Engines that need a display (OpenGL) skip without one;
// tests/e2e/test_engine_pixels_display.py runs them under Xvfb.
#include "engine/GlyphQuad.h"
#include "engine/GraphicsEngine.h"
#include "engine/Image.h"
#include "engine/KWindow.h"
#include "engine/Texture.h"

#include "ShownPicture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Size = 64;
constexpr uint32_t Red = 0xff0000ff;
constexpr uint32_t Green = 0xff00ff00;
constexpr uint32_t Blue = 0xffff0000;
constexpr uint32_t White = 0xffffffff;
constexpr uint32_t Black = 0xff000000;
constexpr int ChannelTolerance = 6;

// One window with one engine, and the textures made by it.
class EngineUnderTest {
public:
    explicit EngineUnderTest(int type) {
        // The smallest size a window takes, so that a display does not resize it under the engine.
        window.SetInitialSize(640, 480);
        created = window.CreateNativeWindow(false, type == KWindow::OpenGLEngineType) &&
                  window.CreateGraphicsEngine(type);
        if (created)
            engine().Clear(Black);
    }
    ~EngineUnderTest() {
        for (auto& texture : textures)
            texture->Release();
    }

    GraphicsEngine& engine() { return *window.GetGraphicsEngine(); }

    // A texture for nearest sampling from rows given top row first (as shown), each pixel 0xAABBGGRR.
    Texture* MakeTexture(int width, std::initializer_list<std::vector<uint32_t>> rowsFromTop) {
        Image image = ShownPicture(width, rowsFromTop);
        auto texture = std::make_unique<Texture>();
        texture->width = width;
        texture->height = image.height;
        engine().CreateTexture(texture.get(), &image, true);
        textures.push_back(std::move(texture));
        return textures.back().get();
    }

    Texture* MakeTarget(int w, int h, bool translucent) {
        auto texture = std::make_unique<Texture>();
        if (!engine().CreateRenderTarget(texture.get(), w, h, translucent))
            return nullptr;
        textures.push_back(std::move(texture));
        return textures.back().get();
    }

    // The window's top-left Size by Size pixels as 0x00BBGGRR, top row first.
    std::vector<uint32_t> Frame() {
        std::vector<uint32_t> argb(Size * Size);
        EXPECT_TRUE(engine().ReadTargetPixels(0, 0, Size, Size, argb.data()));
        for (uint32_t& p : argb)
            p = (p & 0x00ff00) | (p >> 16 & 0xff) | (p & 0xff) << 16;
        return argb;
    }

    uint32_t PixelAt(int x, int y) { return Frame()[y * Size + x]; }

    KWindow window;
    bool created = false;
    std::vector<std::unique_ptr<Texture>> textures;
};

using Scene = std::function<void(EngineUnderTest&)>;

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%06x", value);
    return text;
}

// Pixels whose channels differ by more than the tolerance.
int CountDifferent(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, std::string& first) {
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            int d = static_cast<int>(a[i] >> shift & 0xff) - static_cast<int>(b[i] >> shift & 0xff);
            if (d > ChannelTolerance || d < -ChannelTolerance) {
                if (count++ == 0)
                    first = "(" + std::to_string(i % Size) + ", " + std::to_string(i / Size) + "): " + Hex(a[i]) +
                            " against " + Hex(b[i]);
                break;
            }
        }
    }
    return count;
}

class EnginePixels : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        reference = std::make_unique<EngineUnderTest>(KWindow::SDLEngineType);
        ASSERT_TRUE(reference->created);
        tested = std::make_unique<EngineUnderTest>(GetParam());
        if (!tested->created)
            GTEST_SKIP() << "engine " << GetParam() << " cannot start here: " << SDL_GetError();
    }

    // Draws the scene with both engines and compares the pictures; edgePixels may differ more.
    void ExpectSamePicture(const Scene& scene, int edgePixels = 0) {
        scene(*reference);
        scene(*tested);
        std::string first;
        int different = CountDifferent(tested->Frame(), reference->Frame(), first);
        EXPECT_LE(different, edgePixels) << "first at " << first;
    }

    void TearDown() override {
        tested.reset();
        reference.reset();
    }

    std::unique_ptr<EngineUnderTest> reference;
    std::unique_ptr<EngineUnderTest> tested;
};

TEST_P(EnginePixels, FillsAndClear) {
    ExpectSamePicture([](EngineUnderTest& t) {
        GraphicsEngine& e = t.engine();
        e.Clear(0xff402010);
        e.SetColor(Red);
        e.FillRect(Green, 10, 10, 3, 1, 0, false);
        e.FillRect(Blue, 20, 20, 2, 2, 0, false);
        e.FillRect(0x80ffffff, 30, 5, 20.7f, 10.2f, 0, false);
        e.DrawTexture(t.MakeTexture(1, {{White}}), 40, 40, 4, 4, 1, 1, 0, 0, 1, 1, 0, false);
    });
}

TEST_P(EnginePixels, FillRectLeavesTheColourWhite) {
    GraphicsEngine& e = tested->engine();
    Texture* white = tested->MakeTexture(1, {{White}});
    e.SetColor(Red);
    e.FillRect(Green, 0, 0, 1, 1, 0, false);
    e.DrawTexture(white, 10, 10, 4, 4, 1, 1, 0, 0, 1, 1, 0, false);
    EXPECT_EQ(tested->PixelAt(11, 11), White & 0xffffff);
}

TEST_P(EnginePixels, TexturesUprightTintedFadedAndBySource) {
    ExpectSamePicture([](EngineUnderTest& t) {
        GraphicsEngine& e = t.engine();
        // Textures made for nearest sampling; Direct3D 9 samples as the last SetFiltering says.
        e.SetFiltering(true);
        Texture* four = t.MakeTexture(2, {{Red, Green}, {Blue, White}});
        Texture* white = t.MakeTexture(1, {{White}});
        Texture* holed = t.MakeTexture(2, {{Red, 0x000000ff}});
        e.DrawTexture(four, 0, 0, 2, 2, 2, 2, 0, 0, 2, 2, 0, false);
        e.DrawTexture(four, 10, 10, 2, 1, 2, 2, 0, 1, 2, 2, 0, false);
        e.DrawTexture(four, 20, 20, 1, 1, 2, 2, 1, 0, 2, 1, 0, false);
        e.FillRect(Blue, 30, 0, 12, 8, 0, false);
        e.SetColor(0x80ffffff);
        e.DrawTexture(white, 30, 0, 4, 4, 1, 1, 0, 0, 1, 1, 0, false);
        e.SetColor(Red);
        e.DrawTexture(white, 36, 0, 4, 4, 1, 1, 0, 0, 1, 1, 0, false);
        e.SetColor(White);
        e.DrawTexture(holed, 30, 4, 8, 4, 2, 1, 0, 0, 2, 1, 0, false);
    });
}

TEST_P(EnginePixels, ScaledAndRotatedSprites) {
    ExpectSamePicture(
        [](EngineUnderTest& t) {
            GraphicsEngine& e = t.engine();
            // Textures made for nearest sampling; Direct3D 9 samples as the last SetFiltering says.
            e.SetFiltering(true);
            Texture* four = t.MakeTexture(2, {{Red, Green}, {Blue, White}});
            e.DrawTexture(four, 0, 0, 16, 16, 2, 2, 0, 0, 2, 2, 0, false);
            e.DrawTexture(four, 20, 20, 2, 2, 2, 2, 0, 0, 2, 2, 90, true);
            e.DrawTexture(four, 30, 30, 16, 8, 2, 2, 0, 0, 2, 2, 180, true);
            e.DrawTexture(four, 48, 0, 8, 8, 2, 2, 0, 0, 2, 2, 90, false);
        },
        8);
}

TEST_P(EnginePixels, ColouredCornersAndBatches) {
    ExpectSamePicture(
        [](EngineUnderTest& t) {
            GraphicsEngine& e = t.engine();
            // Textures made for nearest sampling; Direct3D 9 samples as the last SetFiltering says.
            e.SetFiltering(true);
            Texture* white = t.MakeTexture(1, {{White}});
            Texture* four = t.MakeTexture(2, {{White, Green}, {Blue, White}});
            e.SetColor(0x00ffffff);
            e.DrawTextureColored(white, 0, 0, 16, 16, 1, 1, 0, 0, 1, 1, Red, Green, Blue, White);
            e.DrawTextureColored(four, 20, 0, 8, 8, 2, 2, 0, 1, 1, 1, White, White, White, White);
            GlyphQuad quads[2] = {{0, 30, 8, 8, 2, 2, 0, 0, 1, 1}, {8, 30, 8, 8, 2, 2, 1, 0, 1, 1}};
            e.SetColor(Red);
            e.DrawTextureBatch(four, quads, 2);
            e.SetColor(White);
            e.DrawTextureBatch(four, nullptr, 2);
            e.DrawTextureBatch(four, quads, 0);
            e.DrawTextureBatch(nullptr, quads, 1);
        },
        // Colours shaded across a quad round differently.
        40);
}

TEST_P(EnginePixels, ClipLimitsDrawingUntilReset) {
    ExpectSamePicture([](EngineUnderTest& t) {
        GraphicsEngine& e = t.engine();
        const std::vector<uint32_t> row(4, White);
        Texture* white = t.MakeTexture(4, {row, row, row, row});
        e.SetClip(10, 10, 20, 20);
        e.FillRect(Red, 0, 0, 64, 64, 0, false);
        // Unscaled: SDL's software renderer leaves out a scaled copy cut down to a part of a pixel.
        e.DrawTexture(white, 17, 17, 4, 4, 4, 4, 0, 0, 4, 4, 0, false);
        e.SetClip(40.6f, 40.2f, 30, 30);
        e.FillRect(Blue, 0, 0, 64, 64, 0, false);
        e.ResetClip();
        e.FillRect(Green, 0, 0, 4, 4, 0, false);
    });
}

TEST_P(EnginePixels, TrianglesAndTheirBlendModes) {
    const std::vector<ColouredVertex> light{{2, 2, 0x80204060}, {60, 2, 0x80204060}, {2, 60, 0xff000000}};
    ExpectSamePicture(
        [&](EngineUnderTest& t) {
            GraphicsEngine& e = t.engine();
            e.Clear(0xff808080);
            e.FillTriangle(Red, Green, Blue, 0, 0, 40, 0, 0, 40);
            e.SetBlendMode(3);
            e.FillTriangles(light.data(), static_cast<int>(light.size()));
            e.SetBlendMode(2);
            e.FillTriangle(0x80000080, 0x80000080, 0x80000080, 63, 63, 20, 63, 63, 20);
            e.SetBlendMode(0);
            e.FillRect(0x000000ff, 50, 0, 4, 4, 0, false);
            e.SetBlendMode(1);
            e.FillRect(0x00ff0000, 50, 0, 4, 4, 0, false);
        },
        // Slanted edges.
        120);
}

// The night light's two grids as the ambient light draws them: darkness blended over the
// picture, then the lights' colours added; clipped, partly off the window, with cells of one
// colour and cells that change nothing, and a third grid off whole pixels.
TEST_P(EnginePixels, LightGridsDarkenAndTint) {
    constexpr int Columns = 6, Rows = 5;
    std::vector<uint32_t> shade(Columns * Rows), tint(Columns * Rows);
    uint32_t seed = 11;
    for (size_t i = 0; i < shade.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        shade[i] = (seed >> 8 & 0xff) << 24;
        tint[i] = 0xff000000 | (seed >> 4 & 0x3f3f3f);
    }
    // The top row of cells neither darkens nor adds; the cell at (2, 2) is of one colour in both.
    for (int i = 0; i < Columns; ++i)
        shade[i] = tint[i] = 0;
    for (int j : {2, 3})
        for (int i : {2, 3}) {
            shade[j * Columns + i] = 0xa0000000;
            tint[j * Columns + i] = 0xff203040;
        }
    ExpectSamePicture(
        [&](EngineUnderTest& t) {
            GraphicsEngine& e = t.engine();
            e.Clear(0xff808080);
            e.FillRect(0xff20c0a0, 10, 10, 30, 30, 0, false);
            e.FillRect(0xffe04020, 30, 34, 30, 20, 0, false);
            e.SetClip(3, 2, 58, 60);
            e.SetBlendMode(1);
            e.FillShadedGrid(shade.data(), Columns, Rows, -7, -5, 16);
            e.SetBlendMode(2);
            e.FillShadedGrid(tint.data(), Columns, Rows, -7, -5, 16);
            e.ResetClip();
            e.SetBlendMode(1);
            e.FillShadedGrid(shade.data(), Columns, Rows, 40.5f, 44.5f, 5.5f);
        },
        // Off whole pixels SDL's own triangles shade the small cells a few levels apart.
        48);
}

TEST_P(EnginePixels, CaptureIsClearedDrawnOffScreenAndFaded) {
    ExpectSamePicture(
        [](EngineUnderTest& t) {
            GraphicsEngine& e = t.engine();
            e.BeginCapture();
            e.FillRect(Red, 0, 0, 4, 4, 0, false);
            e.FillRect(Green, 2, 2, 2, 2, 0, false);
            e.EndCapture();
            e.SetColor(0x80ffffff);
            e.DrawCapture(40, 40, 8, 8, 0, 0, 4, 4);
            e.SetColor(White);
            e.DrawCapture(20, 40, 4, 4, 0, 0, 4, 4);
            e.BeginCapture();
            e.EndCapture();
            e.DrawCapture(0, 0, 8, 8, 0, 0, 4, 4);
        },
        // The faded capture is scaled with linear filtering.
        40);
}

TEST_P(EnginePixels, OneCaptureHoldsPicturesSideBySideEachDrawnFromItsPlace) {
    ExpectSamePicture(
        [](EngineUnderTest& t) {
            GraphicsEngine& e = t.engine();
            e.BeginCapture();
            e.FillRect(Red, 0, 0, 6, 6, 0, false);
            e.FillRect(Green, 6, 0, 4, 6, 0, false);
            e.FillRect(Blue, 6, 9, 4, 5, 0, false);
            e.EndCapture();
            e.SetColor(White);
            e.DrawCapture(10, 10, 6, 6, 0, 0, 6, 6);
            e.DrawCapture(30, 10, 4, 6, 6, 0, 4, 6);
            e.DrawCapture(40, 10, 4, 5, 6, 9, 4, 5);
        },
        0);
}

TEST_P(EnginePixels, RenderTargetsHoldWhatIsDrawnIntoThem) {
    auto opaqueTarget = [](EngineUnderTest& t) {
        GraphicsEngine& e = t.engine();
        Texture* target = t.MakeTarget(Size, Size, false);
        ASSERT_NE(target, nullptr);
        e.SetRenderTarget(target);
        e.Clear(Blue);
        e.FillRect(Red, 4, 4, 8, 8, 0, false);
        e.FillTriangle(Green, Green, Green, 20, 4, 30, 4, 20, 14);
        e.SetRenderTarget(nullptr);
        e.ResetClip();
        e.SetColor(White);
        // Source rows count from the bottom of the picture, as in the frame cache's copies.
        e.DrawTexture(target, 2, 2, 30, 20, Size, Size, 2, Size - 22, 32, Size - 2, 0, false);
    };
    ExpectSamePicture(opaqueTarget, 8);
}

TEST_P(EnginePixels, TranslucentTargetsReadAndUpdate) {
    GraphicsEngine& e = tested->engine();
    Texture* target = tested->MakeTarget(16, 8, true);
    ASSERT_NE(target, nullptr);
    e.SetRenderTarget(target);
    e.SetBlendMode(0);
    e.FillRect(0x00000000, 0, 0, 16, 8, 0, false);
    e.SetBlendMode(1);
    e.FillRect(0x800000ff, 0, 0, 4, 4, 0, false);
    e.FillRect(Green, 4, 4, 4, 4, 0, false);
    std::vector<uint32_t> read(16 * 8);
    ASSERT_TRUE(e.ReadTargetPixels(0, 0, 16, 8, read.data()));
    e.SetRenderTarget(nullptr);
    EXPECT_NEAR(static_cast<int>(read[0] >> 24), 128, 2) << "alpha kept";
    EXPECT_NEAR(static_cast<int>(read[0] >> 16 & 0xff), 128, 2) << "0xAARRGGBB, red blended in";
    EXPECT_EQ(read[4 * 16 + 5], 0xff00ff00u) << "rows from the top";
    EXPECT_EQ(read[7 * 16 + 15], 0u);

    Texture* shown = tested->MakeTarget(16, 8, true);
    ASSERT_NE(shown, nullptr);
    std::vector<uint32_t> band(16 * 2, 0xffff0000); // opaque red in 0xAARRGGBB
    band[0] = 0xff0000ff;
    e.UpdateTexture(shown, 0, 6, 16, 2, band.data());
    e.SetColor(White);
    e.DrawTexture(shown, 0, 0, 16, 8, 16, 8, 0, 0, 16, 8, 0, false);
    EXPECT_EQ(tested->PixelAt(1, 6), Red & 0xffffff);
    EXPECT_EQ(tested->PixelAt(0, 6), Blue & 0xffffff) << "the band's first pixel";
    EXPECT_EQ(tested->PixelAt(1, 5), 0u) << "above the band nothing was drawn";
}

TEST_P(EnginePixels, ScreenshotsAndWindowContent) {
    GraphicsEngine& e = tested->engine();
    e.FillRect(Red, 0, 0, 1, 1, 0, false);
    e.FillRect(Green, 1, 0, 1, 1, 0, false);
    e.FillRect(Blue, 0, 1, 1, 1, 0, false);
    e.FillRect(White, 1, 1, 1, 1, 0, false);
    std::vector<uint8_t> received;
    int calls = 0;
    e.RequestScreenshot(5, 5, 1, 1, [&](std::unique_ptr<uint8_t[]>&) { calls += 100; });
    e.RequestScreenshot(0, 0, 2, 2, [&](std::unique_ptr<uint8_t[]>& pixels) {
        ++calls;
        received.assign(pixels.get(), pixels.get() + 12);
    });
    e.Present();
    EXPECT_EQ(calls, 1) << "the second request replaced the first";
    EXPECT_EQ(received, (std::vector<uint8_t>{0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0}));
    e.Present();
    EXPECT_EQ(calls, 1) << "a request is served once";
    const uint64_t presented = e.WindowContent();
    e.FillRect(Red, 0, 0, 1, 1, 0, false);
    EXPECT_NE(e.WindowContent(), presented) << "drawing into the window changes its pixels";
}

std::string EngineName(const testing::TestParamInfo<int>& info) {
    switch (info.param) {
    case KWindow::OpenGLEngineType:
        return "OpenGL";
    case KWindow::Direct3D9EngineType:
        return "Direct3D9";
    default:
        return "SDL";
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, EnginePixels,
                         testing::Values(KWindow::SDLEngineType, KWindow::OpenGLEngineType,
                                                         KWindow::Direct3D9EngineType), EngineName);

} // namespace
