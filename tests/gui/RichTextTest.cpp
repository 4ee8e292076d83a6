/*
 * Draws coloured text with a font of fixed width and checks what reached the engine. The fixture
 * installs the font and clears the recorder, a test draws, and Runs turns the recorded calls into
 * one short line per batch. Recorded calls pile up in the shared test.engine, so a test that draws
 * several times has to reset it in between.
 */
#include "FixedFont.h"
#include "GuiTestWindow.h"

#include "engine/KFont.h"
#include "gui/RichText.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Glyphs 8 pixels wide; each run of one colour reaches the engine as one batch.
class RichTextTest : public testing::Test {
protected:
    RichTextTest() {
        InstallFixedFont(test.window, 8);
        font = test.window.GetDefaultFont();
        test.engine.Reset();
    }
    // The colour set before each batch and the batch's glyph positions, as "colour:x,y x,y".
    std::vector<std::string> Runs() {
        std::vector<std::string> runs;
        std::string color;
        for (const auto& call : test.engine.calls) {
            if (call.op == "SetColor") {
                color = call.args;
            } else if (call.op == "DrawTextureBatch") {
                std::string run = color + ":";
                for (const GlyphQuad& quad : call.quads) {
                    run += ' ';
                    run += std::to_string(int(quad.x));
                    run += ',';
                    run += std::to_string(int(quad.y));
                }
                runs.push_back(run);
            }
        }
        return runs;
    }

    GuiTestWindow test;
    KFont* font;
};

// The length is given because the code holds zero bytes, at which a plain C string would end.
const std::string RedCode("\x01\xff\x00\x00\xff", 5);

// Separate pieces stop a hex escape from swallowing the next letter: "\x05e" would be the single
// byte 0x5e.
std::string Join(std::initializer_list<std::string> pieces) {
    std::string text;
    for (const std::string& piece : pieces) {
        text += piece;
    }
    return text;
}

TEST_F(RichTextTest, CodesSwitchColoursAndTakeNoWidth) {
    // The byte 5 swaps back to the colour before the last change, so e is white and f red again.
    // The c lands at 10 + 2 * 8 = 26, right after b.
    DrawRichText(*font, Join({"ab", RedCode, "cd", "\x05", "e", "\x05", "f"}), 10, 20, 0xffffffff, false, 0,
                 false);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"0xffffffff: 10,23 18,23", "0xff0000ff: 26,23 34,23",
                                                "0xffffffff: 42,23", "0xff0000ff: 50,23"}));
    EXPECT_EQ(test.engine.calls.back().Text(), "SetColor(0xffffffff)");
}

TEST_F(RichTextTest, IgnoredCodesStillSkipTheirBytes) {
    DrawRichText(*font, Join({"ab", RedCode, "c", "\x02", "d"}), 0, 0, 0xff00ff00, false, 0, true);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"0xff00ff00: 0,3 8,3 16,3 24,3"}));
}

TEST_F(RichTextTest, ResetReturnsToTheStartColourAndAlphaOverrideAppliesToCodes) {
    DrawRichText(*font, Join({"a", RedCode, "b", "\x02", "c"}), 0, 0, 0xff00ff00, true, 0x40, false);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"0x4000ff00: 0,3", "0x400000ff: 8,3", "0x4000ff00: 16,3"}));
}

TEST_F(RichTextTest, LineBreaksStartAgainSixteenPixelsLower) {
    DrawRichText(*font, "a\nb\rc", 5, 0, 0xffffffff, false, 0, false);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"0xffffffff: 5,3 5,19 5,35"}));
}

TEST_F(RichTextTest, ACodeCutShortByTheEndSetsNothing) {
    // Cuts of 1 to 4 bytes leave the code incomplete; 5 would be all of it.
    for (size_t cut = 1; cut < 5; ++cut) {
        test.engine.Reset();
        DrawRichText(*font, Join({"ab", RedCode.substr(0, cut)}), 0, 0, 0xffffffff, false, 0, false);
        EXPECT_EQ(Runs(), (std::vector<std::string>{"0xffffffff: 0,3 8,3"})) << cut;
    }
}

TEST_F(RichTextTest, EffectsDrawOutlineAndShadowBeforeTheText) {
    // The outline is four copies one pixel left, up, right and down; two fainter ones, 2 and 3
    // pixels lower, make the shadow. These copies ignore the colour codes, so each is one run,
    // while the text comes last and splits in two.
    DrawRichTextEffects(*font, Join({"a", RedCode, "b"}), 10, 10, 0xffffffff, false, 0x80, true, true);
    EXPECT_EQ(Runs(), (std::vector<std::string>{
                          "0x80000000: 9,13 17,13",
                          "0x80000000: 10,12 18,12",
                          "0x80000000: 11,13 19,13",
                          "0x80000000: 10,14 18,14",
                          "0x32000000: 10,15 18,15",
                          "0x1e000000: 10,16 18,16",
                          "0xffffffff: 10,13",
                          "0xff0000ff: 18,13",
                      }));
}

} // namespace
