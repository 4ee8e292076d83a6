/*
 * Checks that a dropdown opens its list in the right place, selects the picked option and reports
 * it through a callback. A press on the box sets the GUI's openMenu, the place of the release
 * decides whether that menu stays, and a second click on a row makes the choice. One fixture
 * leaves room below the box; the other uses a small window where the list has to go above the box
 * or over it.
 */
#include "GuiTestWindow.h"
#include "RecordingTheme.h"

#include "gui/GUIDropdown.h"
#include "gui/GUIMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Picks {
    std::vector<int> indices;
    std::vector<void*> contexts;
};

// context must point to a live Picks, since it is used without a check. Storing it as well lets a
// test compare it with the address it set on the box.
void RecordPick(int index, void* context) {
    auto* picks = static_cast<Picks*>(context);
    picks->indices.push_back(index);
    picks->contexts.push_back(context);
}

// A box at (100, 50), 120 by 24, with three options.
class GUIDropdownTest : public testing::Test {
protected:
    GUIDropdownTest() {
        box = new GUIDropdown;
        box->SetRect(100, 50, 120, 24);
        box->SetOptions({"North", "East", "South"});
        test.gui.AddControl(box, true);
        test.gui.Draw();
    }

    // No frame is drawn between press and release, so the release arrives before the new menu has
    // been drawn.
    void Click(int x, int y) {
        test.gui.OnMouseMove(x, y);
        test.gui.OnMouseDown(x, y, 0);
        test.gui.OnMouseUp(x, y, 0);
        test.gui.Draw();
    }
    // The centre of row `row` of the open list.
    void ClickRow(int row) {
        GUIMenu* menu = test.gui.openMenu;
        ASSERT_NE(menu, nullptr);
        // Rows are 20 pixels apart, so row 2 is hit 53 pixels below the top of a 62-pixel list.
        Click(menu->x + 20, menu->y + 13 + 20 * row);
    }

    GuiTestWindow test;
    GUIDropdown* box;
};

TEST_F(GUIDropdownTest, TheFirstOptionIsSelectedAfterSetOptions) {
    EXPECT_EQ(box->GetSelectedIndex(), 0);
    box->SetOptions({});
    EXPECT_EQ(box->GetSelectedIndex(), -1);
}

TEST_F(GUIDropdownTest, SelectionIsHeldAsText) {
    box->SetSelectedText("West");
    EXPECT_EQ(box->GetSelectedIndex(), -1);
    box->SetSelectedText("South");
    EXPECT_EQ(box->GetSelectedIndex(), 2);
    for (int index : {-1, 3}) {
        // An index outside 0 to 2 clears the selection, here "South", instead of keeping it.
        box->SelectIndex(index);
        EXPECT_EQ(box->GetSelectedIndex(), -1) << index;
    }
}

TEST_F(GUIDropdownTest, AClickLeavesTheListOpenRightBelowTheBox) {
    box->SetOptions({"a", "b", "c", "d", "e"});
    Click(150, 60);
    GUIMenu* menu = test.gui.openMenu;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->x, 100);
    // The list starts at 50 + 24 = 74 and is 5 * 20 + 2 = 102 tall. An item's id is its option
    // index plus one.
    EXPECT_EQ(menu->y, 74);
    EXPECT_EQ(menu->requestedWidth, 120);
    EXPECT_EQ(menu->requestedHeight, 102);
    ASSERT_EQ(menu->GetItemCount(), 5);
    EXPECT_EQ(menu->items[4].id, 5);
    EXPECT_EQ(menu->items[4].label, "e");
}

TEST_F(GUIDropdownTest, ReleasingAwayFromTheBoxClosesTheList) {
    test.gui.OnMouseMove(150, 60);
    test.gui.OnMouseDown(150, 60, 0);
    // The press alone opens the list, before any release.
    EXPECT_NE(test.gui.openMenu, nullptr);
    test.gui.OnMouseMove(400, 400);
    test.gui.OnMouseUp(400, 400, 0);
    EXPECT_EQ(test.gui.openMenu, nullptr);
    EXPECT_FALSE(box->HasFlag(GUIControlFlag::Disabled));
}

TEST_F(GUIDropdownTest, PickingAnItemSelectsItAndCallsTheCallbackWithTheOwnersContext) {
    Picks picks;
    box->callback = RecordPick;
    box->context = &picks;
    Click(150, 60);
    ClickRow(2);
    EXPECT_EQ(box->GetSelectedIndex(), 2);
    EXPECT_EQ(picks.indices, std::vector<int>{2});
    EXPECT_EQ(picks.contexts, std::vector<void*>{&picks});
    EXPECT_EQ(test.gui.openMenu, nullptr);

    // Selecting does not depend on a callback: the index still changes, and the record stays at
    // one entry.
    box->callback = nullptr;
    Click(150, 60);
    ClickRow(1);
    EXPECT_EQ(box->GetSelectedIndex(), 1);
    EXPECT_EQ(picks.indices.size(), 1u);
}

