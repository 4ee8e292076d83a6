/*
 * Drives a spinner through its minus button, text box and plus button, which the tests reach
 * directly. Values go in through setters, button clicks or text put in the box, and come back from
 * GetValue or the box itself. The range test calls Draw before it reads corrected text, because
 * text set in the box is seen clamped after a draw.
 */
#include "GuiTestWindow.h"

#include "gui/GUIRepeatingButton.h"
#include "gui/GUISpinner.h"
#include "gui/GUITextbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SpinnerTest : public testing::Test {
protected:
    SpinnerTest() {
        spinner = new GUISpinner;
        spinner->SetRect(10, 10, 120, 24);
        test.gui.AddControl(spinner, true);
    }

    GuiTestWindow test;
    GUISpinner* spinner;
};

} // namespace

TEST_F(SpinnerTest, KeepsItsTextInRange) {
    spinner->SetMinimum(1);
    EXPECT_EQ(spinner->textBox->GetText(), "1");
    spinner->SetMaximum(10);
    spinner->SetValue(10);
    spinner->plusButton->onClick(0, 0);
    EXPECT_EQ(spinner->GetValue(), 10);
    spinner->minusButton->onClick(0, 0);
    EXPECT_EQ(spinner->GetValue(), 9);
    EXPECT_EQ(test.gui.focus, spinner->textBox);

    spinner->textBox->SetText("15");
    test.gui.Draw();
    EXPECT_EQ(spinner->textBox->GetText(), "10");
    // A draw leaves text with a letter as it is, and GetValue answers 1, equal to the minimum set
    // above, not 12.
    spinner->textBox->SetText("12a");
    EXPECT_FALSE(spinner->IsNumeric());
    EXPECT_EQ(spinner->GetValue(), 1);
    test.gui.Draw();
    EXPECT_EQ(spinner->textBox->GetText(), "12a");
}

TEST_F(SpinnerTest, ReadsDigitsLikeAtoiWithoutOverflow) {
    struct Case {
        std::string text;
        int value;
    } cases[] = {
        {"", 0},
        {"-", 0},
        {"--5", 0},
        {"5-3", 5},
        {"-42", -42},
        {"007", 7},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483648},
        {"-2147483648", -2147483648},
    };
    for (const Case& c : cases) {
        spinner->textBox->SetText(c.text);
        EXPECT_TRUE(spinner->IsNumeric());
        EXPECT_EQ(spinner->GetValue(), c.value) << c.text;
    }
    // 2147483648 does not fit an int, so the smallest int is written as a subtraction.
    spinner->SetValue(-2147483647 - 1);
    EXPECT_EQ(spinner->textBox->GetText(), "-2147483648");
}

TEST_F(SpinnerTest, LaysOutItsThreeParts) {
    test.gui.Draw();
    EXPECT_EQ(spinner->minusButton->x, 10);
    EXPECT_EQ(spinner->minusButton->width, 24);
    // Neighbours overlap by one unit: 10 + 24 - 1 = 33, and the text box gets 120 - 2 * 24 + 2 =
    // 74.
    EXPECT_EQ(spinner->textBox->x, 33);
    EXPECT_EQ(spinner->textBox->width, 74);
    EXPECT_EQ(spinner->plusButton->x, 33 + 74 - 1);
    EXPECT_EQ(spinner->plusButton->height, 24);
}
