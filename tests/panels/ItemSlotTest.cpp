// Item cells: the painter's frame colours, icon size and count, and the slot's selection and
// options button.
#include "panels/ItemSlot.h"

#include "GuiTestWindow.h"
#include "ScopedItemTypes.h"
#include "gui/GUIDialog.h"
#include "gui/GUIText.h"
#include "panels/GameTooltip.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ItemSlotTest : ::testing::Test {
    GuiTestWindow test;

    // A slot at (20, 20) in a 200 by 200 dialog on the GUI.
    ItemSlot* SlotInADialog(int key = 0, int placeholder = 0) {
        auto* dialog = new GUIDialog;
        dialog->SetRect(0, 0, 200, 200);
        test.gui.AddControl(dialog, true);
        auto* slot = new ItemSlot(key, placeholder);
        slot->SetPosition(20, 20);
        dialog->AddChild(slot, true);
        return slot;
    }
};

TEST(ItemRarityTest, TiersNameColourAndProperty) {
    EXPECT_EQ(ItemRarityName(1), "Ordinary");
    EXPECT_EQ(ItemRarityName(2), "Epic");
    EXPECT_EQ(ItemRarityName(3), "Legendary");
    EXPECT_EQ(ItemRarityName(4), "");
    EXPECT_EQ(ItemRarityColor(1), 0u);
    EXPECT_EQ(ItemRarityColor(2), 0xe6ee35a3u);
    EXPECT_EQ(ItemRarityColor(3), 0xe600c8f0u);
    EXPECT_EQ(ItemRarityPropertyId(1), 14435);
    EXPECT_EQ(ItemRarityPropertyId(3), 14437);
    EXPECT_EQ(ItemRarityPropertyId(0), 0);
}

TEST_F(ItemSlotTest, TheFrameFollowsRarityMarkingHoverAndSelection) {
    struct Case {
        const char* name;
        int tier;
        bool hovered;
        bool selected;
        bool marked;
        uint32_t edge;
        uint32_t fill;
    };
    const Case cases[] = {
        {"epic", 2, false, false, false, 0xffee35a3, 0x28ee35a3},
        // Hovering dims red, green and blue to 0.7: 163, 53, 238 become 114, 37, 166.
        {"hovered epic", 2, true, false, false, 0xffee35a3, 0x28a62572},
        {"selected epic", 2, false, true, false, 0xffffffff, 0x28ee35a3},
        {"marked legendary", 3, true, false, true, 0x640000ff, 0x1e000000},
        {"hovered plain", 0, true, false, false, 0, 0x96000000},
    };
    Thing item;
    item.SetId(3111);
    for (const Case& c : cases) {
        item.SetTier(static_cast<uint8_t>(c.tier));
        test.engine.calls.clear();
        int mouse = c.hovered ? 20 : -1;
        DrawItemSlot(test.window, test.gui, &item, 10, 10, 34, mouse, mouse, 0, c.selected, false, c.marked, false);
        std::vector<std::string> fills = test.engine.Texts("FillRect");
        ASSERT_FALSE(fills.empty()) << c.name;
        // The bevel box: top row in the light edge, then the inside in the fill.
        if (c.edge != 0)
            EXPECT_NE(fills.front().find(HexColor(c.edge)), std::string::npos) << c.name << ": " << fills.front();
        EXPECT_NE(fills.back().find(HexColor(c.fill)), std::string::npos) << c.name << ": " << fills.back();
    }
}

TEST_F(ItemSlotTest, IconsAreThirtyTwoSquareFromCellTwentyFourCentredInTheCell) {
    test.LoadSprites({SolidImage(32, 32, 0xff0000ff), SolidImage(32, 32, 0xff00ff00)});
    Thing item;
    item.SetId(2);
    struct Case {
        int size;
        std::string icon;
    };
    const Case cases[] = {
        {42, ", 5, 5, 32, 32,"},
        {34, ", 1, 1, 32, 32,"},
        {20, ", 1, 1, 18, 18,"},
    };
    for (const Case& c : cases) {
        test.engine.calls.clear();
        DrawItemSlot(test.window, test.gui, &item, 0, 0, c.size, -1, -1, 0, false, false, false, false);
        bool iconFound = false;
        for (const std::string& call : test.engine.Texts())
            iconFound = iconFound || (call.find("DrawTexture") == 0 && call.find(c.icon) != std::string::npos);
        EXPECT_TRUE(iconFound) << c.size;
    }
}

