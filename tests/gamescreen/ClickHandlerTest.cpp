// The click handling on a map in memory, sending through a protocol whose bytes the test reads:
// walking by path, looks, drops of each amount, the loot sweep's pace, right presses and menus.
#include "gamescreen/ClickHandler.h"

#include "FakeClock.h"
#include "GuiTestWindow.h"
#include "ProtocolRig.h"
#include "WorldFixture.h"
#include "gamescreen/ClickEnvironment.h"
#include "gui/GUIMenu.h"
#include "gui/KGUI.h"
#include "settings/KeybindAction.h"
#include "world/OutfitLooks.h"

#include <gtest/gtest.h>

#include <set>

using namespace ClickRules;

namespace {

// Screen points of the default view: 32-pixel squares from (4, 4), the own creature in column
// 13, row 7.
int ScreenX(int squareX) {
    // Adding 16 aims at the middle of a 32-pixel square. With the start square at x 100,
    // ScreenX(103) is 4 + 16 * 32 + 16 = 532.
    return 4 + (13 + squareX - WorldFixture::Start.x) * 32 + 16;
}
int ScreenY(int squareY) {
    return 4 + (7 + squareY - WorldFixture::Start.y) * 32 + 16;
}

// A screen point right of the view that stands for container 0's first slot.
constexpr int SlotPointX = 950;
// WindowPositionAt() compares both coordinates exactly, so a pointer even one pixel off this point
// counts as over no window place.
constexpr int SlotPointY = 100;
// For a container place, y carries the container's number and z the slot counted from 1, so the
// first slot has z 1, not 0.
constexpr Position FirstSlot{ContainerX, 0, 1};

// Plays the surroundings of the click handler. Questions are answered from the public fields,
// which a test sets before it moves the mouse, and effects such as status texts, "Move Items"
// requests and loot counts are recorded in other fields for the test to compare.
class TestEnvironment : public ClickEnvironment {
public:
    Protocol* GetProtocol() override { return protocol; }
    KGUI* GetGUI() override { return &gui; }
    // Only the left Ctrl key counts here, so a test that wants Ctrl held must put KeyLeftCtrl into
    // the set.
    bool IsCtrlHeld() override { return keys.count(KeyLeftCtrl) != 0; }
    bool IsShiftHeld() override { return keys.count(KeyLeftShift) != 0; }
    bool IsSmartCursorOn() override { return smartCursor; }
    bool IsMenuOptionOn() override { return menuOption; }
    bool IsAutoFollowOn() override { return false; }
    bool HasCondition(int condition) override { return conditions.count(condition) != 0; }
    void ShowDragCursor(bool dragging) override { dragCursor = dragging; }
    void ShowStatus(const std::string& text) override { statuses.push_back(text); }
    // The point is ignored: once covered is set, the whole screen counts as covered.
    bool IsPointCovered(int, int, bool) override { return covered; }
    Position WindowPositionAt(int x, int y) override {
        return x == SlotPointX && y == SlotPointY ? FirstSlot : Position{0, 0, 0};
    }
    // Builds a new thing on each call and hands its ownership to the caller, so nothing may rely
    // on the copy outliving the call that asked for it. Another place, or a slotItem of 0, gives
    // null, which stands for an empty slot.
    std::unique_ptr<Thing> CopySlotThing(Position where) override {
        if (where != FirstSlot || slotItem == 0)
            return nullptr;
        auto thing = std::make_unique<Thing>();
        thing->SetId(slotItem);
        thing->SetCount(slotCount);
        return thing;
    }
    bool IsContainerFull(int) override { return containerFull; }
    // Returning true reports the window as opened, which leaves the handler waiting for an amount.
    // The records are never cleared, so their number grows over a whole test.
    bool OpenMoveItems(uint32_t id, int count) override {
        moveItems.push_back({static_cast<int>(id), count});
        return true;
    }
    void DropOnWindow(DropTarget, Position, int, int, uint32_t) override {}
    bool IsKnownPerson(const std::string&) override { return false; }
    bool IsPartyMember(const std::string&) override { return false; }
    void CountLoot() override { ++loots; }