TEST_F(GUIDropdownTest, AListOutlivingItsBoxPicksNothing) {
    Picks picks;
    box->callback = RecordPick;
    box->context = &picks;
    Click(150, 60);
    ASSERT_NE(test.gui.openMenu, nullptr);
    // The menu stays open without its box, as ClickRow's assertion needs, and a click on its row
    // must not reach the callback.
    test.gui.RemoveControl(box, true);
    ClickRow(0);
    EXPECT_TRUE(picks.indices.empty());
}

TEST_F(GUIDropdownTest, PressedBoxLooksSunken) {
    auto* theme = new RecordingTheme;
    test.gui.SetTheme(theme);
    box->lightColor = 0xff111111;
    box->darkColor = 0xff222222;
    box->fillColor = 0xff333333;
    test.gui.Draw();
    test.gui.OnMouseMove(150, 60);
    test.gui.OnMouseDown(150, 60, 0);
    theme->calls.clear();
    test.gui.Draw();
    ASSERT_FALSE(theme->calls.empty());
    // The dark colour comes before the light one while the button is held; a raised box passes
    // them the other way round.
    EXPECT_EQ(theme->calls.front(), "Frame(100, 50, 120, 24, 0xff222222, 0xff111111, 0xff333333, 0x1, 0)");
}

// A box at (100, 200), 120 by 24, with three options, near the bottom of a 320 by 240 window: its
// 62-pixel list does not fit below it.
class GUIDropdownNearTheBottomTest : public testing::Test {
protected:
    GUIDropdownNearTheBottomTest() {
        box = new GUIDropdown;
        box->SetRect(100, 200, 120, 24);
        box->SetOptions({"North", "East", "South"});
        box->callback = RecordPick;
        box->context = &picks;
        test.gui.SetTheme(theme);
        test.gui.AddControl(box, true);
        box->lightColor = 0xff111111;
        box->darkColor = 0xff222222;
        box->fillColor = 0xff333333;
        test.gui.Draw();
    }

    // A player's click: frames run between the move, the press and the release.
    void Click(int x, int y) {
        test.gui.OnMouseMove(x, y);
        test.gui.Draw();
        test.gui.OnMouseDown(x, y, 0);
        test.gui.Draw();
        test.gui.OnMouseUp(x, y, 0);
        test.gui.Draw();
    }

    GuiTestWindow test{320, 240};
    RecordingTheme* theme = new RecordingTheme;
    GUIDropdown* box;
    Picks picks;
};

TEST_F(GUIDropdownNearTheBottomTest, AClickOnTheBoxOpensTheListAboveItWithoutPicking) {
    struct Point {
        int x, y;
    };
    // The box's top line, its middle and its bottom line.
    for (Point at : {Point{150, 200}, Point{160, 212}, Point{210, 223}}) {
        // Below the box the list would end at 224 + 62 = 286 in a 240-pixel window, so it goes
        // above, from 137 to 199. The top line at y 200 matters most, as a list ending there would
        // claim the click.
        Click(at.x, at.y);
        GUIMenu* menu = test.gui.openMenu;
        ASSERT_NE(menu, nullptr) << at.y;
        EXPECT_TRUE(picks.indices.empty()) << at.y;
        EXPECT_EQ(box->GetSelectedIndex(), 0) << at.y;
        EXPECT_EQ(menu->x, 100) << at.y;
        EXPECT_EQ(menu->height, 62) << at.y;
        // The GUI manager counts the line past a menu's bottom edge as the menu's.
        EXPECT_EQ(menu->y + menu->height, 199) << at.y;
        theme->calls.clear();
        test.gui.Draw();
        ASSERT_FALSE(theme->calls.empty());
        EXPECT_EQ(theme->calls.front(),
                  "Frame(100, 200, 120, 24, 0xff111111, 0xff222222, 0xff333333, 0x1, 0)")
            << at.y;
        // Closes the list so that the next point starts from a closed box.
        Click(10, 10);
        EXPECT_EQ(test.gui.openMenu, nullptr) << at.y;
    }
    Click(150, 212);
    GUIMenu* menu = test.gui.openMenu;
    ASSERT_NE(menu, nullptr);
    Click(menu->x + 20, menu->y + 13 + 20 * 2);
    EXPECT_EQ(box->GetSelectedIndex(), 2);
    EXPECT_EQ(picks.indices, std::vector<int>{2});
    EXPECT_EQ(test.gui.openMenu, nullptr);
}

// Twelve options, 242 pixels, fit neither above nor below the box: the list laid over the box
// still picks nothing on the click that opens it, and a second click picks.
TEST_F(GUIDropdownNearTheBottomTest, AListOverItsOwnBoxPicksNothingOnTheOpeningClick) {
    box->SetOptions({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
    Click(160, 212);
    GUIMenu* menu = test.gui.openMenu;
    ASSERT_NE(menu, nullptr);
    // Without this overlap the opening click could not land on the list, and the test would show
    // nothing.
    ASSERT_LE(menu->y, 212);
    ASSERT_GE(menu->y + menu->height, 212);
    EXPECT_TRUE(picks.indices.empty());
    EXPECT_EQ(box->GetSelectedIndex(), 0);
    Click(menu->x + 20, menu->y + 13);
    // Index 0 was selected from the start, so the recorded pick is what proves that the second
    // click worked.
    EXPECT_EQ(picks.indices, std::vector<int>{0});
    EXPECT_EQ(test.gui.openMenu, nullptr);
}

} // namespace
