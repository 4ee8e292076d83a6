// The "Summon Monster" window: its rows, what "Summon" and Enter send, Cancel, and that a list
// arriving while it is open changes nothing.
#include "dialogs/items_economy/SummonMonsterDialog.h"

#include "GuiTestWindow.h"
#include "gui/GUISelect.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SummonMonsterDialogTest : public testing::Test {
protected:
    // Both steps come before a test opens the dialog: Frame handles the window's events, and the
    // rows are drawn with a font.
    SummonMonsterDialogTest() {
        test.OpenNativeWindow();
        test.UseFixedWidthFont(7);
    }
    SummonMonsterDialog::Requests Recording() {
        SummonMonsterDialog::Requests requests;
        requests.summon = [this](const std::string& monster) { sent.push_back(monster); };
        return requests;
    }
    // One turn of the main loop: events first, then drawing. A closed dialog is checked after such
    // a turn.
    void Frame() {
        test.window.ProcessEvents();
        test.gui.Draw();
    }

    GuiTestWindow test{1000, 700};
    std::vector<std::string> sent;
    // Declared after the record its callback writes to, so it is built later and destroyed
    // earlier.
    SummonMonsterDialog dialog{test.window, Recording()};
};

TEST_F(SummonMonsterDialogTest, RowsShowTheManaAndASecondListLeavesTheOpenWindowAsItIs) {
    EXPECT_TRUE(dialog.OpenWindow({{"Rat", 20}, {"Wolf", 120}}));
    GUIControl* window = test.gui.FindWindow(SummonMonsterDialog::WindowId);
    ASSERT_NE(window, nullptr);
    // Margins of 350 and 210 in 1000 by 700 mean a centred window of about 300 by 280.
    EXPECT_EQ(window->x, 350);
    EXPECT_EQ(window->y, 210);
    GUISelect* list = dialog.FindList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->fillColor, 0x1e000000u) << "its own fill, not the theme's that attaching handed down";
    ASSERT_EQ(list->GetRowCount(), 2);
    EXPECT_EQ(list->GetItem(1)->text, "Wolf");
    EXPECT_EQ(list->GetItem(1)->rightText, "120 mana");
    EXPECT_EQ(test.gui.defaultButtonId, SummonMonsterDialog::SummonId);
    // The false result tells the caller that the new list was not taken, and the two old rows
    // remain.
    EXPECT_FALSE(dialog.OpenWindow({{"Bear", 1}}));
    EXPECT_EQ(dialog.FindList()->GetRowCount(), 2);
}

TEST_F(SummonMonsterDialogTest, SummonSendsTheChosenRowOrAnEmptyNameAndCancelSendsNothing) {
    dialog.OpenWindow({{"Rat", 20}, {"Wolf", 120}});
    dialog.FindList()->SetSelected(1);
    ASSERT_TRUE(test.Click(SummonMonsterDialog::SummonId));
    Frame();
    EXPECT_FALSE(dialog.IsOpen());

    // With no rows there is nothing to choose, yet Summon still sends a request, with an empty
    // name.
    dialog.OpenWindow({});
    ASSERT_TRUE(test.Click(SummonMonsterDialog::SummonId));
    Frame();
    dialog.OpenWindow({{"Rat", 20}});
    ASSERT_TRUE(test.Click(SummonMonsterDialog::CancelId));
    Frame();
    EXPECT_FALSE(dialog.IsOpen());
    // Two entries for three openings: the cancelled one, with "Rat" in its list, added nothing.
    EXPECT_EQ(sent, (std::vector<std::string>{"Wolf", ""}));
}

TEST_F(SummonMonsterDialogTest, ARowClickedAndEnterSummonIt) {
    dialog.OpenWindow({{"Rat", 20}, {"Wolf", 120}});
    Frame();
    GUISelect& list = *dialog.FindList();
    int x = list.x + 100;
    // One full row and a half down is the middle of row 1. With rows 20 high, for example, that is
    // 30 below the list's top, inside the second row's 20 to 40.
    int y = list.y + list.rowHeight + list.rowHeight / 2;
    // The pointer is moved and a frame drawn before the press, as with a real mouse, so the list
    // knows what is under the pointer.
    test.gui.OnMouseMove(x, y);
    Frame();
    test.gui.OnMouseDown(x, y, 0);
    test.gui.OnMouseUp(x, y, 0);
    Frame();
    EXPECT_EQ(list.selected, 1);
    // Enter works although the last click was on the list, since Summon is the window's default
    // button.
    test.gui.OnKeyDown(SDLK_RETURN, SDLK_RETURN, false, false);
    Frame();
    EXPECT_EQ(sent, (std::vector<std::string>{"Wolf"}));
}

} // namespace
