/*
 * Checks text and tiled sprites drawn through a window's graphics object, where the font and the
 * sprites come from the window rather than from the caller. Each text pass is reduced to its
 * colour and starting point, so the expected lists show both the order and the shift of the
 * outline passes. A font or sprite has to be loaded into the test window first; without it nothing
 * is drawn.
 */
#include "GuiTestWindow.h"

#include "engine/Color.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/Texture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Where each text pass started and in which colour it was drawn.
std::vector<std::string> Passes(const RecordingGraphicsEngine& engine) {
    // Carries the latest colour forward, because a batch does not name its own. The first quad
    // stands for the whole pass, so a batch must hold at least one.
    std::vector<std::string> passes;
    std::string colour;
    for (const auto& call : engine.calls) {
        if (call.op == "SetColor") {
            colour = call.args;
        } else if (call.op == "DrawTextureBatch") {
            const GlyphQuad& quad = call.quads.front();
            passes.push_back(colour + " at " + std::to_string(static_cast<int>(quad.x)) + "," +
                             std::to_string(static_cast<int>(quad.y)));
        }
    }
    return passes;
}

// The text comes last so that it covers the middle of the outline. Its alpha 128 is the 0x80 in
// all five colours, and 10, 20, 30 pack to 0x1e140a with red lowest.
TEST(KGraphicsText, OutlineIsDrawnLeftUpRightDownInBlackWithTheTextsAlpha) {
    GuiTestWindow test;
    test.UseFixedWidthFont(6);
    Color colour(10, 20, 30, 128);
    test.window.GetGraphics()->DrawText("A", 50, 60, &colour, true, nullptr);
    // The font places a glyph two pixels below the text's y.
    EXPECT_EQ(Passes(test.engine),
              (std::vector<std::string>{"0x80000000 at 49,62", "0x80000000 at 50,61", "0x80000000 at 51,62",
                                        "0x80000000 at 50,63", "0x801e140a at 50,62"}));
}

TEST(KGraphicsText, WithoutOutlineOnePass) {
    GuiTestWindow test;
    test.UseFixedWidthFont(6);
    Color colour(255, 255, 255, 255);
    test.window.GetGraphics()->DrawText("A", 50, 60, &colour, false, nullptr);
    EXPECT_EQ(Passes(test.engine), (std::vector<std::string>{"0xffffffff at 50,62"}));
}

TEST(KGraphicsText, WithoutAColourTheTextIsWhiteInAnOpaqueOutline) {
    GuiTestWindow test;
    test.UseFixedWidthFont(6);
    test.window.GetGraphics()->DrawText("A", 50, 60, nullptr, true, nullptr);
    EXPECT_EQ(Passes(test.engine),
              (std::vector<std::string>{"0xff000000 at 49,62", "0xff000000 at 50,61", "0xff000000 at 51,62",
                                        "0xff000000 at 50,63", "0xffffffff at 50,62"}));
}

// Not even a SetColor is recorded, so the font is checked before the outline begins.
TEST(KGraphicsText, NothingWithoutAFont) {
    GuiTestWindow test;
    Color colour(255, 255, 255, 255);
    test.window.GetGraphics()->DrawText("A", 50, 60, &colour, true, nullptr);
    EXPECT_TRUE(test.engine.calls.empty());
}

// Sprite numbers start at 1, so the one loaded image is sprite 1 and number 2 finds nothing. An
// area of 70 by 40 needs three columns and two rows of 32-pixel tiles, which makes six calls.
TEST(KGraphicsText, TiledSpriteComesFromTheStore) {
    GuiTestWindow test;
    test.LoadSprites({SolidImage(32, 32, 0xffffffff)});
    KGraphics& graphics = *test.window.GetGraphics();
    test.engine.Reset();
    graphics.DrawTiledSprite(2, 0, 0, 70, 40);
    EXPECT_TRUE(test.engine.Texts("DrawTextureColored").empty()) << "no sprite 2";
    graphics.DrawTiledSprite(1, 0, 0, 70, 40);
    EXPECT_EQ(test.engine.Texts("DrawTextureColored").size(), 6u);
}

} // namespace
