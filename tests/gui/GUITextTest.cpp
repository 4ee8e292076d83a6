/*
 * Checks how a text label sizes itself and what it draws, with a font that makes each glyph 6
 * pixels wide, so the five letters of "Hello" measure 30. A test usually sets up the label and
 * then calls Attach, which adds it to the GUI and draws one frame. Sizes are read from the label
 * itself, drawing from the calls that the engine recorded.
 */
#include "GuiTestWindow.h"

#include "gui/GUIText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The first glyph of each text drawn in the frame: with an outline a text is drawn five times.
std::vector<std::pair<float, float>> FirstGlyphs(const RecordingGraphicsEngine& engine) {
    std::vector<std::pair<float, float>> glyphs;
    for (const auto& call : engine.calls) {
        if (call.op == "DrawTextureBatch" && !call.quads.empty()) {
            glyphs.emplace_back(call.quads.front().x, call.quads.front().y);
        }
    }
    return glyphs;
}

class GUITextTest : public testing::Test {
protected:
    GUITextTest() {
        test.UseFixedWidthFont(6);
        label = new GUIText;
        label->SetRect(100, 50, 0, 0);
        label->text = "Hello";
    }

    void Attach() {
        test.gui.AddControl(label, true);
        test.gui.Draw();
    }

    GuiTestWindow test;
    GUIText* label;
};

TEST_F(GUITextTest, SizesToItsTextAndPadding) {
    // The second and fourth arguments, 3 and 5, add to the width; the first and third, 2 and 4,
    // add to the height.
    label->SetPadding(2, 3, 4, 5);
    Attach();
    EXPECT_EQ(label->width, 30 + 5 + 3);
    EXPECT_EQ(label->height, 14 + 2 + 4);
    test.gui.Draw();
    test.gui.Draw();
    EXPECT_EQ(label->height, 14 + 2 + 4) << "the padding is added once, not every frame";
}

TEST_F(GUITextTest, OwnersRequestedHeightKeepsItsPadding) {
    label->SetPadding(2, 0, 4, 0);
    label->SetHeight(20);
    Attach();
    test.gui.Draw();
    EXPECT_EQ(label->height, 26);
    // The new height is again one without padding: 10 + 2 + 4 = 16.
    label->SetHeight(10);
    test.gui.Draw();
    EXPECT_EQ(label->height, 16);
}

TEST_F(GUITextTest, ChangedTextShowsAtItsNewWidthInTheSameFrame) {
    Attach();
    label->text = "Hello, world";
    test.gui.Draw();
    EXPECT_EQ(label->width, 72);
}

TEST_F(GUITextTest, WidthIsZeroBeforeAttachingSoItSizesToThePaddingOnly) {
    label->SetPadding(0, 3, 0, 5);
    EXPECT_EQ(label->GetWidth(), 0);
    label->FitToText();
    EXPECT_EQ(label->width, 8);
    // The label was never added to the GUI, so the test has to delete it.
    delete label;
}

TEST_F(GUITextTest, IconMovesTheTextAndWidensTheLabel) {
    label->SetIcon(1);
    label->SetPadding(0, 0, 0, 2);
    Attach();
    EXPECT_EQ(label->GetWidth(), 30 + 24);
    test.engine.Reset();
    test.gui.Draw();
    auto glyphs = FirstGlyphs(test.engine);
    ASSERT_EQ(glyphs.size(), 5u);
    // The last of the five draws is the text itself, after four for the outline, so its first
    // glyph stands at the unshifted position.
    EXPECT_EQ(glyphs.back(), std::make_pair(100.f + 2 + 24, 50.f + 2)) << "padding and icon offset, at y";
    label->SetIconOffset(30);
    EXPECT_EQ(label->GetWidth(), 60);
}

TEST_F(GUITextTest, WithoutAutoSizeKeepsTheOwnersSize) {
    label->SetAutoSize(false);
    label->SetSize(10, 10);
    Attach();
    EXPECT_EQ(label->width, 10);
    // An explicit fit still applies; with auto size off the label only stops fitting itself when
    // it is drawn.
    label->FitToText();
    EXPECT_EQ(label->width, 30);
}

TEST_F(GUITextTest, DrawsOutlinedTextInItsColour) {
    Attach();
    label->textColor = 0xff00ff00;
    test.engine.Reset();
    test.gui.Draw();
    auto colours = test.engine.Texts("SetColor");
    ASSERT_GE(colours.size(), 5u);
    EXPECT_EQ(colours[0], "SetColor(0xff000000)") << "the outline first";
    EXPECT_NE(std::find(colours.begin(), colours.end(), "SetColor(0xff00ff00)"), colours.end());
}

} // namespace