    // Borrowed from the fixture's rig and null until the fixture's constructor body sets it.
    Protocol* protocol = nullptr;
    KGUI gui;
    std::set<int> keys;
    bool smartCursor = false;
    bool menuOption = false;
    std::set<int> conditions;
    bool dragCursor = false;
    std::vector<std::string> statuses;
    bool covered = false;
    bool containerFull = false;
    uint32_t slotItem = 0;
    int slotCount = 1;
    std::vector<std::pair<int, int>> moveItems;
    int loots = 0;
};

// Joins a map, a protocol rig and the test environment to one real ClickHandler. A test sets up
// tiles and keys, drives the mouse methods, and then reads the messages sent, the handler's state
// and what the environment recorded.
class ClickHandlerTest : public testing::Test, protected WorldFixture {
protected:
    static constexpr uint16_t Coins = 2000;
    static constexpr uint16_t Corpse = 2001;
    static constexpr uint32_t MonsterId = 7;

    ClickHandlerTest() {
        types.Add(Coins, ItemFlag::ClickFirst | ItemFlag::Stackable);
        types.Add(Corpse, TypeLootable | TypeContainer);
        Floor(90, 90, 110, 110);
        // Whatever this first update sends is read and dropped on the next line. Otherwise it
        // would lead the first Sent() of each test and shift the messages that are compared by
        // index.
        rig.protocol.Update();
        rig.Sent();
        environment.protocol = &rig.protocol;
    }

    // The payloads sent since the last call.
    std::vector<Bytes> Sent() { return rig.Sent(); }

    // Press and release share one point with no mouse move between them, so the handler sees both
    // ends of the click on the same square.
    void Click(int x, int y) {
        handler.OnLeftDown(x, y);
        handler.OnLeftUp(x, y);
    }

    // The move to the end point comes before the release, as with a real mouse, so the handler has
    // seen the pointer leave the pressed place while the button is down.
    void Drag(int fromX, int fromY, int toX, int toY) {
        handler.OnLeftDown(fromX, fromY);
        handler.OnMouseMove(toX, toY);
        handler.OnLeftUp(toX, toY);
    }

    // A stack of coins on a square.
    void PutCoins(Position where, int count) {
        // The count is set on whatever lies topmost afterwards, so the coins must end up on top;
        // use this on a square that holds nothing which would stay above them.
        Put(where, Coins);
        map.GetTile(where)->GetTopThing()->SetCount(count);
    }

    // A dynamic_cast of null is null, so this gives null both when no control has the menu's id
    // and when the control found is not a menu.
    const GUIMenu* OpenMenu() { return dynamic_cast<GUIMenu*>(environment.gui.FindControl(ClickHandler::MenuId)); }

