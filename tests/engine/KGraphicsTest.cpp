/*
 * Checks how the drawing calls of a window's graphics object turn into engine calls, by comparing
 * the text of the recorded calls in order. Some calls pass straight through, while others fill in
 * missing sizes, split a box into parts or repeat a texture over an area. The graphics object also
 * remembers the current colour on its own, and this outlives a reset of the recording and can
 * differ from the colour the engine holds.
 */
#include "engine/KGraphics.h"

#include "RecordingGraphicsEngine.h"
#include "engine/KWindow.h"
#include "engine/Texture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

using testing::ElementsAre;

namespace {

// Members are initialised in the order they are declared: the window first, then its recording
// engine, then the graphics object taken from the window. The 32 by 32 texture supplies the sizes
// that the sprite tests expect as defaults.
class KGraphicsTest : public testing::Test {
protected:
    KGraphicsTest() : engine(InstallRecordingEngine(window)), graphics(*window.GetGraphics()) {
        texture.width = 32;
        texture.height = 32;
    }

    KWindow window;
    RecordingGraphicsEngine& engine;
    KGraphics& graphics;
    Texture texture;
};

// Two calls change shape on the way. DrawCapture gains a source position of 0, 0 before its last
// two numbers, and FillTriangle puts its three colours ahead of the corners.
TEST_F(KGraphicsTest, ForwardsToTheEngine) {
    graphics.SetColor(0x80ffffff);
    graphics.Clear(0xff000000);
    graphics.SetBlendMode(2);
    graphics.SetFiltering(true);
    graphics.SetClip(1, 2, 3, 4);
    graphics.ResetClip();
    graphics.BeginCapture();
    graphics.EndCapture();
    graphics.DrawCapture(1, 2, 3, 4, 5, 6);
    graphics.FillTriangle(1, 2, 3, 4, 5, 6, 0xff0000ff, 0xff00ff00, 0xffff0000);
    EXPECT_TRUE(graphics.BeginScene());
    graphics.Present();
    EXPECT_THAT(engine.Texts(),
                ElementsAre("SetColor(0x80ffffff)", "Clear(0xff000000)", "SetBlendMode(2)", "SetFiltering(true)",
                            "SetClip(1, 2, 3, 4)", "ResetClip()", "BeginCapture()", "EndCapture()",
                            "DrawCapture(1, 2, 3, 4, 0, 0, 5, 6)",
                            "FillTriangle(0xff0000ff, 0xff00ff00, 0xffff0000, 1, 2, 3, 4, 5, 6)", "BeginScene()",
                            "Present()"));
}

// The FillRect after the check has no expectation of its own; it passes by returning although
// there is no engine to reach.
TEST_F(KGraphicsTest, BeginSceneIsFalseWithoutAnEngine) {
    window.SetGraphicsEngine(nullptr);
    EXPECT_FALSE(graphics.BeginScene());
    graphics.FillRect(0xffffffff, 0, 0, 1, 1);
}

// The top and bottom edges own the corners, so the sides start one pixel lower and are 40 - 2 = 38
// high. The parts do not overlap, which keeps a translucent colour from being blended twice: 30 +
// 38 + 30 + 38 + 28 * 38 = 1200 = 30 * 40.
TEST_F(KGraphicsTest, BevelBoxDrawsEdgesThenFill) {
    graphics.DrawBevelBox(10, 20, 30, 40, 0xffaaaaaa, 0xff222222, 0x80123456);
    EXPECT_THAT(engine.Texts(), ElementsAre("FillRect(0xffaaaaaa, 10, 20, 30, 1, 0, false)",
                                            "FillRect(0xffaaaaaa, 10, 21, 1, 38, 0, false)",
                                            "FillRect(0xff222222, 10, 59, 30, 1, 0, false)",
                                            "FillRect(0xff222222, 39, 21, 1, 38, 0, false)",
                                            "FillRect(0x80123456, 11, 21, 28, 38, 0, false)"));
}

// An alpha of 0 is what drops the fill; its white colour bits do not matter.
TEST_F(KGraphicsTest, BevelBoxWithTransparentFillDrawsOnlyEdges) {
    graphics.DrawBevelBox(0, 0, 8, 8, 0xffffffff, 0xff000000, 0x00ffffff);
    EXPECT_EQ(engine.Texts("FillRect").size(), 4u);
}

// A 2 by 2 box still merges, since its edges alone cover the four pixels. At width 1 the left and
// right edges fall on the same column, and at height 1 the top and bottom on the same row, so the
// parts are no longer disjoint.
TEST_F(KGraphicsTest, BevelBoxOfOneOpaqueColourIsOneRectangle) {
    // Five disjoint parts of one opaque colour cover exactly the box; anything translucent,
    // two-coloured or too thin to have an inside keeps its parts.
    struct Case {
        int w, h;
        uint32_t light, dark, fill;
        size_t fills;
    } cases[] = {
        {30, 4, 0xff000000, 0xff000000, 0xff000000, 1},
        {2, 2, 0xff102030, 0xff102030, 0xff102030, 1},
        {30, 4, 0x80000000, 0x80000000, 0x80000000, 5},
        {30, 4, 0xff000000, 0xff000001, 0xff000000, 5},
        {30, 4, 0xff000000, 0xff000000, 0xff000001, 5},
        {1, 4, 0xff000000, 0xff000000, 0xff000000, 5},
        {30, 1, 0xff000000, 0xff000000, 0xff000000, 5},
    };
    for (const Case& c : cases) {
        engine.Reset();
        graphics.DrawBevelBox(7, 9, c.w, c.h, c.light, c.dark, c.fill);
        std::vector<std::string> fills = engine.Texts("FillRect");
        ASSERT_EQ(fills.size(), c.fills) << c.w << "x" << c.h << std::hex << " " << c.light << " " << c.dark;
        // The hex stream writes no leading zeros; the text still matches because the merged
        // colours are opaque and so have eight digits.
        if (c.fills == 1)
            EXPECT_EQ(fills[0], "FillRect(0x" + (std::stringstream() << std::hex << c.fill).str() + ", 7, 9, " +
                                    std::to_string(c.w) + ", " + std::to_string(c.h) + ", 0, false)");
    }
}

// Sizes are filled in by pairs, and a pair counts as missing when both of its numbers are 0. So 10
// by 0 stays as it is, and a texture size of 0 by 10 is kept. The end of the source comes from the
// texture size after that has been settled: with 64 by 64 given it is 64, 64 and not the texture's
// own 32, 32.
TEST_F(KGraphicsTest, DrawSpriteFillsDefaults) {
    struct Case {
        int w, h;
        float texW, texH, srcX1, srcY1, srcX2, srcY2;
        const char* expected;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, "DrawTexture(tex, 5, 6, 32, 32, 32, 32, 0, 0, 32, 32, 0, false)"},
        {10, 0, 0, 0, 0, 0, 0, 0, "DrawTexture(tex, 5, 6, 10, 0, 32, 32, 0, 0, 32, 32, 0, false)"},
        {16, 16, 64, 64, 0, 0, 0, 0, "DrawTexture(tex, 5, 6, 16, 16, 64, 64, 0, 0, 64, 64, 0, false)"},
        {16, 16, 0, 0, 4, 8, 12, 0, "DrawTexture(tex, 5, 6, 16, 16, 32, 32, 4, 8, 12, 0, 0, false)"},
        {16, 16, 0, 10, 4, 8, 0, 0, "DrawTexture(tex, 5, 6, 16, 16, 0, 10, 4, 8, 0, 10, 0, false)"},
    };
    for (const auto& c : cases) {
        engine.Reset();
        graphics.DrawSprite(&texture, 5, 6, c.w, c.h, c.texW, c.texH, c.srcX1, c.srcY1, c.srcX2, c.srcY2);
        EXPECT_THAT(engine.Texts(), ElementsAre(c.expected));
    }
    engine.Reset();
    graphics.DrawSprite(&texture, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 90, true);
    EXPECT_THAT(engine.Texts(), ElementsAre("DrawTexture(tex, 1, 2, 32, 32, 32, 32, 0, 0, 32, 32, 90, true)"));
    engine.Reset();
    // A null texture is ignored before anything reaches the engine.
    graphics.DrawSprite(nullptr, 1, 2);
    EXPECT_TRUE(engine.calls.empty());
}

