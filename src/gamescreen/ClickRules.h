#pragma once
#include "world/CreatureFlags.h"
#include "world/Position.h"

#include <cstdint>
#include <string>
#include <vector>

// The decisions of clicks, drops and right presses on the game field, free of the world, the GUI
// and the connection, so that each rule reads as a table. ClickHandler gathers the facts, asks
// here, and carries the answer out.
namespace ClickRules {

// Pseudo-positions of places off the map.
inline constexpr int32_t SlotX = 0xFFFF;
inline constexpr int32_t ContainerX = 0xFFFE;
inline constexpr int32_t ItemUpgradeX = 0xFFF9;
inline constexpr int32_t TradeOfferY = 0xFFFE;
inline constexpr int32_t MarketY = 0xFFFF;
inline constexpr int32_t ShopListY = 0xFFFC;
inline constexpr int32_t ActionEditorY = 0xFFFB;
inline constexpr int32_t ActionBarY = 0xFFFA;
inline constexpr int32_t WindowZ = 0xFF;
// The GUI id of the "Move Items" window: while it asks for an amount the game field takes no
// clicks and the keys no bindings.
inline constexpr int MoveItemsWindowId = 47;
// Container windows a position can name.
inline constexpr int32_t ContainerWindows = 20;
// The fishing spot: a fishing target that gives way to anything else under the pointer.
inline constexpr uint32_t FishingSpot = 316;

// Item type flags the clicks read.
inline constexpr uint32_t TypeLootable = 0x200;
inline constexpr uint32_t TypeUsable = 0x400;
inline constexpr uint32_t TypeContainer = 0x800;

// Creature flags the clicks read.
inline constexpr uint32_t CreatureNpc = CreatureFlag::Npc;
inline constexpr uint32_t CreatureIgnored = CreatureFlag::Hidden;
inline constexpr uint32_t CreaturePlayer = CreatureFlag::Player;
inline constexpr uint32_t CreatureTrades = 0x4000;
inline constexpr uint32_t CreatureMarket = 0x8000;

// Conditions shown in the inventory that the clicks read.
inline constexpr int ConditionInFight = 14409;
inline constexpr int ConditionNoOutfitA = 14407;
inline constexpr int ConditionNoOutfitB = 14401;

inline bool IsNothing(Position p) {
    return p.x == 0 && p.y == 0 && p.z == 0;
}
inline bool IsOnMap(Position p) {
    return p.x < ContainerX;
}
// Both name the same place: on the map the same column and row (the floors may differ, since a
// press resolves on the player's floor), off it the same slot.
bool SamePlace(Position pressed, Position released);
// A slot of one of the first 20 container windows.
bool IsContainerWindowSlot(Position p);
// An inventory slot or a container slot: a place whose item the market and upgrade windows take.
bool IsFromWindowSlot(Position p);

// The loot sweep (Shift with the right button held) tests a square at most this often.
inline constexpr uint32_t LootSweepIntervalMs = 100;
// Times are Clock::Now ticks, which wrap.
inline bool IsLootSweepDue(uint32_t now, uint32_t lastTest, bool shift, bool rightHeld) {
    return shift && rightHeld && now - lastTest >= LootSweepIntervalMs;
}

// What a left release does after a recorded press.
enum class Release {
    Nothing,
    Look,
    Follow,
    CastSpell,
    SmartCursor,
    Walk,
    Drop,
};
Release DecideRelease(Position pressed, Position released, bool ctrl, bool shift, bool spellCursor,
                      bool smartCursor);

// Where a drop goes.
enum class DropTarget {
    Market,
    ShopList,
    ActionEditor,
    ActionBar,
    ItemUpgrade,
    Move,
};
DropTarget DecideDropTarget(Position from, Position to);

// How much of a stack a move drop takes.
enum class DropAmount {
    WholeStack,
    One,
    NoSpace,
    AskAmount,
};
DropAmount DecideDropAmount(bool ctrl, bool shift, int count, bool destinationFull);

// A creature under the pointer as the clicks see it.
struct CreatureFacts {
    uint32_t id = 0;
    uint32_t flags = 0;
    bool own = false;
};

// A thing of a tile in drawing order, as the clicks see it.
struct ThingFacts {
    bool creature = false;
    uint32_t id = 0;
    uint32_t typeFlags = 0;
    bool lootable = false;
};

// The plain left click's choice with the smart cursor on.
struct SmartChoice {
    enum Kind {
        Attack,
        Greet,
        CharacterMenu,
        Loot,
        Use,
        Walk,
        Look,
    } kind = Look;
    uint32_t id = 0;
};
// creatures: under the pointer in hit order; tile: null when the square has none; near: the own
// creature stands on the floor within one square; blocking: the tile stops a step.
SmartChoice ChooseSmart(const std::vector<CreatureFacts>& creatures, const std::vector<ThingFacts>* tile, bool near,
                        bool blocking);

// A target of the right press: a creature id or an item type id.
struct MenuTarget {
    bool isCreature = false;
    uint32_t id = 0;
    bool operator==(const MenuTarget&) const = default;
};

// What a right press does.
struct RightPress {
    enum Kind {
        Nothing,
        Loot,
        Greet,
        CharacterMenu,
        Attack,
        Use,
        Menu,
    } kind = Nothing;
    // The creature to attack or that the character menu is about; the item to use (0: any).
    uint32_t id = 0;
    // The own creature turns right first (Ctrl on it).
    bool turnRight = false;
    std::vector<MenuTarget> targets;
};
struct RightPressFacts {
    Position where;
    bool menuOption = false;
    bool smartCursor = false;
    bool ctrl = false;
    bool shift = false;
    std::vector<CreatureFacts> creatures;
    // Null when the square has no tile.
    const std::vector<ThingFacts>* tile = nullptr;
};
RightPress DecideRightPress(const RightPressFacts& facts);

// A creature target's facts for its menu rows.
struct MenuCreature {
    uint32_t id = 0;
    std::string name;
    bool own = false;
    bool player = false;
    // In one of the People window's lists.
    bool known = false;
    bool partyMember = false;
};
// An item target's facts for its row.
struct MenuItem {
    uint32_t id = 0;
    std::string name;
    bool container = false;
};
// Ids of the rows with callbacks of their own.
enum MenuRowId : int {
    RowSeparator = 0,
    RowTalk = 1,
    RowTrade = 2,
    RowMarket = 3,
    RowAddFriend = 4,
    RowAddFoe = 5,
    RowInviteParty = 6,
    RowInviteTrade = 7,
};
// Creature rows are this plus the creature's place among the menu's creatures (never its id,
// which is any 32-bit value); item rows are item type ids, all below it.
inline constexpr int CreatureRowBase = 100000;
struct MenuRow {
    int id = 0;
    std::string label;
    // Index into the creatures or items given, -1 for none; the row's picture is theirs.
    int creature = -1;
    int item = -1;
    bool operator==(const MenuRow&) const = default;
};
// The rows of the game field's menu: each creature with its rows, the separator, each item.
std::vector<MenuRow> BuildMenuRows(const std::vector<MenuCreature>& creatures, const std::vector<MenuItem>& items,
                                   bool inFight);
// The character menu of a trading non-player character; near: within 7 squares in x and in y.
std::vector<MenuRow> BuildCharacterRows(const std::string& name, uint32_t flags, bool near);

} // namespace ClickRules