    // The order of these members matters: the handler is built last and destroyed first, so the
    // environment and the rig it works through exist for its whole life. The map comes from a base
    // class and is older still.
    ProtocolRig rig;
    TestEnvironment environment;
    ClickHandler handler{map, environment};
};

// The walk message with its target fields and its step count all zero. Compared with the walk
// expected in the first test, it ends right after the count byte, because there are no steps to
// list.
const Bytes StopWalking{26, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Laid out like the attack messages further down: four bytes of creature id, low byte first, then
// a four-byte field that is 1 in an attack. Here the id field holds 1 and the second field 0.
const Bytes KeepAttackNoFollow{18, 1, 0, 0, 0, 0, 0, 0, 0, 0x17, 0x5A};

// Coordinates go out as two bytes each, low byte first, and the floor as one. Look({98, 101, 7})
// is 17, 98, 0, 101, 0, 7.
Bytes Look(Position p) {
    return {17, uint8_t(p.x), uint8_t(p.x >> 8), uint8_t(p.y), uint8_t(p.y >> 8), uint8_t(p.z)};
}

// Both places use the same five-byte form, so a container slot travels exactly like a map square.
// The count takes two bytes, low first: a count of 5 ends the message with 5, 0.
Bytes Move(Position from, Position to, int count) {
    return {14,           uint8_t(from.x), uint8_t(from.x >> 8), uint8_t(from.y), uint8_t(from.y >> 8),
            uint8_t(from.z), uint8_t(to.x), uint8_t(to.x >> 8),   uint8_t(to.y),   uint8_t(to.y >> 8),
            uint8_t(to.z), uint8_t(count), uint8_t(count >> 8)};
}

} // namespace

// With no key held, press and release on one square mean a walk. The order of the messages is part
// of the expectation: the old walk is stopped before the new one is sent. In the last message 103
// * 3 = 309 gives 0x35, 1 and 100 * 5 = 500 gives 0xF4, 1; then come 49, the step count 3 and one
// direction byte per step.
TEST_F(ClickHandlerTest, AClickOnAFarSquareStopsThenWalksThereByPath) {
    Click(ScreenX(103), ScreenY(100));
    std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], StopWalking);
    EXPECT_EQ(sent[1], KeepAttackNoFollow);
    // Target (103 x 3, 100 x 5, 7 x 7), three steps east.
    EXPECT_EQ(sent[2], (Bytes{26, 0x35, 1, 0, 0, 0xF4, 1, 0, 0, 49, 0, 3, 4, 4, 4}));
    EXPECT_EQ(handler.GetWalkTarget(), (Position{103, 100, 7}));
    EXPECT_EQ(map.walkDestination, (Position{103, 100, 7}));
    EXPECT_FALSE(environment.dragCursor);
}

// Covers two failures: a target on another floor, and a target square taken by a wall. Both go
// without a message, but a status text is expected just once, for the second call, which passes
// true.
TEST_F(ClickHandlerTest, AWalkThatCannotBeMadeSendsNothingAndClearsTheTarget) {
    handler.SetWalkTarget({101, 100, 7});
    handler.WalkTo({101, 100, 8}, false);
    EXPECT_EQ(handler.GetWalkTarget(), (Position{0, 0, 0}));
    Put({101, 100, 7}, Wall);
    // The first failure has zeroed the target, so it is set again to give the second call
    // something to clear.
    handler.SetWalkTarget({101, 100, 7});
    handler.WalkTo({101, 100, 7}, true);
    EXPECT_EQ(environment.statuses, std::vector<std::string>{ClickHandler::NoPathText});
    EXPECT_EQ(map.walkDestination, (Position{0, 0, 0}));
    EXPECT_TRUE(Sent().empty());
}

// The look is the first message, so no stop precedes it as it does for a walk. Stop(true) then
// sends two messages: an empty walk, and an attack message whose id and second field are both 0.
TEST_F(ClickHandlerTest, CtrlLooksAndEscapeStops) {
    environment.keys = {KeyLeftCtrl};
    Click(ScreenX(98), ScreenY(101));
    handler.Stop(true);
    std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], Look({98, 101, 7}));
    EXPECT_EQ(sent[1], StopWalking);
    EXPECT_EQ(sent[2], (Bytes{18, 0, 0, 0, 0, 0, 0, 0, 0, 0x17, 0x5A}));
}

// The pile keeps its 5 coins through all cases, because sending a move does not change the map in
// this test. That lets one handler run the table row by row.
TEST_F(ClickHandlerTest, DropAmountsFollowTheKeysHeldAtTheRelease) {
    constexpr Position Pile{101, 100, 7};
    PutCoins(Pile, 5);
    struct Case {
        std::set<int> keys;
        bool full;
        std::vector<Bytes> sent;
        size_t askedBefore;
    };
    // The asking case must stay last. It leaves its drag pending, which the checks after the loop
    // read, and askedBefore is compared with the total of requests so far, so rows placed after it
    // would need 1 instead of 0.
    const Case cases[] = {
        {{KeyLeftCtrl}, false, {Move(Pile, FirstSlot, 5)}, 0},
        {{KeyLeftShift}, false, {Move(Pile, FirstSlot, 1)}, 0},
        {{KeyLeftCtrl}, true, {Move(Pile, FirstSlot, 5)}, 0},
        {{}, true, {}, 0},
        {{}, false, {}, 1},
    };
    for (const Case& c : cases) {
        environment.keys = c.keys;
        environment.containerFull = c.full;
        Drag(ScreenX(Pile.x), ScreenY(Pile.y), SlotPointX, SlotPointY);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(environment.moveItems.size(), c.askedBefore);
    }
    // Exactly one text in the whole run: a full container is reported only in the row without a
    // key. With Ctrl held the move is sent even though the container is full.
    EXPECT_EQ(environment.statuses, std::vector<std::string>{ClickHandler::NoSpaceText});
    // "Move Items" keeps the drag for its confirm button.
    EXPECT_EQ(environment.moveItems.back(), (std::pair<int, int>{Coins, 5}));
    EXPECT_EQ(handler.GetPressedPosition(), Pile);
    EXPECT_EQ(handler.GetReleasePosition(), FirstSlot);
}

