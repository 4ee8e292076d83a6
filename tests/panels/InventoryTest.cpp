// The inventory window: its slots expanded and collapsed, the gold counter's modes, the
// condition icons and what the slots answer to the drag and drop.
#include "panels/Inventory.h"

#include "GuiTestWindow.h"
#include "gui/GUIDialog.h"
#include "gui/GUIText.h"
#include "panels/ItemSlot.h"
#include "stores/EquipmentStore.h"
#include "stores/InterfaceHintStore.h"
#include "stores/PlayerStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs an Inventory over stores the fixture owns and reads back slot positions, gold text, tooltip
// areas and the condition set. SetUp creates the window expanded and updates it once, so each test
// starts from a placed layout. A test then changes a store, a mode or a hook and calls
// InternalUpdate or draws a frame before it reads sizes, texts or icons. Slot lookups need no
// update after a store change, and minimising takes effect at once.
constexpr int Sword = 3111;

// The inventory is declared last, so it is destroyed first, before the stores and the GUI it was
// made with.
struct InventoryTest : ::testing::Test {
    GuiTestWindow test{1000, 700};
    EquipmentStore equipment;
    InterfaceHintStore hints;
    PlayerStore player;
    std::unique_ptr<Inventory> inventory;

    // The window is 165 wide at x 835, so it ends at 1000, the right edge of the test window.
    void SetUp() override {
        inventory = std::make_unique<Inventory>(46, equipment, hints, player);
        inventory->Create(test.gui, "Inventory", 165, 238, 835, 0, true);
        inventory->AddMinimizeButton();
        // As the game screen does after creating it.
        inventory->SetExpanded(true);
        // Slot positions and the dialog height are read straight after SetUp, so the expanded
        // layout has to be worked out here.
        inventory->InternalUpdate();
    }
    GUIDialog& Dialog() { return *inventory->GetDialog(); }
    // The middle of the display slot at that index.
    std::pair<int, int> Middle(int index) {
        // The index counts cells in display order and is not the slot's key: index 0 holds key 7
        // and index 4 key 1. Positions are read at the time of the call, so the same index gives
        // another point once the window is collapsed.
        const ItemSlot* slot = inventory->GetEquipmentSlot(index);
        return {slot->x + slot->requestedWidth / 2, slot->y + slot->requestedHeight / 2};
    }
};

TEST_F(InventoryTest, TwelveSlotsInRowsOfThreeOrOnlyTheMiddleRowCollapsed) {
    EXPECT_EQ(Dialog().requestedHeight, Inventory::ExpandedHeight);
    const ItemSlot* first = inventory->GetEquipmentSlot(0);
    const ItemSlot* fourth = inventory->GetEquipmentSlot(3);
    // Centred: 835 + (165 - 149) / 2 + 8.
    EXPECT_EQ(std::make_tuple(first->x, first->y), std::make_tuple(851, 50));
    EXPECT_EQ(std::make_tuple(fourth->x, fourth->y), std::make_tuple(851, 95));
    // Index 11 is the last cell of the fourth row, column 2, at two steps of 45: 851 + 90 = 941.
    EXPECT_EQ(inventory->GetEquipmentSlot(11)->x, 851 + 2 * 45);

    auto [helmetX, helmetY] = Middle(0);
    EXPECT_EQ(inventory->SlotAt(helmetX, helmetY)->key, 7);
    auto [armourX, armourY] = Middle(4);
    EXPECT_EQ(inventory->SlotAt(armourX, armourY)->key, 1);
    // The armour point stays as it was while expanded: (851 + 45 + 21, 95 + 21) = (917, 116). The
    // collapsed row starts at y 50 and its cells are 42 high, so that point now lies below it.
    inventory->SetExpanded(false);
    inventory->InternalUpdate();
    EXPECT_EQ(Dialog().requestedHeight, Inventory::CollapsedHeight);
    // The hidden slots are skipped: nothing lies where the second row was.
    EXPECT_FALSE(inventory->SlotAt(armourX, armourY));
    auto [leftX, leftY] = Middle(3);
    EXPECT_EQ(std::make_tuple(leftX, leftY), std::make_tuple(851 + 21, 50 + 21));
    EXPECT_EQ(inventory->SlotAt(leftX, leftY)->key, 4);
    auto [rightX, rightY] = Middle(5);
    EXPECT_EQ(inventory->SlotAt(rightX, rightY)->key, 5);
    // The third cell of the collapsed row answers key 6 while index 5 answers key 5. The row is
    // therefore packed from the slots still shown, not the expanded middle row moved up.
    EXPECT_EQ(inventory->SlotAt(851 + 2 * 45 + 21, 71)->key, 6);
}

