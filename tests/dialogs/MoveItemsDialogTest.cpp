// The "Move Items" window: all pieces at first, typed digits set the amount (a pause starts a
// new number), "Move" hands the amount to the drag, both buttons end it, and the window opens
// again after it closed.
#include "dialogs/items_economy/MoveItemsDialog.h"

#include "GuiTestWindow.h"
#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUITextbox.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class MoveItemsDialogTest : public testing::Test {
protected:
    MoveItemsDialogTest() { test.UseFixedWidthFont(7); }
    MoveItemsDialog::DragActions Actions() {
        return {[this](int amount) { moved.push_back(amount); }, [this] { ++endedDrags; }};
    }
    // A key typed at the tick now: the game screen notes it, the focused box takes it.
    void Type(char digit) {
        dialog.NoteKeyPress(now);
        test.gui.OnKeyDown(0, digit, false, false);
    }
    void Frame() { test.gui.Draw(); }

    GuiTestWindow test{1000, 700};
    uint32_t now = 10000;
    MoveItemsDialog dialog{test.window, [this] { return now; }};
    std::vector<int> moved;
    int endedDrags = 0;
};

TEST_F(MoveItemsDialogTest, AStackStartsAtAllItsPiecesAndTypedDigitsSetTheAmount) {
    ASSERT_TRUE(dialog.OpenWindow(3031, 5, Actions()));
    EXPECT_FALSE(dialog.OpenWindow(3031, 9, Actions())) << "one window at a time";
    auto* window = dynamic_cast<GUIDialog*>(test.gui.FindWindow(MoveItemsDialog::WindowId));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title, "Move Items");
    EXPECT_EQ(window->x, 365);
    EXPECT_EQ(window->y, 220);
    EXPECT_EQ(dialog.GetAmount(), 5);
    EXPECT_EQ(dialog.GetCount(), 5);
    EXPECT_EQ(test.gui.focus, test.gui.FindControl(MoveItemsDialog::AmountId));

    Type('9');
    Frame();
    EXPECT_EQ(dialog.GetAmount(), 5) << "more than the stack";
    now += MoveItemsDialog::TypingPauseMs + 1;
    Frame();
    Type('3');
    Frame();
    EXPECT_EQ(dialog.GetAmount(), 3) << "a new number after the pause, not 93 nor 53";
    ASSERT_TRUE(test.Click(MoveItemsDialog::MoveId));
    EXPECT_EQ(moved, (std::vector<int>{3}));
    EXPECT_EQ(endedDrags, 1);
    Frame();
    EXPECT_FALSE(dialog.IsOpen());
}

TEST_F(MoveItemsDialogTest, DigitsTypedQuicklyMakeOneNumber) {
    ASSERT_TRUE(dialog.OpenWindow(3031, 20, Actions()));
    Type('1');
    Frame();
    now += 200;
    Type('2');
    Frame();
    EXPECT_EQ(dialog.GetAmount(), 12);
}

TEST_F(MoveItemsDialogTest, NothingMovesAtZeroOrOnCancelAndTheWindowOpensAgain) {
    ASSERT_TRUE(dialog.OpenWindow(3031, 5, Actions()));
    dynamic_cast<GUIScrollbar*>(test.gui.FindControl(MoveItemsDialog::ScrollbarId))->SetValue(0);
    ASSERT_TRUE(test.Click(MoveItemsDialog::MoveId));
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(endedDrags, 1);
    Frame();
    ASSERT_TRUE(dialog.OpenWindow(3031, 4, Actions()));
    EXPECT_EQ(dialog.GetAmount(), 4);
    ASSERT_TRUE(test.Click(MoveItemsDialog::CancelId));
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(endedDrags, 2);
    Frame();
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_TRUE(dialog.OpenWindow(3031, 4, Actions()));
}

} // namespace