TEST_F(ClickHandlerTest, ASingleItemNeverAsksAndNothingUnderThePressOnlyResets) {
    PutCoins({101, 100, 7}, 1);
    Drag(ScreenX(101), ScreenY(100), SlotPointX, SlotPointY);
    EXPECT_EQ(Sent(), std::vector<Bytes>{Move({101, 100, 7}, FirstSlot, 1)});
    // This square holds nothing but floor, so the release finds no item to move. The drag must
    // still end, which shows in the pressed position going back to zeros.
    Drag(ScreenX(102), ScreenY(100), SlotPointX, SlotPointY);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(environment.moveItems.empty());
    EXPECT_EQ(handler.GetPressedPosition(), (Position{0, 0, 0}));
}

TEST_F(ClickHandlerTest, TheLootSweepTestsASquareAtMostEvery100Ms) {
    FakeClock clock;
    clock.AdvanceMilliseconds(1000);
    for (int x = 101; x <= 103; ++x) {
        Put({x, 100, 7}, Corpse);
        // The sweep needs this flag on the thing itself besides the type's lootable flag; it is
        // set on the corpse just put down, the last thing on its tile.
        map.GetTile({x, 100, 7})->GetThings().back()->detailFlags = DetailFlag::Lootable;
    }
    environment.keys = {KeyLeftShift};
    // The point (1, 1) lies outside the map view, which begins at (4, 4), so the press only marks
    // the right button as held and hits no square.
    handler.OnRightDown(1, 1);
    Sent();
    // Six moves, 50 ms apart, at 0, 50, 100, 150, 200 and 250 ms. Those at 0, 100 and 200 are due,
    // and the step % 3 pattern puts them on squares 101, 103 and 102, so three different corpses
    // are looted.
    for (int step = 0; step <= 5; ++step) {
        handler.OnMouseMove(ScreenX(101 + step % 3), ScreenY(100));
        clock.AdvanceMilliseconds(50);
    }
    EXPECT_EQ(Sent().size(), 3u);
    // Shift stays held and far more than 100 ms pass, so the released button alone must be what
    // ends the sweep.
    handler.OnRightUp(1, 1);
    clock.AdvanceMilliseconds(500);
    handler.OnMouseMove(ScreenX(101), ScreenY(100));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(environment.loots, 3);
}

// The same press gives two results: without a key the only target is attacked at once and no menu
// opens, while Ctrl lists it in a menu of one row. Choosing that row then sends a single message.
TEST_F(ClickHandlerTest, RightPressesOnAMonster) {
    AddCreature(MonsterId, {101, 100, 7}, 0x80);
    handler.OnRightDown(ScreenX(101), ScreenY(100));
    EXPECT_EQ(Sent(), std::vector<Bytes>{(Bytes{18, MonsterId, 0, 0, 0, 1, 0, 0, 0, 0x17, 0x5A})});
    EXPECT_EQ(OpenMenu(), nullptr);

    environment.keys = {KeyLeftCtrl};
    handler.OnRightDown(ScreenX(101), ScreenY(100));
    const GUIMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 1u);
    EXPECT_EQ(menu->items[0].label, "Attack c7");
    EXPECT_EQ(menu->requestedHeight, ClickHandler::MenuPadding + ClickHandler::MenuRowHeight);
    handler.OnMenuItem(menu->items[0].id);
    EXPECT_EQ(Sent().size(), 1u);

    // The next right press takes the menu down.
    environment.keys = {};
    handler.OnRightDown(ScreenX(101), ScreenY(100));
    EXPECT_EQ(OpenMenu(), nullptr);
}

