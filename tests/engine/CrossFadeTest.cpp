// The one-pass cross-fade against the software renderer drawing the two pictures one over the
// other, pixel for pixel.
#include "engine/CrossFade.h"

#include "GuiTestWindow.h"
#include "TempFolder.h"
#include "WindowPixels.h"
#include "engine/FrameCache.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SDLGraphicsEngine.h"
#include "engine/ScaledPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int Width = 64;
constexpr int Height = 50; // not a whole number of the bands of rows the blending works in
constexpr uint32_t OpaqueBlack = 0xff000000;
constexpr uint32_t OpaqueWhite = 0xffffffff;

// A window-sized picture of pseudo-random colours, every channel value in it many times over.
Image Noise(uint32_t seed, uint8_t alpha) {
    Image picture;
    uint8_t* p = picture.Allocate(Width, Height);
    for (int i = 0; i < Width * Height * 4; ++i) {
        seed = seed * 1664525u + 1013904223u;
        p[i] = i % 4 == 3 ? alpha : static_cast<uint8_t>(seed >> 24);
    }
    return picture;
}

class CrossFadeTest : public testing::Test {
protected:
    void SetUp() override {
        window.SetInitialSize(Width, Height);
        ASSERT_TRUE(window.CreateNativeWindow(false));
        ASSERT_TRUE(window.CreateGraphicsEngine(3));
        LoadSprites(window, folder, {Noise(1, 255), Noise(2, 255), Noise(3, 254)});
        Place(first, 1, 0);
        Place(second, 2, 0);
    }

    // The sprite at its own size, moved right by dx.
    void Place(ScaledPicture& picture, unsigned sprite, int dx) {
        picture.Prepare(window, sprite, 0, 0, Width, Height, dx, 0, Width, Height);
    }

    std::vector<uint32_t> OneOverTheOther(int firstAlpha, int secondAlpha) {
        KGraphics* graphics = window.GetGraphics();
        graphics->Clear(OpaqueBlack);
        graphics->SetColor(static_cast<uint32_t>(firstAlpha) << 24 | 0xffffff);
        first.Show(window);
        graphics->SetColor(static_cast<uint32_t>(secondAlpha) << 24 | 0xffffff);
        second.Show(window);
        graphics->SetColor(OpaqueWhite);
        return WindowPixels(window);
    }

    TempFolder folder;
    KWindow window;
    ScaledPicture first;
    ScaledPicture second;
    CrossFade fade;
};

TEST_F(CrossFadeTest, ShowsExactlyWhatDrawingOneOverTheOtherShows) {
    const struct {
        int first, second;
    } alphas[] = {{255, 0}, {254, 1}, {200, 55}, {128, 127}, {127, 128}, {1, 254}, {0, 255}, {90, 200}, {0, 0}};
    for (const auto& a : alphas) {
        const std::vector<uint32_t> expected = OneOverTheOther(a.first, a.second);
        window.GetGraphics()->Clear(OpaqueBlack);
        ASSERT_TRUE(fade.Draw(window, first, a.first, second, a.second));
        EXPECT_EQ(WindowPixels(window), expected) << a.first << " over " << a.second;
    }
}

TEST_F(CrossFadeTest, BlendsInOnePassWhileTheFrameCacheRecordsTheWindowsDrawing) {
    const std::vector<uint32_t> expected = OneOverTheOther(128, 127);
    FrameCache& cache = window.GetFrameCache();
    ASSERT_TRUE(cache.BeginFrame());
    window.GetGraphics()->Clear(OpaqueBlack);
    EXPECT_TRUE(fade.Draw(window, first, 128, second, 127)) << "the recorder draws on the software renderer";
    cache.EndFrame();
    EXPECT_EQ(WindowPixels(window), expected);
}

TEST_F(CrossFadeTest, LeavesPicturesItCannotBlendToBeDrawnOneOverTheOther) {
    ScaledPicture translucent;
    Place(translucent, 3, 0);
    ScaledPicture moved;
    Place(moved, 2, 1);
    ScaledPicture none;
    const std::vector<uint32_t> before = WindowPixels(window);
    EXPECT_FALSE(fade.Draw(window, first, 128, translucent, 127)) << "a translucent picture";
    EXPECT_FALSE(fade.Draw(window, first, 128, moved, 127)) << "pictures in different places";
    EXPECT_FALSE(fade.Draw(window, none, 128, second, 127)) << "a picture without a copy";
    EXPECT_EQ(WindowPixels(window), before) << "nothing drawn";
}

// An engine that blends on a graphics card does it for almost nothing; a pass on the processor
// and an upload would cost it more.
class CardEngine : public SDLGraphicsEngine {
public:
    using SDLGraphicsEngine::SDLGraphicsEngine;
    bool DrawsOnProcessor() override { return false; }
};

TEST_F(CrossFadeTest, LeavesTheBlendingToAnEngineThatDoesNotDrawOnTheProcessor) {
    ASSERT_TRUE(window.GetGraphicsEngine()->DrawsOnProcessor()) << "the software renderer";
    // One renderer a window: the software one goes first.
    window.SetGraphicsEngine(nullptr);
    auto card = std::make_unique<CardEngine>(window.GetNativeWindow(), 0);
    ASSERT_TRUE(card->Create());
    window.SetGraphicsEngine(std::move(card));
    EXPECT_FALSE(fade.Draw(window, first, 128, second, 127));
}

// Every build the processor can run, the portable one included (the only one a processor without
// the wider units runs), against plain division, over lengths that leave every vector width a tail.
TEST(BlendOverBlackBuildsTest, EveryBuildGivesTheBytesOfPlainDivision) {
    const std::vector<BlendBuild> builds = BlendOverBlackBuilds();
    ASSERT_FALSE(builds.empty());
    EXPECT_STREQ(builds.back().name, "portable");
    constexpr size_t Longest = 2 * 64 + 31;
    std::vector<uint8_t> first(Longest);
    std::vector<uint8_t> second(Longest);
    uint32_t seed = 7;
    for (size_t i = 0; i < Longest; ++i) {
        seed = seed * 1664525u + 1013904223u;
        first[i] = i < 4 ? 255 : static_cast<uint8_t>(seed >> 24);
        second[i] = i < 4 ? static_cast<uint8_t>(i * 85) : static_cast<uint8_t>(seed >> 16);
    }
    const struct {
        int firstAlpha;
        int secondAlpha;
    } alphas[] = {{255, 0}, {0, 255}, {128, 127}, {1, 254}, {255, 255}, {-20, 300}};
    for (const BlendBuild& build : builds)
        for (const auto& alpha : alphas)
            for (size_t bytes : {size_t{1}, size_t{33}, size_t{64}, Longest}) {
                const int a = std::clamp(alpha.firstAlpha, 0, 255);
                const int b = std::clamp(alpha.secondAlpha, 0, 255);
                std::vector<uint8_t> out(bytes + 1, 0xab);
                build.run(first.data(), alpha.firstAlpha, second.data(), alpha.secondAlpha, out.data(), bytes);
                for (size_t i = 0; i < bytes; ++i)
                    ASSERT_EQ(out[i], second[i] * b / 255 + first[i] * a / 255 * (255 - b) / 255)
                        << build.name << " alphas " << a << "/" << b << ", " << bytes << " bytes, byte " << i;
                EXPECT_EQ(out[bytes], 0xab) << build.name << ": nothing past the end";
            }
}

} // namespace
