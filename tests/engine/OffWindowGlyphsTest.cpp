// Glyphs that cannot show are not sent: only the glyphs that reach the window, the clip or the
// capture go to the engine, and the pixels stay those of sending every glyph.
#include "engine/Color.h"
#include "engine/FontRegistry.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SDLGraphicsEngine.h"
#include "engine/SpriteStore.h"
#include "engine/TextPictures.h"
#include "gui/RichText.h"

#include "DemoGraphicsFile.h"
#include "FixedFont.h"
#include "RecordingGraphicsEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Width = 120;
constexpr int Height = 60;
constexpr int Glyph = 16;

// Letters, digits and marks, longer than a text kept as a picture of itself.
std::string LongLine(size_t length) {
    std::string text;
    for (size_t i = 0; text.size() < length; ++i)
        text += static_cast<char>('!' + i * 7 % 94);
    return text;
}

// Lines of letters, each line feed starting the next one a cell lower.
std::string Lines(int count, size_t length) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += LongLine(length) + '\n';
    return text;
}

// Letters, each run of three in a colour of its own.
std::string ColouredLine(size_t glyphs) {
    std::string text;
    for (size_t i = 0; i < glyphs; ++i) {
        if (i % 3 == 0)
            text += {'\x01', static_cast<char>(40 + i * 37 % 200), static_cast<char>(255 - i * 13 % 200),
                     static_cast<char>(90 + i * 7 % 160), '\xff'};
        text += static_cast<char>('A' + i % 26);
    }
    return text;
}

// The SDL engine on the software renderer, which may be told to send every glyph: the pixels of
// the frame before glyphs were cut.
class CutSwitchEngine : public SDLGraphicsEngine {
public:
    using SDLGraphicsEngine::SDLGraphicsEngine;
    bool cut = true;
    PixelRect ReachableArea() override { return cut ? SDLGraphicsEngine::ReachableArea() : PixelRect::Everything(); }
};

class OffWindowGlyphPixels : public testing::Test {
protected:
    void SetUp() override {
        window.SetInitialSize(Width, Height);
        ASSERT_TRUE(window.CreateNativeWindow(false));
        auto created = std::make_unique<CutSwitchEngine>(window.GetNativeWindow(), 0);
        engine = created.get();
        window.SetGraphicsEngine(std::move(created));
        ASSERT_TRUE(engine->Create());
        ASSERT_GT(window.GetSpriteStore()->Load(DemoGraphicsPath()), 1755129599u);
        ApplyFont(window, FontRegistry()[0]);
    }

    // The window after the drawing on black, with glyphs cut or not.
    std::vector<uint32_t> Frame(const std::function<void()>& drawing, bool cut) {
        engine->cut = cut;
        engine->Clear(0xff000000);
        drawing();
        engine->ResetClip();
        std::vector<uint32_t> pixels(Width * Height);
        SDL_Rect area{0, 0, Width, Height};
        SDL_RenderReadPixels(engine->GetRenderer(), &area, SDL_PIXELFORMAT_ABGR8888, pixels.data(), Width * 4);
        return pixels;
    }

    KGraphics& Graphics() { return *window.GetGraphics(); }
    KFont& Font() { return *window.GetDefaultFont(); }

    KWindow window;
    CutSwitchEngine* engine = nullptr;
};

} // namespace

TEST_F(OffWindowGlyphPixels, TextAcrossTheWindowsAndTheClipsEdgesDrawsTheSamePixels) {
    Color gold(230, 190, 40, 255);
    Color faded(120, 200, 255, 160);
    const std::string line = LongLine(400);
    const std::string lines = Lines(12, 300);
    struct Case {
        const char* name;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"outlined, across the left edge",
         [&] { Graphics().DrawText(line, -1500, 20, &gold, true, nullptr); }},
        {"across the right edge", [&] { Graphics().DrawText(line, 70, 5, &faded, true, nullptr); }},
        {"lines across the top and bottom edges",
         [&] { Graphics().DrawText(lines, -300, -90, &gold, true, nullptr); }},
        {"a glyph's last column at the left edge", [&] { Graphics().DrawText(line, -Glyph + 1, 30, &gold, false, nullptr); }},
        {"wrapped lines",
         [&] { Font().DrawText(line, -40, -30, &gold, 150, -128); }},
        {"within a clip, glyphs cut by it",
         [&] {
             Graphics().SetClip(23.5f, 11, 87, 37);
             Graphics().DrawText(lines, -200, -13, &gold, true, nullptr);
         }},
        {"colour codes across the left edge and a clip",
         [&] {
             Graphics().SetClip(5, 3, 101, 50);
             DrawRichTextEffects(Font(), ColouredLine(600), -2000, 12, 0xffc8c8c8, false, 255, true, true);
         }},
        {"into the capture, across its right edge",
         [&] {
             Graphics().BeginCapture();
             Graphics().DrawText(line, GraphicsEngine::CaptureSize - 50, 2, &gold, true, nullptr);
             Graphics().EndCapture();
             Graphics().DrawCapture(0, 0, 100, 30, GraphicsEngine::CaptureSize - 100, 0, 100, 30);
         }},
    };
    for (const Case& c : cases) {
        const std::vector<uint32_t> sent = Frame(c.draw, false);
        const std::vector<uint32_t> cut = Frame(c.draw, true);
        size_t lit = 0;
        for (uint32_t pixel : sent)
            lit += (pixel & 0xffffff) != 0;
        EXPECT_GT(lit, 100u) << c.name;
        EXPECT_EQ(cut, sent) << c.name;
    }
}