// The ids lie on both sides of the signed 32-bit limit: 0x80000000 and 0xFFFFFFFF would turn
// negative as an int. A menu row therefore has to find its creature by its place in the list, not
// by an id packed into the row's number.
TEST_F(ClickHandlerTest, AttackFromTheMenuAttacksCreaturesOfEveryIdTheServerMayName) {
    environment.keys = {KeyLeftCtrl};
    int x = 101;
    for (uint32_t id : {0x7FFE7961u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        AddCreature(id, {x, 100, 7}, 0x80);
        // The corpse gives the menu an item row as well: row 0 is the creature, row 1 the
        // separator and row 2 the corpse.
        Put({x, 100, 7}, Corpse);
        handler.OnRightDown(ScreenX(x), ScreenY(100));
        const GUIMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr) << id;
        ASSERT_EQ(menu->items.size(), 3u) << id;
        EXPECT_EQ(menu->items[0].label, "Attack c" + std::to_string(id));
        handler.OnMenuItem(menu->items[0].id);
        // Bytes 1 to 4 are filled in by the loop, low byte first: 0x7FFE7961 becomes 0x61, 0x79,
        // 0xFE, 0x7F.
        Bytes attack{18, 0, 0, 0, 0, 1, 0, 0, 0, 0x17, 0x5A};
        for (int byte = 0; byte < 4; ++byte)
            attack[1 + byte] = static_cast<uint8_t>(id >> (8 * byte));
        EXPECT_EQ(Sent(), std::vector<Bytes>{attack}) << id;
        // The menu is used again after its first choice, so its rows must still be valid here. A
        // first byte other than 18 shows that the item row was not taken for an attack.
        handler.OnMenuItem(menu->items[2].id);
        std::vector<Bytes> used = Sent();
        ASSERT_EQ(used.size(), 1u) << id;
        EXPECT_NE(used[0][0], 18) << id;
        ++x;
    }
}

// Item type ids share their numbers with the ids of the player rows (friend, foe, party and
// trade invites); a chosen item row still uses its item.
TEST_F(ClickHandlerTest, AnItemRowUsesItsItemWhateverItsTypeId) {
    environment.keys = {KeyLeftCtrl};
    int x = 101;
    for (uint16_t id : {RowAddFriend, RowAddFoe, RowInviteParty, RowInviteTrade}) {
        // Even ids become usable types and odd ones containers, so the label check below can tell
        // which of "Use " and "Open" to expect from the id alone.
        types.Add(id, id % 2 == 0 ? TypeUsable : TypeContainer);
        Position where{x, 100, 7};
        Put(where, id);
        handler.OnRightDown(ScreenX(x), ScreenY(100));
        auto* menu = dynamic_cast<GUIMenu*>(environment.gui.FindControl(ClickHandler::MenuId));
        ASSERT_NE(menu, nullptr) << id;
        ASSERT_EQ(menu->items.size(), 1u) << id;
        EXPECT_EQ(menu->items[0].label.substr(0, 4), id % 2 == 0 ? "Use " : "Open") << id;
        // The release goes through the menu's own handling of a point, 10 pixels inside its
        // corner, instead of calling OnMenuItem() directly. This also covers how the menu passes
        // on the chosen row's id.
        menu->OnReleaseInternal(menu->x + 10, menu->y + 10);
        Bytes use{15, uint8_t(where.x), uint8_t(where.x >> 8), uint8_t(where.y), uint8_t(where.y >> 8),
                  uint8_t(where.z), 0, uint8_t(id), 0, 0, 0};
        EXPECT_EQ(Sent(), std::vector<Bytes>{use}) << id;
        ++x;
    }
}

