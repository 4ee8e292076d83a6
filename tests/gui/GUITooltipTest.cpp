/*
 * Checks a tooltip's panel size, the frame it skips after a change, and the child controls that
 * its rows create. The tooltip is a local object that never joins the GUI tree: Show gives it the
 * window and processes it once, which stands for one frame. The panel is counted from the theme's
 * recorded calls and the text from the engine's.
 */
#include "DrawnText.h"
#include "FixedFont.h"
#include "GuiTestWindow.h"
#include "RecordingTheme.h"

#include "gui/GUILine.h"
#include "gui/GUIText.h"
#include "gui/GUITooltip.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

GUITooltipRow Row(const std::string& title, int colorMode, const std::string& subLine2) {
    GUITooltipRow row;
    row.title = title;
    row.colorMode = colorMode;
    row.subLine2 = subLine2;
    return row;
}

// Glyphs 5 pixels wide. The tooltip lives outside the tree, as the GUI manager shows it.
class GUITooltipTest : public testing::Test {
protected:
    GUITooltipTest() {
        InstallFixedFont(test.window, 5);
        theme = new RecordingTheme;
        test.gui.SetTheme(theme);
    }
    void Show(GUITooltip& tooltip) {
        tooltip.SetWindowRecursive(&test.window);
        tooltip.Process();
    }
    // Counts the panels drawn since the last call, told from other theme calls by their last two
    // arguments, and clears the record. The theme's calls are therefore counted afresh each time,
    // while the engine's pile up until it is reset.
    int Frames() {
        int frames = 0;
        for (const auto& call : theme->calls) {
            frames += call.find(", 0x100, 0)") != std::string::npos;
        }
        theme->calls.clear();
        return frames;
    }

    GuiTestWindow test;
    RecordingTheme* theme;
};

TEST_F(GUITooltipTest, PanelIsTheContentPlusPaddingAndNarrowOnesVanish) {
    GUITooltip tooltip;
    tooltip.AddLine("abc", 0xffffffff);
    Show(tooltip);
    // Three glyphs give 15 pixels plus 10 of padding on either side. "ab" below would come to 30,
    // which is too narrow, and its panel gets width 0.
    EXPECT_EQ(tooltip.width, 35);
    EXPECT_EQ(tooltip.height, 10 + 14 + 2 + 10);

    GUITooltip narrow;
    narrow.AddLine("ab", 0xffffffff);
    Show(narrow);
    EXPECT_EQ(narrow.width, 0);
}

// Its rows skip the frame with the panel: text without its panel would flicker in that frame.
TEST_F(GUITooltipTest, AChangedPanelSkipsOneFrame) {
    GUITooltip tooltip;
    tooltip.AddLine("abcdefgh", 0xffffffff);
    Show(tooltip);
    EXPECT_EQ(Frames(), 0);
    EXPECT_EQ(DrawnTextsWithoutOutline(test.engine).size(), 0u);
    Show(tooltip);
    EXPECT_EQ(Frames(), 1);
    EXPECT_EQ(DrawnTextsWithoutOutline(test.engine).size(), 1u);
    tooltip.Clear();
    // Two more glyphs widen the panel from 60 to 70 pixels, and this change costs a frame again.
    tooltip.AddLine("abcdefghij", 0xffffffff);
    test.engine.Reset();
    Show(tooltip);
    EXPECT_EQ(Frames(), 0);
    EXPECT_EQ(DrawnTextsWithoutOutline(test.engine).size(), 0u);
    Show(tooltip);
    Show(tooltip);
    EXPECT_EQ(Frames(), 2);
    EXPECT_EQ(DrawnTextsWithoutOutline(test.engine).size(), 2u);
}

TEST_F(GUITooltipTest, RowLabelsTakeTheirColoursAndSpacing) {
    GUITooltip tooltip;
    // AddRow returns the label of the second sub-line, or null when the row has none. Both labels
    // sit in a row control that is the tooltip's single child.
    GUIText* second = tooltip.AddRow(Row("Sword", 1, "12"));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(tooltip.GetChildren().size(), 1u);
    auto labels = tooltip.GetChildren().front()->GetChildren();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels.front()->textColor, 0xff00c8f0u);
    EXPECT_EQ(labels.back(), second);
    EXPECT_EQ(second->textColor, 0xf0ffffffu);
    EXPECT_EQ(second->padding.right, 4);
    EXPECT_EQ(second->GetText(), "12");

    EXPECT_EQ(tooltip.AddRow(Row("x", 0, "")), nullptr) << "no second sub-line";
}

TEST_F(GUITooltipTest, SeparatorIsATransparentLineThatKeepsThePanelWide) {
    GUITooltip tooltip;
    tooltip.AddLine("a", 0xffffffff);
    GUITooltipRow separator;
    separator.separator = true;
    EXPECT_EQ(tooltip.AddRow(std::move(separator)), nullptr);
    auto children = tooltip.GetChildren();
    // The text line is one child and the separator adds two, of which the line control is the
    // last.
    ASSERT_EQ(children.size(), 3u);
    auto* line = dynamic_cast<GUILine*>(children.back());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->lightColor, 0u);
    EXPECT_EQ(line->darkColor, 0u);
    Show(tooltip);
    // The text alone would need 25 pixels and the panel would vanish; the separator holds it at
    // 120.
    EXPECT_EQ(tooltip.width, 120);
}

} // namespace
