// Item cells: the painter's frame colours, icon size, count and loot mark, the label icon, and the
// slot's selection and options button.
#include "panels/ItemSlot.h"

#include "DrawnText.h"
#include "GuiTestWindow.h"
#include "HeldKey.h"
#include "ScopedItemTypes.h"
#include "engine/FontRegistry.h"
#include "gui/GUIDialog.h"
#include "gui/GUIText.h"
#include "panels/GameTooltip.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks item cells in two ways: by calling the painter DrawItemSlot directly, and through an
// ItemSlot placed in a dialog and driven by mouse events. What was painted is read back from the
// calls the test engine recorded, so those are cleared before each case. A slot keeps a pointer to
// the caller's Thing, so changing the item in place is enough for the next frame to show it. Hooks
// set in the shared ItemSlotEnvironment are put back to their defaults before a test ends.
struct ItemSlotTest : ::testing::Test {
    GuiTestWindow test;

    // A slot at (20, 20) in a 200 by 200 dialog on the GUI.
    ItemSlot* SlotInADialog(int key = 0, int placeholder = 0) {
        // The slot is 42 square, so it covers 20 to 62 both ways; the points the tests click and
        // hover are chosen from that.
        auto* dialog = new GUIDialog;
        dialog->SetRect(0, 0, 200, 200);
        test.gui.AddControl(dialog, true);
        auto* slot = new ItemSlot(key, placeholder);
        slot->SetPosition(20, 20);
        dialog->AddChild(slot, true);
        return slot;
    }
    // In an opened native window, a slot holding an item of id 3111.
    ItemSlot* SlotHolding(Thing& item) {
        // The slot points at the caller's item, which has to live as long as the slot may be drawn
        // or asked.
        test.OpenNativeWindow();
        ItemSlot* slot = SlotInADialog();
        item.SetId(3111);
        slot->SetItem(&item);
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
    // Property ids follow the tier, 14435 to 14437 for 1 to 3; tier 0 has none and gives 0.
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
    // Colours are packed as alpha, blue, green, red: 0xee35a3 is blue 238, green 53, red 163.
    // Selection whitens the edge and leaves the fill, while marking replaces both, whatever the
    // rarity or hover. An edge of 0 means that the edge is not checked.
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
        // The cell covers 10 to 44, so 20 is inside it and -1 outside.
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
    // From 42 the icon is inset (42 - 32) / 2 = 5 and from 34 it is inset 1. The cell of 20 is too
    // small for 32, so the icon shrinks to 18, one pixel in on each side.
    const Case cases[] = {
        {42, ", 5, 5, 32, 32,"},
        {34, ", 1, 1, 32, 32,"},
        {20, ", 1, 1, 18, 18,"},
    };
    for (const Case& c : cases) {
        test.engine.calls.clear();
        DrawItemSlot(test.window, test.gui, &item, 0, 0, c.size, -1, -1, 0, false, false, false, false);
        bool iconFound = false;
        // The commas on both ends of the searched text keep it from matching the tail of a longer
        // number, such as 15 for 5.
        for (const std::string& call : test.engine.Texts())
            iconFound = iconFound || (call.find("DrawTexture") == 0 && call.find(c.icon) != std::string::npos);
        EXPECT_TRUE(iconFound) << c.size;
    }
}

TEST_F(ItemSlotTest, AnEmptySlotShowsItsPlaceholderAndSelectionNeedsAnItem) {
    test.OpenNativeWindow();
    ItemSlot* slot = SlotInADialog(4, 393);
    slot->SetSelectable(true);
    // The slot is selectable but holds nothing, so the click selects nothing.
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
    // Turning selection off also drops the selection already made.
    slot->SetSelectable(false);
    EXPECT_FALSE(slot->IsSelected());
    slot->SetItem(nullptr);
    // An emptied slot reports id 0, not its placeholder's 393.
    EXPECT_EQ(slot->GetSlotInfo().itemId, 0);
}

TEST_F(ItemSlotTest, TheMouseOnASlotShowsItsItemsTooltipFollowingTheItem) {
    ScopedItemTypes types;
    types.Add(3111).name = "short sword";
    ItemSlot* slot = SlotInADialog();
    Thing item;
    item.SetId(3111);
    slot->SetItem(&item);
    // Reads the first text of the tooltip's first child, or an empty string while the tooltip has
    // no content. The cast to a reference throws if that control is not a text.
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
    // SetItem is not called again: the frame itself notices the new count and rebuilds the
    // tooltip.
    test.gui.Draw();
    EXPECT_EQ(slot->GetItemTooltip().children.size(), 2u);
    slot->SetItem(nullptr);
    // Emptying the slot hides and clears the tooltip at once, without a frame.
    EXPECT_TRUE(slot->GetItemTooltip().HasFlag(GUIControlFlag::Hidden));
    EXPECT_TRUE(slot->GetItemTooltip().children.empty());
}

TEST_F(ItemSlotTest, TheOptionsButtonAnswersAReleaseOnIt) {
    Thing item;
    ItemSlot* slot = SlotHolding(item);
    slot->SetOptionsButton(true);
    int hovers = 0;
    std::vector<int> options;
    slot->onHover = [&] { ++hovers; };
    // Keeps the x it is given; 55 coming back shows that the callback gets screen coordinates, not
    // ones relative to the slot.
    slot->onOptions = [&](int x, int) { options.push_back(x); };
    // The button is a 10-pixel box 13 in from the slot's right edge, 3 down.
    test.gui.OnMouseMove(55, 27);
    test.gui.Draw();
    // The slot's right edge is 62, so the button spans 49 to 59 across and 23 to 33 down, and (55,
    // 27) is on it.
    test.gui.OnMouseDown(55, 27, 0);
    test.gui.OnMouseUp(55, 27, 0);
    // A release on the cell but off the button is no options click.
    test.gui.OnMouseMove(30, 50);
    test.gui.OnMouseDown(30, 50, 0);
    test.gui.OnMouseUp(30, 50, 0);
    EXPECT_EQ(options, std::vector<int>{55});
    // Moving from the button to another point of the same slot is not a second hover.
    EXPECT_EQ(hovers, 1);
}

// A slot half scrolled out of its window is hovered only where its window shows it: over the cut
// part the pointer asks for nothing and marks no container.
TEST_F(ItemSlotTest, AClippedSlotIsHoveredOnlyWhereItShows) {
    Thing item;
    ItemSlot* slot = SlotHolding(item);
    // The slot spans y 20 to 62 and the clip starts at 40, so y 30 is cut away and y 50 shows.
    slot->SetClipRect(0, 40, 200, 200);
    int hovers = 0;
    slot->onHover = [&] { ++hovers; };
    test.gui.Draw();
    test.gui.OnMouseMove(30, 30);
    EXPECT_EQ(hovers, 0) << "over the part cut away";
    test.gui.OnMouseMove(30, 50);
    EXPECT_EQ(hovers, 1);
}

TEST_F(ItemSlotTest, TheCountShowsFromTwoOrWhenAlwaysShownWithItsSignAndTheLootMarkSitsTopLeft) {
    test.UseFixedWidthFont(fixedGlyphWidth);
    // Counts are written in the small font.
    KFont* smallFont = SmallFont;
    // SmallFont is a global shared with other code; the old value is put back once the counts are
    // checked, because the test window's font goes with the window.
    SmallFont = test.window.GetDefaultFont();
    Thing item;
    item.SetId(3111);
    struct Case {
        int count;
        bool alwaysShown;
        std::string shown;
    };
    // A count below 2 is written only when always shown, and a negative one then keeps its sign.
    const Case cases[] = {{1, false, ""}, {1, true, "1"}, {12, false, "12"}, {-3, false, ""}, {-3, true, "-3"}};
    for (const Case& c : cases) {
        item.SetCount(c.count);
        test.engine.Reset();
        DrawItemSlot(test.window, test.gui, &item, 0, 0, 42, -1, -1, 0, false, c.alwaysShown, false, false);
        std::vector<DrawnText> texts = DrawnTextsWithoutOutline(test.engine);
        if (c.shown.empty()) {
            EXPECT_TRUE(texts.empty()) << c.count;
            continue;
        }
        ASSERT_EQ(texts.size(), 1u) << c.count;
        int width = fixedGlyphWidth * static_cast<int>(c.shown.size());
        // The text ends 3 pixels from the right edge, so its x falls as digits are added, and it
        // starts 16 above the bottom.
        EXPECT_EQ(texts[0], (DrawnText{c.shown, 42 - width - 3, 42 - 16}));
    }
    SmallFont = smallFont;

    test.LoadSpritesAt({{14535, SolidImage(16, 16, 0xff00ff00)}});
    // With a count of 1 no number is written, which leaves the mark alone to look for. It lies 4
    // pixels in from the corner of a cell drawn at (10, 10).
    item.SetCount(1);
    auto lootMarkDrawn = [&] {
        test.engine.calls.clear();
        DrawItemSlot(test.window, test.gui, &item, 10, 10, 42, -1, -1, 0, false, false, false, false);
        for (const std::string& call : test.engine.Texts("DrawTexture"))
            if (call.find(", 14, 14, 16, 16,") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_FALSE(lootMarkDrawn());
    item.detailFlags = DetailFlag::LootMark;
    EXPECT_TRUE(lootMarkDrawn());
    // The hook overrules the item's flag: when it answers no, the mark is left out.
    ItemSlotEnvironment::Get().lootIndicator = [] { return false; };
    EXPECT_FALSE(lootMarkDrawn());
    ItemSlotEnvironment::Get() = {};
}

TEST_F(ItemSlotTest, ALabelIconOfTheListIsDrawnSmallAtTheBottomLeftWhenItsSpriteIsSixteenSquare) {
    // Sprites 1104 (listed) and 1105 (not listed) are 16 square; 1115 is listed but 20 square.
    test.LoadSpritesAt({{1104, SolidImage(16, 16, 0xff00ff00)},
                        {1105, SolidImage(16, 16, 0xff00ff00)},
                        {1115, SolidImage(20, 20, 0xff00ff00)}});
    ItemSlot* slot = SlotInADialog();
    Thing bag;
    bag.SetId(3);
    slot->SetItem(&bag);
    struct Case {
        std::string label;
        bool drawn;
    };
    // The control characters are joined on as separate strings because a hex escape takes in every
    // hex digit after it: "\x01" written straight before 1104 would be read as one escape.
    const Case cases[] = {
        {std::string("\x01") + "1104" + "\x02" + "herbs", true},
        {std::string("\x01") + "1105" + "\x02" + "herbs", false},
        {std::string("\x01") + "1115" + "\x02", false},
        {"herbs", false},
    };
    for (const Case& c : cases) {
        // Only the bag's label changes between cases; the slot reads it afresh in each frame.
        bag.labelText = c.label;
        test.engine.calls.clear();
        test.gui.Draw();
        bool drawn = false;
        // The slot lies at (20, 20), 42 high: the icon at (24, 42).
        for (const std::string& call : test.engine.Texts("DrawTexture"))
            drawn = drawn || call.find(", 24, 42, 16, 16,") != std::string::npos;
        EXPECT_EQ(drawn, c.drawn) << c.label;
    }
}

TEST_F(ItemSlotTest, HeldCtrlOrAPressThatBecameADragKeepsTheOptionsButtonQuiet) {
    test.OpenNativeWindow();
    ItemSlot* slot = SlotInADialog();
    Thing item;
    item.SetId(3111);
    slot->SetItem(&item);
    slot->SetOptionsButton(true);
    int options = 0;
    slot->onOptions = [&](int, int) { ++options; };
    // Clicks the same point of the options button as a plain click would; only the surroundings
    // differ between the three calls.
    auto clickOptions = [&] {
        test.gui.OnMouseMove(55, 27);
        test.gui.Draw();
        test.gui.OnMouseDown(55, 27, 0);
        test.gui.OnMouseUp(55, 27, 0);
    };
    {
        // The key counts as held only inside this block, so the later clicks are made without
        // Ctrl.
        HeldKey ctrl(SDL_SCANCODE_LCTRL);
        clickOptions();
    }
    // Tells the slot that the press has moved, which makes the release the end of a drag.
    ItemSlotEnvironment::Get().dragMoved = [](int, int) { return true; };
    clickOptions();
    EXPECT_EQ(options, 0);
    ItemSlotEnvironment::Get() = {};
    // With the key up and the hook gone the same click counts, so the two silent ones were not
    // simply misses.
    clickOptions();
    EXPECT_EQ(options, 1);
}

} // namespace