TEST_F(ClickHandlerTest, MenuCreaturesShowTheirOutfitsUntilTheMenuIsCleared) {
    GuiTestWindow pictures;
    pictures.LoadSprites({SolidImage(32, 32, 0xff0000ff)});
    // The looks object is shared by the whole program, while the window lives only in this test.
    // It is therefore set back to null at the end, before the window is destroyed.
    OutfitLooks::GetInstance()->SetWindow(&pictures.window);
    Outfit drawn;
    drawn.look = 1;
    AddCreature(MonsterId, {101, 100, 7}, 0x80)->SetOutfit(drawn);
    Put({101, 100, 7}, Corpse);
    environment.keys = {KeyLeftCtrl};
    handler.OnRightDown(ScreenX(101), ScreenY(100));
    const GUIMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 3u); // the creature, the separator, the corpse
    ASSERT_EQ(handler.GetMenuTextures().size(), 1u);
    // The row only points at the picture and the handler's list owns it, so the menu and the
    // textures have to go together, as ClearMenu() does below.
    EXPECT_EQ(menu->items[0].icon, handler.GetMenuTextures()[0].get());
    EXPECT_EQ(menu->items[1].icon, nullptr);

    handler.ClearMenu();
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_TRUE(handler.GetMenuTextures().empty());
    OutfitLooks::GetInstance()->SetWindow(nullptr);
}

// The first call sends the single byte 50 instead of an attack. Once the fight condition is set,
// the same call sends an ordinary attack message carrying the own id.
TEST_F(ClickHandlerTest, AttackingTheOwnCreatureAsksForTheOutfitWindowUnlessInDanger) {
    handler.AttackCreature(OwnId);
    environment.conditions = {ConditionInFight};
    handler.AttackCreature(OwnId);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{50}, {18, OwnId, 0, 0, 0, 1, 0, 0, 0, 0x17, 0x5A}}));
}

// The left click includes its release: with the press refused, the release must find nothing to
// act on either.
TEST_F(ClickHandlerTest, ACoveredPointTakesNoPress) {
    environment.covered = true;
    Click(ScreenX(103), ScreenY(100));
    handler.OnRightDown(ScreenX(103), ScreenY(100));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(OpenMenu(), nullptr);
}

// Begin() is called directly with pointer positions, standing for the frames of a drag. On the
// pressed square it leaves the sprite at 0; on another square it takes the sprite, the count and
// the place of origin.
TEST_F(ClickHandlerTest, TheDragPictureAppearsOnceThePointerLeavesThePressedPlace) {
    constexpr Position Pile{101, 100, 7};
    PutCoins(Pile, 25);
    MapDrag& drag = handler.GetDrag();
    handler.OnLeftDown(ScreenX(Pile.x), ScreenY(Pile.y));
    drag.Begin(ScreenX(Pile.x), ScreenY(Pile.y));
    EXPECT_EQ(drag.GetSprite(), 0);
    drag.Begin(ScreenX(103), ScreenY(100));
    EXPECT_EQ(drag.GetSprite(), Thing::GetSpriteIndex(Coins, 25, nullptr));
    EXPECT_EQ(drag.GetCount(), 25);
    EXPECT_EQ(drag.GetOrigin(), Pile);
    // Ctrl makes the release move the whole stack without asking. With no key the drag would stay
    // pending for its confirm button, and the check that the picture is gone could not hold.
    environment.keys = {KeyLeftCtrl};
    handler.OnLeftUp(ScreenX(103), ScreenY(100));
    drag.Begin(ScreenX(103), ScreenY(100));
    EXPECT_EQ(drag.GetSprite(), 0);
    environment.keys = {};

    // Nothing on the pressed square: no picture.
    handler.OnLeftDown(ScreenX(105), ScreenY(100));
    drag.Begin(ScreenX(106), ScreenY(100));
    EXPECT_EQ(drag.GetSprite(), 0);
    handler.ResetDrag();

    // From a container slot the picture stays after the slot's copy is gone.
    environment.slotItem = Coins;
    environment.slotCount = 3;
    handler.OnLeftDown(SlotPointX, SlotPointY);
    drag.Begin(ScreenX(103), ScreenY(100));
    EXPECT_EQ(drag.GetSprite(), Thing::GetSpriteIndex(Coins, 3, nullptr));
    EXPECT_EQ(drag.GetOrigin(), FirstSlot);
}