TEST_F(InventoryTest, SlotsShowTheStoresThingsAsTheyChange) {
    Thing sword;
    sword.SetId(Sword);
    equipment.SetSlot(4, sword);
    std::optional<ItemSlotInfo> found = inventory->FindSlot(4);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->itemId, Sword);
    // Pointers are compared: the slot hands out the store's own Thing, not the local sword.
    EXPECT_EQ(found->item, equipment.GetSlot(4));
    EXPECT_FALSE(inventory->FindSlot(10)) << "slot 10 has no cell";
    // Minimised, nothing is found.
    inventory->ToggleMinimized();
    EXPECT_FALSE(inventory->FindSlot(4));
    auto [x, y] = Middle(3);
    // Middle still gives a point because the slot object lives on; it is the lookup that refuses
    // while minimised.
    EXPECT_FALSE(inventory->SlotAt(x, y));
}

// The server sends both figures as u64: one past the signed range reads as the number it is.
TEST_F(InventoryTest, GoldPastTheSignedRangeShowsWhole) {
    // The first figure is the total and the second what is carried. The bank line is their
    // difference, here 1, which comes out right only if both stay unsigned.
    player.SetGold(UINT64_MAX, UINT64_MAX - 1);
    inventory->SetGoldMode(0);
    inventory->InternalUpdate();
    EXPECT_EQ(inventory->GetGoldText()->text, "$$$");
    EXPECT_EQ(inventory->GetGoldText()->GetTooltipText(),
              "Bank: 1 gold\nInventory: 18 446 744 073 709 551 614 gold\nClick to toggle.");
}

TEST_F(InventoryTest, TheGoldCounterCyclesItsThreeModes) {
    player.SetGold(1500000, 250000);
    struct Step {
        int mode;
        std::string text;
        std::string tooltip;
    };
    // The bank is the total less the carried gold: 1 500 000 - 250 000 = 1 250 000.
    const std::string amounts = "Bank: 1 250 000 gold\nInventory: 250 000 gold\nClick to toggle.";
    const Step steps[] = {
        {0, "1.5m", amounts},
        {1, "250k", amounts},
        {2, "", "Click to toggle."},
        {0, "1.5m", amounts},
    };
    // The last step goes back to mode 0 after the empty mode 2, so the text and the amounts in the
    // tooltip have to return.
    for (const Step& step : steps) {
        inventory->SetGoldMode(step.mode);
        inventory->InternalUpdate();
        EXPECT_EQ(inventory->GetGoldText()->text, step.text) << step.mode;
        EXPECT_EQ(inventory->GetGoldText()->GetTooltipText(), step.tooltip) << step.mode;
    }
    // A mode outside the three becomes the total, with no update in between.
    inventory->SetGoldMode(7);
    EXPECT_EQ(inventory->GetGoldMode(), Inventory::GoldTotal);
}

// The theme's colours reach the text when it is attached and whenever the theme changes; the
// counter stays white.
TEST_F(InventoryTest, TheGoldCounterIsWhiteWhateverTheTheme) {
    GUIStyle style = test.gui.root->GetStyle();
    // The first pass keeps the theme's own text colour and the second sets a grey. The counter is
    // read after an update and a frame, so a colour set in either step would show.
    for (uint32_t themeText : {style.textColor, 0xffc8c8c8u}) {
        style.textColor = themeText;
        test.gui.root->SetStyleRecursive(style);
        inventory->InternalUpdate();
        test.gui.Draw();
        EXPECT_EQ(inventory->GetGoldText()->textColor, 0xffffffffu) << std::hex << themeText;
    }
}

