// The item grid: its measured rows and scroll range, where its cells lie, selection, the wheel.
#include "panels/ItemGrid.h"

#include "GuiTestWindow.h"
#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUISize.h"
#include "panels/ItemSlot.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// Puts an ItemGrid in a dialog, ties it to a scrollbar the fixture owns and checks the geometry by
// numbers. Measure turns the slot count into a size, a scroll range and a wheel step; OnScroll
// moves the bar; Layout then places the cells by the bar's value. Tests call them in that order,
// since each step uses what the one before it left.
struct ItemGridTest : ::testing::Test {
    ItemGridTest() {
        auto* dialog = new GUIDialog;
        dialog->SetRect(0, 0, 400, 400);
        test.gui.AddControl(dialog, true);
        grid = new ItemGrid;
        dialog->AddChild(grid, true);
        grid->SetScrollbar(&scrollbar);
    }

    GuiTestWindow test;
    ItemGrid* grid = nullptr;
    GUIScrollbar scrollbar;
};

TEST_F(ItemGridTest, RowsAreCountedUpwardAndAWrappedGridTakesTheirHeight) {
    struct Case {
        int slots;
        int rows;
    };
    // Rows are the count divided by three, rounded up: 7 gives 3, 9 gives 3 and 0 gives none.
    const Case cases[] = {{7, 3}, {9, 3}, {0, 0}, {1, 1}};
    for (const Case& c : cases) {
        grid->SetSlotCount(c.slots);
        grid->SetSize(SizeWrapContent, SizeWrapContent);
        grid->Measure();
        // Each row brings its gap of 7, the last one too, so three rows take 123. The width counts
        // only the two gaps between columns: 116.
        int content = c.rows * (34 + 7);
        EXPECT_EQ(std::make_tuple(grid->width, grid->height), std::make_tuple(3 * 34 + 2 * 7, content)) << c.slots;
        EXPECT_EQ(scrollbar.GetMax(), content) << c.slots;
    }
    // A fixed size is kept, and a wheel step is three quarters of a cell.
    grid->SetSlotCount(12);
    grid->SetSize(200, 100);
    grid->Measure();
    // Three quarters of 34 is 25.5, cut to 25.
    EXPECT_EQ(std::make_tuple(grid->width, grid->height, scrollbar.step), std::make_tuple(200, 100, 25));
}

TEST_F(ItemGridTest, CellsFollowTheRowsAndTheScrollAndTheWheelTurnsTheBar) {
    grid->SetSlotCount(8);
    grid->SetRect(20, 30, 200, 100);
    grid->Measure();
    scrollbar.SetValue(0);
    // Two steps of 25 move the bar to 50, within the content's 123.
    grid->OnScroll(2);
    EXPECT_EQ(scrollbar.value, 50);
    grid->Layout();
    // Slot 4: second row, second column; inset 10, step 41, scrolled up by 50.
    ItemSlot* slot = grid->GetSlot(4);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(std::make_tuple(slot->x, slot->y), std::make_tuple(20 + 10 + 41, 30 + 10 + 41 - 50));
    EXPECT_EQ(std::make_tuple(slot->requestedWidth, slot->requestedHeight), std::make_tuple(34, 34));
    // An index past either end gives null.
    EXPECT_EQ(grid->GetSlot(8), nullptr);
    EXPECT_EQ(grid->GetSlot(-1), nullptr);
    // Without a bar the wheel does nothing.
    grid->SetScrollbar(nullptr);
    grid->OnScroll(3);
    EXPECT_EQ(scrollbar.value, 50);
}

TEST_F(ItemGridTest, SelectionInvertsOnlyTheSelectableSlotsAndANewCountEmptiesTheGrid) {
    Thing item;
    item.SetId(3111);
    grid->SetSlotCount(6);
    for (int i = 0; i < 6; ++i)
        grid->GetSlot(i)->SetItem(&item);
    grid->SetSelectable(true);
    // Comes after the grid-wide switch, so that slot 5 alone stays unselectable.
    grid->GetSlot(5)->SetSelectable(false);
    grid->GetSlot(0)->SetSelected(true);
    grid->GetSlot(1)->SetSelected(true);
    // Slots 0 and 1 lose their selection, 2 to 4 gain it, and 5 stays out.
    grid->SelectMatchingSlots();
    std::vector<ItemSlot*> selected = grid->GetSelectedSlots();
    EXPECT_EQ(selected, (std::vector<ItemSlot*>{grid->GetSlot(2), grid->GetSlot(3), grid->GetSlot(4)}));
    EXPECT_EQ(grid->CountSelected(), 3);

    grid->SetSlotCount(2);
    EXPECT_EQ(grid->GetSlotCount(), 2);
    // Slot 0 exists under both counts, yet it loses its item.
    EXPECT_EQ(grid->GetSlot(0)->GetItem(), nullptr);
    EXPECT_EQ(grid->CountSelected(), 0);
    // A count above the limit is cut to MaxSlots.
    grid->SetSlotCount(ItemGrid::MaxSlots + 5);
    EXPECT_EQ(grid->GetSlotCount(), ItemGrid::MaxSlots);
    grid->Clear();
    EXPECT_EQ(grid->GetSlotCount(), 0);
}

} // namespace
