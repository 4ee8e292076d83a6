// The action bar: its placement at every size, the cooldown shading over time, switching bars,
// moving and resizing, item drops, the slot menu, target names and tooltips, and its drawing.
#include "panels/Actionbox.h"

#include "GuiTestWindow.h"
#include "IsolatedConfig.h"
#include "RecordingTheme.h"
#include "ScopedItemTypes.h"
#include "SoftwareWindow.h"
#include "gui/ClassicTheme.h"
#include "gui/GUIButton.h"
#include "gui/GUIMenu.h"
#include "gui/ModernTheme.h"
#include "panels/ActionboxHost.h"
#include "protocol/ActionRecord.h"
#include "settings/KeybindTable.h"
#include "settings/Keybinds.h"
#include "settings/Options.h"
#include "stores/HotkeyStore.h"
#include "stores/InterfaceHintStore.h"
#include "stores/PlayerStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

namespace {

using namespace ActionboxLayout;

// Measure works out the counts and offsets and PlaceSlots turns them into coordinates, so each
// case runs through both. The visible slots are groups times rows times 12. A thickness of 79
// still gives one row and 80 gives two. A bar that is not expanded stops at 24 slots: 2000 long it
// shows 2 groups where the expanded one shows 4, and 1000 long with two rows it shows 1 group
// instead of 2.
TEST(ActionboxLayoutTest, GroupsRowsAndVisibleSlotsFollowTheBarsLengthAndSize) {
    struct Case {
        int length;
        int size;
        bool expanded;
        int groups;
        int rows;
        int visible;
        int slotStart;
        int crossOffset;
        // The first slot of the second row; -1 with one row.
        int secondRow;
    };
    // The slot starts fit 16 plus half of what groups of 480 pixels leave over: 1000 long with 2
    // groups gives 16 + (1000 - 960) / 2 = 36. At 400 long the one group does not fit and 16 +
    // (400 - 480) / 2 = -24 puts the first slot before the bar's own start. The cross offsets
    // centre 34 pixels for one row, (79 - 34) / 2 = 22 rounded down, and 74 pixels for two rows,
    // (80 - 74) / 2 = 3.
    const Case cases[] = {
        {1000, 79, false, 2, 1, 24, 36, 22, -1},  {1000, 79, true, 2, 1, 24, 36, 22, -1},
        {2000, 51, true, 4, 1, 48, 56, 8, -1},    {2000, 51, false, 2, 1, 24, 536, 8, -1},
        {400, 51, false, 1, 1, 12, -24, 8, -1},   {1000, 80, true, 2, 2, 48, 36, 3, 24},
        {1000, 80, false, 1, 2, 24, 276, 3, 12},  {900, 96, true, 1, 2, 24, 226, 11, 12},
        {1500, 60, true, 3, 1, 36, 46, 13, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " long, " + std::to_string(c.size) + (c.expanded ? " expanded" : ""));
        Geometry g = Measure(c.length, c.size, c.size, c.expanded);
        EXPECT_EQ(g.groups, c.groups);
        EXPECT_EQ(g.rows, c.rows);
        EXPECT_EQ(g.visibleCount, c.visible);
        EXPECT_EQ(g.slotStart, c.slotStart);
        // The buttons go 22 pixels before the first slot but are held at the bar's start: a slot
        // start of 36 gives 14, and one of -24 gives 0 rather than -46.
        EXPECT_EQ(g.buttonOffset, std::max(c.slotStart - 22, 0));
        EXPECT_EQ(g.crossOffset, c.crossOffset);

        std::array<ActionSlot, SlotCount> slots{};
        // Marks the last slot before placing, so that the check at the end of the loop can tell an
        // untouched slot from one that was given a position.
        slots[47].x = 7;
        PlaceSlots(slots, g, true, 100, 500, c.size);
        // On a horizontal bar the slot start runs along x and the cross offset along y; an upright
        // bar swaps the two.
        int startX = 100 + c.slotStart;
        int startY = 500 + c.crossOffset;
        EXPECT_EQ(slots[0].x, startX);
        EXPECT_EQ(slots[0].y, startY);
        EXPECT_EQ(slots[1].x, startX + SlotPitch);
        for (int i = 0; i < SlotCount; ++i)
            EXPECT_EQ(slots[i].visible, i < c.visible) << i;
        // The second row begins after all groups of the first, at slot 24 with two groups and slot
        // 12 with one, directly below slot 0. The slot before it must still be in the first row.
        if (c.secondRow > 0) {
            EXPECT_EQ(slots[c.secondRow].x, startX);
            EXPECT_EQ(slots[c.secondRow].y, startY + SlotPitch);
            EXPECT_EQ(slots[c.secondRow - 1].y, startY);
        } else {
            // With one row the last visible slot lies a whole number of pitches from the first, so
            // no extra gap may appear between groups.
            EXPECT_EQ(slots[c.visible - 1].x, startX + (c.visible - 1) * SlotPitch);
        }
        if (c.visible < SlotCount)
            EXPECT_EQ(slots[47].x, 7) << "a hidden slot keeps its place";
    }
}

TEST(ActionboxLayoutTest, AnUprightBarStacksItsSlotsDownward) {
    // The same measurements as the 1000 by 80 expanded case above: slot start 36, cross offset 3,
    // two columns of 24. Only the false passed to PlaceSlots turns them, so 36 now appears in y
    // and 3 in x.
    Geometry g = Measure(1000, 80, 80, true);
    std::array<ActionSlot, SlotCount> slots{};
    PlaceSlots(slots, g, false, 0, 0, 80);
    EXPECT_EQ(slots[0].x, 3);
    EXPECT_EQ(slots[0].y, 36);
    EXPECT_EQ(slots[23].y, 36 + 23 * SlotPitch);
    EXPECT_EQ(slots[24].x, 3 + SlotPitch) << "the second column";
    EXPECT_EQ(slots[24].y, 36);
}

// FitSide runs first and Place works on its result. With a left column the bar is always
// horizontal, so Left and Right become Top; without one it is always upright, so Top and Bottom
// become Left.
TEST(ActionboxLayoutTest, TheBarTakesItsEdgeAndTurnsWithTheLeftColumn) {
    struct Case {
        const char* name;
        int side;
        int leftColumn;
        int fitted;
        Rect rect;
    };
    // A 1280 by 720 window, a 200 pixel right column, 138 pixels of chat, 60 pixel slots.
    const Case cases[] = {
        {"left with a left column goes to the top", Left, 165, Top, {165, 0, 915, 60}},
        {"right with a left column goes to the top", Right, 165, Top, {165, 0, 915, 60}},
        {"bottom", Bottom, 165, Bottom, {165, 522, 915, 60}},
        {"bottom without a left column goes left", Bottom, 0, Left, {0, 0, 60, 582}},
        {"top without a left column goes left", Top, 0, Left, {0, 0, 60, 582}},
        {"right", Right, 0, Right, {1020, 0, 60, 582}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int side = FitSide(c.side, c.leftColumn);
        EXPECT_EQ(side, c.fitted);
        // A horizontal bar spans what the columns leave, 1280 - 165 - 200 = 915, and at the bottom
        // it sits above the chat at 720 - 138 - 60 = 522. An upright one is 720 - 138 = 582 high,
        // and on the right it starts at 1280 - 200 - 60 = 1020.
        Rect rect = Place(side, 60, Screen{1280, 720, c.leftColumn, 200, 138}, Rect{});
        EXPECT_EQ(rect.x, c.rect.x);
        EXPECT_EQ(rect.y, c.rect.y);
        EXPECT_EQ(rect.width, c.rect.width);
        EXPECT_EQ(rect.height, c.rect.height);
    }
    // The two columns leave 300 - 200 - 200 = -100 pixels here, so the lower limit has to step in
    // before the width turns negative.
    EXPECT_EQ(Place(Top, 51, Screen{300, 700, 200, 200, 0}, Rect{}).width, 5) << "never narrower than 5";
    // The last argument is the rectangle the bar has now, and it comes back unchanged for a side
    // outside the four known ones.
    EXPECT_EQ(Place(7, 51, Screen{300, 700, 0, 0, 0}, Rect{1, 2, 3, 4}).height, 4) << "an unknown side stays";
}

// All cases share one set of cooldowns and differ only in the slot and the moment asked about, so
// LookOf must give its answer from its arguments alone, without regard to the order of the calls.
TEST(ActionCooldownsTest, SlotsAreShadedWhileTheirCooldownsRun) {
    constexpr int32_t Spell = 1431;
    constexpr int32_t Potion = 266;
    // A start just below the 32-bit tick's wrap: elapsed times still count up across it.
    constexpr int32_t Start = -500;
    struct Case {
        const char* name;
        int32_t type;
        int32_t id;
        int32_t ticks;
        CooldownMoment moment;
        CooldownLook look;
    };
    // The spell gets its own 3 seconds and a group of 10, so the group outlasts it. The potion has
    // 2 seconds of its own, and the entry under PotionId has 4, which tells the two apart when a
    // potion falls back on the shared one.
    ActionCooldowns cooldowns;
    cooldowns.SetCooldown(Spell, 3, Start, 0);
    cooldowns.SetGroupCooldown(Spell, 10, Start);
    cooldowns.SetCooldown(Potion, 2, Start, 0);
    cooldowns.SetCooldown(ActionCooldowns::PotionId, 4, Start, 0);
    auto at = [](int32_t ticks) {
        CooldownMoment moment;
        moment.ticks = ticks;
        moment.clockNow = 1000000;
        return moment;
    };
    // The order is icon colour, group shade, rising bar, its colour, seconds left. A -1 for the
    // seconds means that no number is shown.
    auto look = [](uint32_t icon, int shade, int rise, uint32_t riseColour, int seconds) {
        return CooldownLook{icon, shade, rise, riseColour, seconds};
    };
    CooldownMoment quiet = at(Start + 1200);
    quiet.animations = false;
    CooldownMoment potion = at(Start + 1000);
    potion.potion = true;
    CooldownMoment poor = at(Start + 20000);
    poor.affordable = false;
    // Seconds round up: 1200 ms into 3 seconds leaves 1.8, shown as 2, and the last millisecond
    // still shows 1. The group shade is 32 rows times the share left, also rounded up: 32 * 8800 /
    // 10000 = 28.16 gives 29. The rising bar rounds down instead: 1.5 seconds left at 33 pixels
    // each is 49.5 and gives 49.
    const Case cases[] = {
        {"a spell as it starts", 0, Spell, Start, at(Start), look(CooldownLook::Cooling, 32, 0, 0, 3)},
        {"a spell across the wrap", 0, Spell, 700, at(700), look(CooldownLook::Cooling, 29, 0, 0, 2)},
        {"a spell at its last second", 0, Spell, Start + 2999, at(Start + 2999), look(CooldownLook::Cooling, 23, 0, 0, 1)},
        {"the group runs on", 0, Spell, Start + 5000, at(Start + 5000), look(CooldownLook::Plain, 16, 0, 0, -1)},
        {"everything over", 0, Spell, Start + 10000, at(Start + 10000), look(CooldownLook::Plain, 0, 0, 0, -1)},
        {"over and unaffordable", 0, Spell, Start + 20000, poor, look(CooldownLook::Unaffordable, 0, 0, 0, -1)},
        {"an item rises 33 pixels a second left", 1, Potion, Start + 500, at(Start + 500),
         look(CooldownLook::Plain, 0, 49, 0xc8000000, -1)},
        {"an item without animations", 1, Potion, Start + 1200, quiet, look(CooldownLook::Plain, 0, 0, 0, -1)},
        {"a potion without its own entry takes id 2's", 1, 267, Start + 1000, potion,
         look(CooldownLook::Plain, 0, 99, 0xc8000000, -1)},
        {"an item without a cooldown", 1, 267, Start + 1000, at(Start + 1000), look(CooldownLook::Plain, 0, 0, 0, -1)},
        {"a special action counts seconds", 2, Potion, Start + 100, at(Start + 100), look(CooldownLook::Plain, 0, 0, 0, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The slot is made by hand, with no bar or store behind it, since LookOf needs just its
        // type and id.
        ActionSlot slot;
        slot.type = c.type;
        slot.id = c.id;
        CooldownLook got = LookOf(slot, cooldowns, c.moment);
        EXPECT_EQ(got.iconColour, c.look.iconColour);
        EXPECT_EQ(got.groupShade, c.look.groupShade);
        EXPECT_EQ(got.riseBar, c.look.riseBar);
        // The colour counts only where a bar is raised, so it is not compared for the cases that
        // expect none.
        if (c.look.riseBar > 0)
            EXPECT_EQ(got.riseColour, c.look.riseColour);
        EXPECT_EQ(got.secondsLeft, c.look.secondsLeft);
    }
}

TEST(ActionCooldownsTest, TheGlobalCooldownRaisesABarOverSpellsOnly) {
    ActionCooldowns cooldowns;
    // Id 0 stands for the global cooldown. It is not kept among the spells but as an end time on
    // the clock passed last: 5000 + 2 * 1000 = 7000. That is why the moments below set clockNow
    // and not ticks.
    cooldowns.SetCooldown(0, 2, 0, 5000);
    EXPECT_EQ(cooldowns.globalEnd, 7000u);
    EXPECT_TRUE(cooldowns.spells.empty());
    CooldownMoment moment;
    moment.clockNow = 5000;
    ActionSlot spell;
    spell.id = 9;
    // The same 33 pixels a second as for items: 2 seconds left give 66, and at 6500 the remaining
    // half second gives 16.5, cut to 16.
    EXPECT_EQ(LookOf(spell, cooldowns, moment).riseBar, 66);
    moment.clockNow = 6500;
    EXPECT_EQ(LookOf(spell, cooldowns, moment).riseBar, 16);
    moment.animations = false;
    EXPECT_EQ(LookOf(spell, cooldowns, moment).riseBar, 0);
    moment.animations = true;
    // The item copies the spell's id, so the slot's type alone decides that no bar is raised.
    ActionSlot item = spell;
    item.type = ActionSlot::ItemType;
    EXPECT_EQ(LookOf(item, cooldowns, moment).riseBar, 0);
    moment.clockNow = 7001;
    EXPECT_EQ(LookOf(spell, cooldowns, moment).riseBar, 0);

    cooldowns.SetGroupCooldown(4, 30, 0);
    cooldowns.SetGroupCooldown(4, 0, 0);
    EXPECT_TRUE(cooldowns.groups.empty()) << "0 seconds ends a group at once";
}

// Stands in for the game around the bar. It answers from plain fields that a test may change
// between calls, and counts or stores what the bar asks for so that the test can compare it
// afterwards.
class FakeHost : public ActionboxHost {
public:
    int LeftColumnWidth() override { return leftColumn; }
    int RightColumnWidth() override { return 0; }
    int ChatAreaHeight() override { return 138; }
    void UpdateScreenLayout() override { ++layouts; }
    bool ShowsBeginnerHints() override { return true; }
    bool HasAttackTarget() override { return false; }
    // There is no connection in these tests, so the bar's paths that would send something have to
    // cope with a null protocol.
    Protocol* GetProtocol() override { return nullptr; }
    // Null means the character does not have the action, which is how an empty or unknown spell
    // slot is told from a usable one. The pointer leads into the map and stays valid while other
    // entries are added.
    const ActionRecord* FindAction(int id) override {
        auto found = actions.find(id);
        return found == actions.end() ? nullptr : &found->second;
    }
    void LootAllBodies() override { ++loots; }
    void SetEditedSlot(int bar, int slot) override { edited = {bar, slot}; }
    void ChangeHotkey(KeybindAction* action) override { hotkey = action; }
    std::string PlayerName() override { return "Me"; }
    // The player's own name and a repeated one are in here on purpose, and the party adds a name
    // that differs only in case. The slot menu test checks what becomes of each.
    std::vector<std::string> PlayersOnMap() override { return {"bob", "Me", "Ann", "bob"}; }
    std::vector<std::string> PartyMembers() override { return {"Carl", "ann", "Ann"}; }
    void ShowServerLine(const std::string& text) override { lines.push_back(text); }

    int leftColumn = 165;
    int layouts = 0;
    int loots = 0;
    std::pair<int, int> edited{0, 0};
    KeybindAction* hotkey = nullptr;
    std::map<int, ActionRecord> actions;
    std::vector<std::string> lines;
};

// The left column of 165 keeps the bar horizontal along the bottom edge. Members are built in the
// order they are declared, so the bar comes last, after everything it is given, and is destroyed
// first.
struct ActionboxTest : ::testing::Test {
    ActionboxTest() {
        bar.SetPlacement(Bottom, 60);
        bar.UpdateLayout(138);
    }

    // The bar's button that shows this icon.
    GUIButton* Button(int icon) {
        // The bar's buttons are direct children of the root, where other controls live too, so the
        // search goes by type and icon. It returns null when no button has the icon, which the
        // tests assert against before they click.
        for (GUIControl* child : test.gui.root->children)
            if (auto* button = dynamic_cast<GUIButton*>(child); button && button->GetIcon() == icon)
                return button;
        return nullptr;
    }
    std::pair<int, int> Middle(int slot) const {
        return {static_cast<int>(bar.slots[slot].x) + 17, static_cast<int>(bar.slots[slot].y) + 17};
    }

    GuiTestWindow test{1280, 720};
    IsolatedConfig config;
    Options options;
    HotkeyStore hotkeys{options};
    InterfaceHintStore hints;
    PlayerStore player;
    FakeHost host;
    ScopedItemTypes types;
    Actionbox bar{host, test.window, hotkeys, hints, player, options};
};

TEST_F(ActionboxTest, ItLiesAlongTheBottomAndShowsTheCurrentBar) {
    EXPECT_EQ(bar.x, 165);
    // The bar's lower edge rests on the 138 pixels of chat, which puts its top at 522. With no
    // right column in the fake host it reaches the window's far edge.
    EXPECT_EQ(bar.y, 720 - 60 - 138);
    EXPECT_EQ(bar.width, 1280 - 165);
    EXPECT_TRUE(bar.Contains(165, 522));
    EXPECT_FALSE(bar.Contains(1280, 522)) << "the far edge is outside";
    EXPECT_NE(test.gui.FindControl(Actionbox::PlaceholderId), nullptr);
    // Bars are numbered from 1 and slots from 0. Bar 1 is the one shown, so only a change to it
    // may reach the bar's own copy of the slots.
    hotkeys.SetSlot(1, 5, 77, ActionSlot::ItemType, "", false);
    EXPECT_EQ(bar.slots[5].id, 77) << "the store's signal refills the slots";
    hotkeys.SetSlot(2, 5, 78, ActionSlot::ItemType, "", false);
    EXPECT_EQ(bar.slots[5].id, 77) << "another bar changed";
}

TEST_F(ActionboxTest, TheBarButtonsWrapAroundTheTenBars) {
    hotkeys.SetSlot(10, 0, 55, ActionSlot::ItemType, "", false);
    // The previous and next buttons of a horizontal bar.
    ASSERT_NE(Button(5), nullptr);
    // The handler is called directly, so the test depends on neither the button's position nor the
    // mouse. Changing the bar must also refill the slots, which the item put on bar 10 shows.
    Button(5)->onClick(0, 0);
    EXPECT_EQ(bar.GetBar(), 10) << "before bar 1 comes bar 10";
    EXPECT_EQ(bar.slots[0].id, 55);
    ASSERT_NE(Button(6), nullptr);
    Button(6)->onClick(0, 0);
    EXPECT_EQ(bar.GetBar(), 1) << "after bar 10 comes bar 1";
    EXPECT_EQ(bar.slots[0].id, 0);
    // A number set directly is held to the last bar, unlike the buttons, which wrap.
    bar.SetBar(40);
    EXPECT_EQ(bar.GetBar(), 10);
}

TEST_F(ActionboxTest, DraggingTheInnerEdgeResizesWithinItsLimitsUnlessLocked) {
    // The grip is a thin strip along the edge facing the middle of the window, the upper one for a
    // bar at the bottom. Two pixels in is on it and twelve is not.
    int edgeY = static_cast<int>(bar.y) + 2;
    ASSERT_TRUE(bar.OnResizeGrip(400, edgeY));
    EXPECT_FALSE(bar.OnResizeGrip(400, edgeY + 10));
    bar.OnMouseDown(400, edgeY);
    EXPECT_TRUE(bar.resizing);
    // Pulling up by 200 from a thickness of 60 asks for about 260, and going down to 700 passes
    // the bar's far side at 582. Both are held to the limits, and each change has the host lay out
    // the screen once.
    bar.OnMouseMove(400, edgeY - 200, true);
    EXPECT_EQ(bar.GetSlotSize(), 96) << "no thicker than 96";
    bar.OnMouseMove(400, 700, true);
    EXPECT_EQ(bar.GetSlotSize(), 51) << "no thinner than 51";
    EXPECT_EQ(host.layouts, 2);
    bar.OnMouseUp(400, 700);
    EXPECT_FALSE(bar.resizing);

    hotkeys.ToggleLocked();
    EXPECT_FALSE(bar.OnResizeGrip(400, edgeY));
    bar.OnMouseDown(400, edgeY);
    bar.OnMouseDown(700, edgeY + 20);
    EXPECT_FALSE(bar.resizing);
    EXPECT_FALSE(bar.moving);
}

TEST_F(ActionboxTest, MovingFollowsTheCursorToTheNearerEdge) {
    // Thirty pixels in is past the grip, so the press takes hold of the bar itself and starts a
    // move instead of a resize.
    bar.OnMouseDown(700, static_cast<int>(bar.y) + 30);
    ASSERT_TRUE(bar.moving);
    bar.OnMouseMove(700, 100, true);
    EXPECT_EQ(bar.GetSide(), Top);
    // Without a left column the bar can only stand upright, so the next move has to choose between
    // the left and right edges. At x 900 the right one is nearer, 380 pixels away against 900.
    host.leftColumn = 0;
    bar.OnMouseMove(900, 100, true);
    EXPECT_EQ(bar.GetSide(), Right);
    EXPECT_EQ(host.layouts, 2);
}

TEST_F(ActionboxTest, AClickUsesTheSlotButNotTheReleaseThatDroppedAnItem) {
    // Looting is used throughout because the fake host counts it, so every use of the slot shows
    // up as one more in loots.
    hotkeys.SetSlot(1, 2, HotkeyStore::ServerSpecialActionId, ActionSlot::LootAllType, "", false);
    auto [x, y] = Middle(2);
    bar.OnMouseDown(x, y);
    bar.OnMouseUp(x, y);
    EXPECT_EQ(host.loots, 1);
    bar.OnMouseUp(x, y);
    EXPECT_EQ(host.loots, 1) << "a release the bar saw no press for";
    // The release alone is not enough: the press has to have been on the bar as well, or letting
    // go of something dragged from elsewhere would use the slot.
    bar.OnMouseDown(1, 1);
    bar.OnMouseUp(x, y);
    EXPECT_EQ(host.loots, 1) << "a press off the bar";

    // No item type 3031 exists yet, so the bar must tell the player and leave the slot as it was.
    // The same call succeeds once the type has been added.
    bar.AssignItem(x, y, 3031);
    EXPECT_EQ(host.lines, std::vector<std::string>{Actionbox::NotUsableText}) << "an unknown item";
    EXPECT_EQ(bar.slots[2].type, ActionSlot::LootAllType);
    types.Add(3031).name = "a health potion";
    bar.AssignItem(x, y, 3031);
    EXPECT_EQ((*hotkeys.GetBar(1))[2], (HotkeyEntry{3031, ActionSlot::ItemType, "", false}));
    bar.OnMouseUp(x, y);
    EXPECT_EQ(host.loots, 1) << "the drop's release uses nothing";

    // Puts the looting action back in the bar's copy only, while the store still holds the item.
    // Clearing the guard time keeps the drop above from having a say in the release that closes
    // the menu.
    bar.slots[2].type = ActionSlot::LootAllType;
    bar.dropGuardTime = 0;
    bar.menuOpen = true;
    bar.OnMouseUp(x, y);
    EXPECT_EQ(host.loots, 1) << "the release that closes a menu uses nothing";
    EXPECT_FALSE(bar.menuOpen);
    // The key is matched to a slot by its place in SlotKeybinds, and neither a press nor a cursor
    // position is needed.
    bar.UseSlotByKey(SlotKeybinds[2]);
    EXPECT_EQ(host.loots, 2) << "its key";
    bar.UseSlotByKey(SlotKeybinds[47]);
    EXPECT_EQ(host.loots, 2) << "an empty slot";
    // Writes the action through the store this time, which still held the dropped item. Locking
    // stops moving and resizing but must leave clicks working.
    hotkeys.SetSlot(1, 2, HotkeyStore::ServerSpecialActionId, ActionSlot::LootAllType, "", false);
    hotkeys.ToggleLocked();
    bar.OnMouseDown(x, y);
    bar.OnMouseUp(x, y);
    EXPECT_EQ(host.loots, 3) << "a click on the locked bar";
}

TEST_F(ActionboxTest, TheSlotMenuOffersTheSpellsCursorAndTargets) {
    // An empty slot counts as a spell with id 0. The host knows no such action, so the menu has no
    // cursor or target rows, and the failed lookup makes the bar ask for the action list.
    auto [x, y] = Middle(0);
    bar.OnRightClick(x, y);
    ASSERT_NE(test.gui.openMenu, nullptr);
    ASSERT_EQ(test.gui.openMenu->items.size(), 2u);
    EXPECT_EQ(test.gui.openMenu->items[0].label, "Edit slot");
    EXPECT_EQ(test.gui.openMenu->items[1].label, "Change hotkey");
    EXPECT_TRUE(bar.actionListRequested) << "the empty slot looked its spell up";
    test.gui.openMenu->items[0].action(1);
    EXPECT_EQ(host.edited, (std::pair<int, int>{1, 0}));
    test.gui.openMenu->items[1].action(3);
    EXPECT_EQ(host.hotkey, SlotKeybinds[0]);

    // Once the host knows the spell, the cursor row and the list of targets can appear.
    host.actions[1418] = ActionRecord{1418, "Heal", 30, 1, 2, false, false, "", true, true};
    hotkeys.SetSlot(1, 0, 1418, ActionSlot::SpellType, "bob", false);
    // The menu lies over the slot until a click away closes it.
    auto clickAway = [this] {
        test.gui.OnMouseDown(-100, -100, 0);
        test.gui.OnMouseUp(-100, -100, 0);
    };
    clickAway();
    bar.OnRightClick(x, y);
    std::vector<std::string> labels;
    for (const GUIMenuItem& item : test.gui.openMenu->items)
        labels.push_back(item.label);
    // "Me" is left out as the player's own name, and the second "bob" and "Ann" are merged. "ann"
    // stays beside "Ann", so names are compared exactly, yet it comes before "Carl", so the order
    // ignores case.
    EXPECT_EQ(labels, (std::vector<std::string>{"Use spell cursor", "Edit slot", "Change hotkey", "", "bob", "Ann",
                                                "ann", "Carl"}));
    // Three commands, the blank row and four names make 8 rows of 20 pixels, plus 6 for the menu's
    // border.
    EXPECT_EQ(test.gui.openMenu->requestedHeight, 6 + 8 * 20);
    // Turning the cursor on keeps the target "bob". It also changes the slot, which leaves the
    // menu that is still open out of date for the next check.
    test.gui.openMenu->items[0].action(2);
    EXPECT_EQ((*hotkeys.GetBar(1))[0], (HotkeyEntry{1418, 0, "bob", true}));
    // A row of a menu offered for what the slot no longer holds changes nothing.
    test.gui.openMenu->items.back().action(999);
    EXPECT_EQ((*hotkeys.GetBar(1))[0], (HotkeyEntry{1418, 0, "bob", true}));
    // A target keeps the cursor flag the slot had when the menu opened.
    clickAway();
    bar.OnRightClick(x, y);
    test.gui.openMenu->items.back().action(999);
    EXPECT_EQ((*hotkeys.GetBar(1))[0], (HotkeyEntry{1418, 0, "Carl", true}));
}

TEST_F(ActionboxTest, TooltipsDescribeEachKindOfSlot) {
    // Key names come from a source shared by the whole program. The made-up names give the
    // keybinds readable text without a real keyboard layout, and the source is taken out again at
    // the end for the tests that follow.
    Keybinds::SetKeyNameSource([](int key) { return "K" + std::to_string(key); });
    types.Add(3031).name = "a mana potion";
    host.actions[7] = ActionRecord{7, "Blast", 0, 1, 2, true, false, "", false, true};
    host.actions[8] = ActionRecord{8, "Mend", 25, 1, 2, false, false, "", false, false};
    struct Case {
        int32_t id;
        int32_t type;
        const char* param;
        bool useCursor;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0, 0, "", false, {"Right click to set."}},
        {5, 0, "", false, {"This spell is not available on this character."}},
        {7, 0, "Ann", true, {"Blast", "Variable mana", "", "Target: Ann", "Aim spell with cursor"}},
        {8, 0, "", false, {"Mend", "25 mana"}},
        {3031, 1, "", false, {"Use a mana potion."}},
        {3032, 1, "", false, {"Use Unknown Item."}},
        {246, 2, "", false, {"Loot all open bodies."}},
        {1, 3, "", false, {"Attack nearest monster."}},
    };
    for (const Case& c : cases) {
        ActionSlot slot;
        // The index picks the keybind whose keys head the tooltip, apart from what the slot holds.
        slot.index = 3;
        slot.id = c.id;
        slot.type = c.type;
        slot.param = c.param;
        slot.useCursor = c.useCursor;
        std::vector<std::string> lines = bar.SlotTooltip(slot);
        ASSERT_FALSE(SlotKeybinds[3]->BindingsText().empty());
        // The comparison below skips the first line, which must therefore exist.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), SlotKeybinds[3]->BindingsText()) << "the slot's keys first";
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), c.lines) << c.id;
    }
    Keybinds::SetKeyNameSource(nullptr);
}

TEST_F(ActionboxTest, TheBarIsAnUnfilledFrameOverWhatLiesBeneath) {
    auto* theme = new RecordingTheme;
    test.gui.SetTheme(theme);
    bar.Draw();
    ASSERT_FALSE(theme->calls.empty());
    GUIStyle style = test.gui.root->GetStyle();
    char expected[128];
    // The third colour is the fill, and its zero is what leaves the game visible behind the bar.
    std::snprintf(expected, sizeof expected, "Frame(%d, %d, %d, %d, 0x%08x, 0x%08x, 0x00000000, 0x800, 0)",
                  static_cast<int>(bar.x), static_cast<int>(bar.y), static_cast<int>(bar.width),
                  static_cast<int>(bar.height), style.lightColor, style.darkColor);
    EXPECT_EQ(theme->calls.front(), expected) << "the bar's frame comes first, with nothing under it";
    for (const std::string& call : theme->calls)
        EXPECT_NE(call.rfind("Background", 0), 0u) << call;
}

TEST_F(ActionboxTest, ADrawnSlotShowsItsGroupShadeAndEveryShownSlotGetsATooltip) {
    hotkeys.SetSlot(1, 1, 4, ActionSlot::SpellType, "", false);
    // The shade rounds up, so out of 100 seconds it stays at its full 32 rows for the first 3.125.
    // The time that passes between this call and the drawing therefore does not change the result.
    bar.SetGroupCooldown(4, 100);
    // Drops whatever was drawn so far, so that the fills found below come from this one Draw.
    test.engine.Reset();
    bar.Draw();
    int sx = static_cast<int>(bar.slots[1].x);
    int sy = static_cast<int>(bar.slots[1].y);
    std::vector<std::string> fills = test.engine.Texts("FillRect");
    std::string shade = "FillRect(0xbe000000, " + std::to_string(sx + 1) + ", " + std::to_string(sy) + ", 32, 32, 0, false)";
    EXPECT_NE(std::find(fills.begin(), fills.end(), shade), fills.end()) << "a full shade as the group starts";
    int shown = 0;
    // The areas are keyed by owner first, and other controls may have theirs in the same map. Each
    // match adds one.
    for (const auto& [key, area] : test.gui.tooltipAreas)
        shown += key.first == Actionbox::TooltipOwner;
    // Slot 12 is the first of the second dozen, so its visibility tells which count to expect.
    // Only one slot was filled, so empty ones must have tooltips too.
    EXPECT_EQ(shown, bar.slots[12].visible ? 24 : 12);
}

// The slots' boxes on the software renderer, in both themes: edged as the bar-number plate and
// the item cells are, sunken in the classic theme.
TEST(ActionboxPixelsTest, SlotBoxesAreEdgedAsThePlateInBothThemes) {
    // Two clearly different greys, so that a sampled pixel shows which edge colour was used. They
    // carry no alpha, because the sampled pixels are compared without it; it is added where the
    // theme is set.
    constexpr uint32_t Light = 0x808080, Dark = 0x202020;
    struct Case {
        const char* theme;
        std::function<GUITheme*()> make;
        uint32_t top;
        uint32_t bottom;
    };
    const Case cases[] = {
        {"classic", [] { return new ClassicTheme; }, Dark, Light},
        {"modern", [] { return new ModernTheme; }, Light, Light},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        // Each theme gets its own window, stores and bar, so nothing drawn or cached under one can
        // show up in the other's picture.
        SoftwareWindow screen(1280, 720, {});
        ASSERT_TRUE(screen.Ready());
        screen.UseTheme(c.make(), 0xff000000 | Light, 0xff000000 | Dark);
        IsolatedConfig config;
        Options options;
        HotkeyStore hotkeys{options};
        InterfaceHintStore hints;
        PlayerStore player;
        FakeHost host;
        Actionbox bar{host, screen.window, hotkeys, hints, player, options};
        bar.SetPlacement(Bottom, 60);
        bar.UpdateLayout(138);
        std::vector<uint32_t> picture = screen.Frame([&] { bar.Draw(); });
        // The plate stands 22 pixels before the first slot, 9 in from the bar's edges.
        const int plateX = static_cast<int>(bar.slots[0].x) - 22 + 5;
        const int plateTop = static_cast<int>(bar.y) + 9;
        const int plateBottom = static_cast<int>(bar.y + bar.height) - 10;
        EXPECT_EQ(screen.At(picture, plateX, plateTop), c.top) << "the plate's upper edge";
        EXPECT_EQ(screen.At(picture, plateX, plateBottom), c.bottom) << "its lower edge";
        // The first, a middle and the last slot of the first dozen. The samples are 5 pixels in
        // from the left, clear of the corner, on the box's first and last pixel rows.
        for (int slot : {0, 5, 11}) {
            const int sx = static_cast<int>(bar.slots[slot].x);
            const int sy = static_cast<int>(bar.slots[slot].y);
            EXPECT_EQ(screen.At(picture, sx + 5, sy), c.top) << "slot " << slot << "'s upper edge";
            EXPECT_EQ(screen.At(picture, sx + 5, sy + ActionSlot::Size - 1), c.bottom) << "slot " << slot;
        }
    }
}

} // namespace