TEST_F(ItemSlotTest, AnEmptySlotShowsItsPlaceholderAndSelectionNeedsAnItem) {
    test.OpenNativeWindow();
    ItemSlot* slot = SlotInADialog(4, 393);
    slot->SetSelectable(true);
    test.Click(*slot);
    EXPECT_FALSE(slot->IsSelected());
    Thing item;
    item.SetId(3111);
    slot->SetItem(&item);
    test.Click(*slot);
    EXPECT_TRUE(slot->IsSelected());
    ItemSlotInfo info = slot->GetSlotInfo();
    EXPECT_EQ(info.key, 4);
    EXPECT_EQ(info.itemId, 3111);
    EXPECT_EQ(info.item, &item);
    slot->SetSelectable(false);
    EXPECT_FALSE(slot->IsSelected());
    slot->SetItem(nullptr);
    EXPECT_EQ(slot->GetSlotInfo().itemId, 0);
}

TEST_F(ItemSlotTest, TheMouseOnASlotShowsItsItemsTooltipFollowingTheItem) {
    ScopedItemTypes types;
    types.Add(3111).name = "short sword";
    ItemSlot* slot = SlotInADialog();
    Thing item;
    item.SetId(3111);
    slot->SetItem(&item);
    auto title = [&] {
        GameTooltip& tooltip = slot->GetItemTooltip();
        if (tooltip.children.empty() || tooltip.children.front()->children.empty())
            return std::string();
        return dynamic_cast<GUIText&>(*tooltip.children.front()->children.front()).text;
    };
    test.gui.OnMouseMove(30, 30);
    test.gui.Draw();
    test.gui.DrawTooltips();
    ASSERT_TRUE(test.gui.shownTooltip);
    EXPECT_EQ(test.gui.shownTooltip->control, &slot->GetItemTooltip());
    EXPECT_EQ(title(), "short sword");
    EXPECT_FALSE(slot->GetItemTooltip().HasFlag(GUIControlFlag::Hidden));
    // A count changed in place shows at the next frame.
    item.SetCount(3);
    test.gui.Draw();
    EXPECT_EQ(slot->GetItemTooltip().children.size(), 2u);
    slot->SetItem(nullptr);
    EXPECT_TRUE(slot->GetItemTooltip().HasFlag(GUIControlFlag::Hidden));
    EXPECT_TRUE(slot->GetItemTooltip().children.empty());
}

TEST_F(ItemSlotTest, TheOptionsButtonAnswersAReleaseOnIt) {
    test.OpenNativeWindow();
    ItemSlot* slot = SlotInADialog();
    Thing item;
    item.SetId(3111);
    slot->SetItem(&item);
    slot->SetOptionsButton(true);
    int hovers = 0;
    std::vector<int> options;
    slot->onHover = [&] { ++hovers; };
    slot->onOptions = [&](int x, int) { options.push_back(x); };
    // The button is a 10-pixel box 13 in from the slot's right edge, 3 down.
    test.gui.OnMouseMove(55, 27);
    test.gui.Draw();
    test.gui.OnMouseDown(55, 27, 0);
    test.gui.OnMouseUp(55, 27, 0);
    // A release on the cell but off the button is no options click.
    test.gui.OnMouseMove(30, 50);
    test.gui.OnMouseDown(30, 50, 0);
    test.gui.OnMouseUp(30, 50, 0);
    EXPECT_EQ(options, std::vector<int>{55});
    EXPECT_EQ(hovers, 1);
}

} // namespace