namespace {

// A recording engine in a window of Width by Height with a font whose glyphs are 7 pixels apart.
class OffWindowGlyphCalls : public testing::Test {
protected:
    void SetUp() override {
        InstallFixedFont(window);
        window.SetSize(Width, Height);
        engine.Reset();
    }

    // The left edges of the glyphs sent, pass after pass.
    std::vector<float> SentLefts() const {
        std::vector<float> lefts;
        for (const auto& call : engine.calls)
            for (const GlyphQuad& quad : call.quads)
                lefts.push_back(quad.x);
        return lefts;
    }

    // The left edges of a line's glyphs that reach the area between left and right.
    static std::vector<float> Reaching(float x, size_t glyphs, float left, float right) {
        std::vector<float> lefts;
        for (size_t i = 0; i < glyphs; ++i) {
            const float at = x + static_cast<float>(i * fixedGlyphWidth);
            if (at + Glyph > left && at < right)
                lefts.push_back(at);
        }
        return lefts;
    }

    KWindow window;
    RecordingGraphicsEngine& engine = InstallRecordingEngine(window);
};

} // namespace

TEST_F(OffWindowGlyphCalls, OnlyGlyphsThatReachTheWindowOrTheClipAreSent) {
    const std::string line = LongLine(3000);
    Color white(255, 255, 255, 255);
    struct Case {
        const char* name;
        float x;
        bool clip;
        // The area glyphs may show in.
        float left, right;
    };
    for (const Case& c : {Case{"across the window", -10'000, false, 0, Width},
                          Case{"a glyph one column inside the left edge", -Glyph + 1, false, 0, Width},
                          Case{"within a clip", -5'000, true, 40, 70}}) {
        engine.Reset();
        if (c.clip)
            window.GetGraphics()->SetClip(c.left, 0, c.right, Height);
        window.GetGraphics()->DrawText(line, static_cast<int>(c.x), 10, &white, false, nullptr);
        window.GetGraphics()->ResetClip();
        EXPECT_EQ(SentLefts(), Reaching(c.x, line.size(), c.left, c.right)) << c.name;
    }

    // A line under the window, or above the lowest line drawn, sends nothing.
    engine.Reset();
    window.GetGraphics()->DrawText(line, 0, Height + 2, &white, true, nullptr);
    window.GetGraphics()->DrawText(line, 0, -200, &white, true, nullptr);
    EXPECT_TRUE(SentLefts().empty());
}

TEST_F(OffWindowGlyphCalls, ColourCodesOutsideTheWindowCostNoBatchOrColour) {
    // Thousands of colours, of which the window shows a few letters of each of the last ones.
    const std::string text = ColouredLine(9000);
    const int x = Width - 20 - 8999 * fixedGlyphWidth;
    DrawRichText(*window.GetDefaultFont(), text, x, 10, 0xffffffff, false, 255, false);
    size_t batches = 0;
    size_t colours = 0;
    for (const auto& call : engine.calls) {
        batches += call.op == "DrawTextureBatch";
        colours += call.op == "SetColor";
    }
    EXPECT_LT(batches, 20u);
    EXPECT_LT(colours, 25u);
    // The last glyphs show.
    ASSERT_FALSE(SentLefts().empty());
    EXPECT_EQ(SentLefts().back(), static_cast<float>(Width - 20));
}

TEST(GlyphWalk, PassesOverLinesOnceTheyHaveLeftTheArea) {
    KWindow window;
    InstallFixedFont(window);
    const KFont& font = *window.GetDefaultFont();
    const GlyphReach area{0, 0, 100, 15};
    // Four lines of 50 glyphs; the first lies above the area, the last below it.
    const std::string text = Lines(3, 50) + LongLine(50);
    std::vector<std::pair<float, float>> placed;
    font.ForEachGlyph(
        text, 0, -30, 0, -128, [&](float x, float y, float, float) { placed.emplace_back(x, y); }, area);
    // Every glyph of the area is placed, and after it at most the one that reached past its edge.
    std::vector<std::pair<float, float>> expected;
    for (float y : {-28.0f, -12.0f, 4.0f, 20.0f})
        for (int pen = 0; pen < 50 * fixedGlyphWidth; pen += fixedGlyphWidth)
            if (y + Glyph > area.top - 1 && y < area.bottom + 1 && pen < area.right + 1)
                expected.emplace_back(static_cast<float>(pen), y);
    EXPECT_EQ(placed, expected);
}