TEST_F(InventoryTest, ConditionIconsAreDrawnInIdOrderWithTheirTexts) {
    inventory->ClearConditions();
    // Added with the higher id first, so the order on screen can't come from the order of adding.
    for (int id : {14409, 14268})
        inventory->AddCondition(id);
    EXPECT_TRUE(inventory->HasCondition(14409));
    EXPECT_FALSE(inventory->HasCondition(14427));
    test.gui.Draw();
    // The blessing (14268) first, at x + 18; the combat mark 17 to its right.
    int owner = Dialog().serial;
    // Looks the area up anew at each call, since drawing and minimising change the map. Areas are
    // keyed by the dialog's serial and a number that runs from 300, one for each icon.
    auto area = [&](int key) { return test.gui.tooltipAreas.find({owner, key}); };
    ASSERT_NE(area(300), test.gui.tooltipAreas.end());
    ASSERT_NE(area(301), test.gui.tooltipAreas.end());
    EXPECT_EQ(area(302), test.gui.tooltipAreas.end());
    EXPECT_EQ(std::make_tuple(area(300)->second.x, area(300)->second.y), std::make_tuple(835.0f + 18, 27.0f));
    EXPECT_EQ(area(301)->second.x, 835.0f + 18 + 17);
    EXPECT_EQ(area(300)->second.lines.front(), "Blessed, no item drop at next death.");
    EXPECT_EQ(area(301)->second.lines.front(), "Recently in combat, logout disabled.");
    // Minimised, the icons and their tooltips go.
    inventory->ToggleMinimized();
    // No frame is drawn in between: minimising itself takes the areas away.
    EXPECT_EQ(area(300), test.gui.tooltipAreas.end());
}

TEST_F(InventoryTest, ReplacingTheConditionsLeavesExactlyTheGivenOnes) {
    struct Case {
        const char* name;
        std::vector<int> before;
        std::vector<int> ids;
        std::set<int> after;
    };
    // The case "as many, another one" has two distinct ids before and after, so comparing counts
    // alone would miss that 14410 gave way to 14411.
    const Case cases[] = {
        {"the same set in another order", {14409, 14410}, {14410, 14409}, {14409, 14410}},
        {"a repeat counts once", {14409, 14410}, {14409, 14410, 14410}, {14409, 14410}},
        {"one goes", {14409, 14410}, {14409}, {14409}},
        {"one comes", {14409}, {14409, 14411}, {14409, 14411}},
        {"as many, another one", {14409, 14410}, {14409, 14409, 14411}, {14409, 14411}},
        {"all go", {14409, 14410}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inventory->ClearConditions();
        for (int id : c.before)
            inventory->AddCondition(id);
        inventory->ReplaceConditions(c.ids);
        EXPECT_EQ(inventory->conditions, c.after);
    }
}

TEST_F(InventoryTest, TheProtectionAreaIconFollowsTheMapNotTheServersList) {
    bool inside = true;
    // The hook is asked when a frame is drawn, so changing the local flag is enough to move the
    // player in or out.
    inventory->inProtectionArea = [&] { return inside; };
    inventory->ClearConditions();
    inventory->AddCondition(14409);
    test.gui.Draw();
    EXPECT_TRUE(inventory->HasCondition(Inventory::ProtectionAreaCondition));
    int owner = Dialog().serial;
    // Key 300 is the first icon, so this one comes ahead of 14409.
    auto area = test.gui.tooltipAreas.find({owner, 300});
    ASSERT_NE(area, test.gui.tooltipAreas.end());
    EXPECT_EQ(area->second.lines.front(), "Inside a protection area, safe from all attacks.");

    inside = false;
    // Added by hand as a server list would add it; the next frame takes it out again because the
    // hook says outside, and leaves 14409 alone.
    inventory->AddCondition(Inventory::ProtectionAreaCondition);
    test.gui.Draw();
    EXPECT_FALSE(inventory->HasCondition(Inventory::ProtectionAreaCondition));
    EXPECT_TRUE(inventory->HasCondition(14409));
}

} // namespace