// The source start 3, 4 is kept while its missing second pair becomes 32, 32, so the two pairs are
// judged separately. The four corner colours pass in the order given.
TEST_F(KGraphicsTest, DrawSpriteColoredFillsDefaults) {
    graphics.DrawSpriteColored(&texture, 1, 2, 0, 0, 0, 0, 3, 4, 0, 0, 1, 2, 3, 4);
    EXPECT_THAT(engine.Texts(), ElementsAre("DrawTextureColored(tex, 1, 2, 32, 32, 32, 32, 3, 4, 32, 32, "
                                            "0x00000001, 0x00000002, 0x00000003, 0x00000004)"));
}

// Tiles go down each column before moving right. 70 = 2 * 32 + 6 and 40 = 32 + 8, so the last
// column is 6 wide and the last row 8 high. The source is cut by the same amount as the tile,
// which keeps the picture from being squeezed.
TEST_F(KGraphicsTest, DrawTiledCutsTheLastColumnAndRow) {
    graphics.SetColor(0x80ff00ff);
    // Clears the recorded calls, while the colour set before still reaches all four corners of the
    // tiles.
    engine.Reset();
    graphics.DrawTiled(&texture, 100, 200, 70, 40);
    const char* c = "0x80ff00ff, 0x80ff00ff, 0x80ff00ff, 0x80ff00ff";
    std::vector<std::string> expected = {
        std::string("DrawTextureColored(tex, 100, 200, 32, 32, 32, 32, 0, 0, 32, 32, ") + c + ")",
        std::string("DrawTextureColored(tex, 100, 232, 32, 8, 32, 32, 0, 0, 32, 8, ") + c + ")",
        std::string("DrawTextureColored(tex, 132, 200, 32, 32, 32, 32, 0, 0, 32, 32, ") + c + ")",
        std::string("DrawTextureColored(tex, 132, 232, 32, 8, 32, 32, 0, 0, 32, 8, ") + c + ")",
        std::string("DrawTextureColored(tex, 164, 200, 6, 32, 32, 32, 0, 0, 6, 32, ") + c + ")",
        std::string("DrawTextureColored(tex, 164, 232, 6, 8, 32, 32, 0, 0, 6, 8, ") + c + ")",
    };
    EXPECT_EQ(engine.Texts(), expected);
}

// FillRect leaves the engine's colour white, but the graphics object still remembers the red set
// before it. DrawTiled takes the remembered one, so a rectangle drawn in between does not turn the
// tiles white.
TEST_F(KGraphicsTest, FillRectLeavesWhiteButTiledKeepsTheRememberedColour) {
    graphics.SetColor(0xff0000ff);
    graphics.FillRect(0xff00ff00, 0, 0, 4, 4);
    EXPECT_EQ(engine.currentColor, 0xffffffffu);
    engine.Reset();
    graphics.DrawTiled(&texture, 0, 0, 32, 32);
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_NE(engine.calls[0].args.find("0xff0000ff"), std::string::npos);
}

} // namespace
