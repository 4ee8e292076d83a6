/*
 * Drives a colour picker inside a test GUI: mouse events go in, and the cell index, the selected
 * value and the recorded FillRect calls come out. Cells are six pixels high and are numbered down
 * a column first. The size and the drawing are checked after Draw, since the frame trims the
 * requested 100 by 50 to 96 by 48.
 */
#include "panels/ColorPicker.h"

#include "GuiTestWindow.h"
#include "world/OutfitLooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ColorPickerTest : public testing::Test {
protected:
    ColorPickerTest() {
        picker->SetRect(10, 20, 100, 50);
        test.gui.AddControl(picker, true);
    }

    void Drag(int fromX, int fromY, int toX, int toY) {
        test.gui.OnMouseDown(fromX, fromY, 0);
        test.gui.OnMouseMove(toX, toY);
        test.gui.OnMouseUp(toX, toY, 0);
    }

    GuiTestWindow test;
    ColorPicker* picker = new ColorPicker;
};

TEST_F(ColorPickerTest, SixteenColumnsOfEightFitExactlyAndTheLastCellIsTheLastColour) {
    test.gui.Draw();
    EXPECT_EQ(picker->width, 96);
    EXPECT_EQ(picker->height, 48);
    EXPECT_EQ(picker->IndexAt(10 + 95, 20 + 47), 127);
    EXPECT_EQ(picker->IndexAt(10 + 6, 20), 8) << "the second column starts with colour 8";
    EXPECT_EQ(picker->IndexAt(10 + 96, 20), -1) << "outside";
    // The release at (13, 7) lies in column 13 / 6 = 2, row 7 / 6 = 1, so the value is 2 * 8 + 1 =
    // 17.
    Drag(10 + 1, 20 + 1, 10 + 13, 20 + 7);
    EXPECT_EQ(picker->GetValue(), 17) << "dragging selects the cell under the mouse";
}

TEST_F(ColorPickerTest, SixColourModeKeepsItsSizeAndIgnoresTheLowestRows) {
    picker->SetMode(ColorPicker::SixColourMode);
    picker->SetValue(2);
    test.gui.Draw();
    EXPECT_EQ(picker->width, 100);
    EXPECT_EQ(picker->IndexAt(10 + 50, 20 + 5 * 6 + 1), 5);
    Drag(10 + 50, 20 + 6 * 6 + 1, 10 + 50, 20 + 6 * 6 + 1);
    EXPECT_EQ(picker->GetValue(), 2) << "rows 6 and 7 hold no colour";
}

TEST_F(ColorPickerTest, DrawsTheSelectionFrameThenEachColourOfThePalette) {
    picker->SetMode(ColorPicker::SixColourMode);
    picker->SetValue(1);
    test.gui.Draw();
    const auto& palette = OutfitLooks::GetInstance()->GetPalette();
    std::vector<std::string> fills = test.engine.Texts("FillRect");
    ASSERT_EQ(fills.size(), 7u);
    EXPECT_EQ(fills[0], "FillRect(" + HexColor(palette[128]) + ", 10, 20, 98, 4, 0, false)");
    // The frame comes just before the selected cell and reaches 2 pixels beyond it on each side,
    // so a white border stays visible around the colour.
    EXPECT_EQ(fills[1], "FillRect(0xffffffff, 8, 24, 102, 8, 0, false)");
    EXPECT_EQ(fills[2], "FillRect(" + HexColor(palette[129]) + ", 10, 26, 98, 4, 0, false)");
}

} // namespace
