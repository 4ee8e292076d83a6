// The fishing window: its three slots by key and by point, centred in the window, and hidden
// while it is minimised.
#include "panels/FishingWindow.h"

#include "GuiTestWindow.h"
#include "gui/GUIDialog.h"
#include "panels/ItemSlot.h"
#include "stores/EquipmentStore.h"

#include <gtest/gtest.h>

namespace {

// The window is built with a reference to the store, so the store is declared first and destroyed
// last.
struct FishingWindowTest : ::testing::Test {
    GuiTestWindow test{800, 600};
    EquipmentStore equipment;
    FishingWindow window{347, equipment};

    // Slot 13 holds the rod and the other two stay empty. The closing Frame lays the window out
    // before a test reads positions.
    FishingWindowTest() {
        Thing rod;
        rod.SetId(3483);
        rod.SetCount(1);
        equipment.SetSlot(13, rod);
        window.Create(test.gui, "Fishing", 165, FishingWindow::Height, 0, 0, false);
        window.AddMinimizeButton();
        Frame();
    }
    // The tests run this after each change of size or state, before they read slot positions or
    // flags.
    void Frame() {
        window.LayoutTitleButtons();
        window.InternalUpdate();
        test.gui.Draw();
    }
    int SlotCentreX(int key) const { return window.GetSlot(key)->x + ItemSlot::DefaultSize / 2; }
};

TEST_F(FishingWindowTest, FindsItsThreeSlotsByKeyAndByPoint) {
    struct Case {
        int key;
        bool found;
        int itemId;
    };
    // Keys 12 and 16 lie just outside the range. An empty slot is still found, with item id 0,
    // unlike a key that has no slot.
    const Case cases[] = {{12, false, 0}, {13, true, 3483}, {14, true, 0}, {15, true, 0}, {16, false, 0}};
    for (const Case& c : cases) {
        std::optional<ItemSlotInfo> slot = window.FindSlot(c.key);
        ASSERT_EQ(slot.has_value(), c.found) << c.key;
        if (c.found) {
            EXPECT_EQ(slot->key, c.key);
            EXPECT_EQ(slot->itemId, c.itemId) << c.key;
        }
    }
    int top = window.GetDialog()->y + FishingWindow::RowTop;
    EXPECT_EQ(window.GetSlot(13)->y, top);
    for (int key : {13, 14, 15}) {
        std::optional<ItemSlotInfo> under = window.SlotAt(SlotCentreX(key), top + 5);
        ASSERT_TRUE(under) << key;
        EXPECT_EQ(under->key, key);
    }
    // Two pixels from the dialog's edge is beside the centred row.
    EXPECT_FALSE(window.SlotAt(window.GetDialog()->x + 2, top + 5));
}

TEST_F(FishingWindowTest, TheSlotsStayCentredAndHideWhileMinimised) {
    for (int width : {165, 241}) {
        window.GetDialog()->SetSize(width, FishingWindow::Height);
        Frame();
        Frame();
        int left = window.GetSlot(13)->x - window.GetDialog()->x;
        int right = window.GetDialog()->x + width - (window.GetSlot(15)->x + ItemSlot::DefaultSize);
        // Within the row's gap of 3 between its children.
        EXPECT_LE(std::abs(left - right), 3) << width;
        // Equal margins alone would also fit a row that fills the dialog, so the margin must be a
        // real one too.
        EXPECT_GT(left, 10) << width;
    }
    window.ToggleMinimized();
    Frame();
    int top = window.GetDialog()->y + FishingWindow::RowTop;
    // GetSlot still returns the hidden control, whose position serves the next check; SlotAt and
    // FindSlot must treat it as absent.
    EXPECT_TRUE(window.GetSlot(14)->HasFlag(GUIControlFlag::Hidden));
    EXPECT_FALSE(window.SlotAt(SlotCentreX(14), top + 5));
    EXPECT_FALSE(window.FindSlot(14));
}

} // namespace