// The flag given to DrawDrag() decides only whether something is drawn. The drag itself moves on
// in both calls, so the picture already exists when the option is on.
TEST_F(ClickHandlerTest, TheDragPictureShowsOnlyWithTheHoverCursorOption) {
    constexpr Position At{102, 100, 7};
    AddCreature(MonsterId, At, 0x80);
    handler.OnLeftDown(ScreenX(At.x), ScreenY(At.y));
    GuiTestWindow screen;
    screen.engine.Reset();
    handler.DrawDrag(ScreenX(104), ScreenY(100), *screen.window.GetGraphics(), false);
    EXPECT_NE(handler.GetDrag().GetCreaturePicture(), nullptr) << "the drag still follows the pointer";
    EXPECT_TRUE(screen.engine.Texts().empty());
    handler.DrawDrag(ScreenX(104), ScreenY(100), *screen.window.GetGraphics(), true);
    EXPECT_FALSE(screen.engine.Texts().empty());
}

// The picture copies the outfit but has its own name and a fixed direction of 1, though the real
// creature has 3. The sprite stays 0, because a drag shows either an item or a creature.
TEST_F(ClickHandlerTest, ADraggedCreatureIsDrawnThroughAPrivateCopyFacingSouth) {
    constexpr Position At{102, 100, 7};
    Outfit look;
    look.look = 5;
    Creature* monster = AddCreature(MonsterId, At, 0x80);
    monster->SetOutfit(look);
    monster->SetDirection(3);
    MapDrag& drag = handler.GetDrag();
    handler.OnLeftDown(ScreenX(At.x), ScreenY(At.y));
    drag.Begin(ScreenX(104), ScreenY(100));
    const Creature* picture = drag.GetCreaturePicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture, monster);
    EXPECT_EQ(picture->GetName(), MapDrag::CreaturePictureName);
    EXPECT_EQ(picture->GetOutfit(), look);
    EXPECT_EQ(picture->GetDirection(), 1);
    EXPECT_EQ(drag.GetSprite(), 0);
    EXPECT_EQ(drag.GetOrigin(), At);
    // Later frames of the same drag keep the picture.
    drag.Begin(ScreenX(105), ScreenY(100));
    // The same pointer must come back: the copy is made once per drag and not rebuilt for each
    // frame.
    EXPECT_EQ(drag.GetCreaturePicture(), picture);

    GuiTestWindow screen;
    screen.engine.Reset();
    // The creature is captured first and then drawn half-transparent, centred on the pointer: 300
    // - 16 = 284 and 200 - 16 = 184 for a 32-pixel picture. The last call restores the full
    // colour, so later drawing is not faded.
    drag.Draw(300, 200, *screen.window.GetGraphics());
    EXPECT_EQ(screen.engine.Texts(), (std::vector<std::string>{"BeginCapture()", "EndCapture()", "SetColor(0xa0ffffff)",
                                                               "DrawCapture(284, 184, 32, 32, 0, 0, 32, 32)",
                                                               "SetColor(0xffffffff)"}));

    // A drag of an item afterwards drops the creature's copy.
    handler.ResetDrag();
    PutCoins({101, 100, 7}, 4);
    handler.OnLeftDown(ScreenX(101), ScreenY(100));
    drag.Begin(ScreenX(104), ScreenY(100));
    EXPECT_EQ(drag.GetCreaturePicture(), nullptr);
    EXPECT_EQ(drag.GetCount(), 4);
}

// With neither key held the amount is not settled until the player is asked, so the text is dots
// and not the stack's 25.
TEST(MapDragTest, CountTextFollowsTheKeysHeld) {
    EXPECT_EQ(MapDrag::CountText(25, true, false), "25");
    EXPECT_EQ(MapDrag::CountText(25, false, true), "1");
    EXPECT_EQ(MapDrag::CountText(25, true, true), "1");
    EXPECT_EQ(MapDrag::CountText(25, false, false), "...");
}
