// The click rules, in the order a click meets them:
//   SamePlace, DecideRelease      a left release: look, follow, cast, smart cursor, walk or drop
//   DecideDropTarget, DecideDropAmount   where a drop goes and how much of the stack
//   ChooseSmart                   the one-click action of the smart cursor
//   DecideRightPress              a right press: act at once or list the targets for a menu
//   BuildMenuRows, BuildCharacterRows    the rows of the two menus
#include "gamescreen/ClickRules.h"

#include <algorithm>

namespace ClickRules {

namespace {

// Together with IsTrader this splits the non-player characters in two: each one is either a
// greeter or a trader, never both, and a creature without the CreatureNpc flag is neither.
bool IsGreeter(uint32_t flags) {
    return (flags & CreatureNpc) != 0 && (flags & (CreatureTrades | CreatureMarket)) == 0;
}

bool IsTrader(uint32_t flags) {
    return (flags & CreatureNpc) != 0 && (flags & (CreatureTrades | CreatureMarket)) != 0;
}

bool IsSmartUsable(const ThingFacts& thing) {
    if (thing.creature || (thing.typeFlags & TypeUsable) == 0)
        return false;
    // A container of a lootable type that is not itself marked lootable is passed over by the
    // smart cursor. Containers of other types stay usable.
    bool sealedCorpse = (thing.typeFlags & TypeContainer) != 0 && (thing.typeFlags & TypeLootable) != 0 && !thing.lootable;
    return !sealedCorpse;
}

bool IsMenuItem(const ThingFacts& thing) {
    return !thing.creature && (thing.typeFlags & (TypeUsable | TypeContainer)) != 0;
}

} // namespace

// On the map z is ignored, because the press is resolved on the player's floor and the release on
// the highest floor with things. In windows z counts, so two places that differ in z alone are
// different.
bool SamePlace(Position pressed, Position released) {
    return pressed.x == released.x && pressed.y == released.y && (IsOnMap(pressed) || pressed.z == released.z);
}

bool IsContainerWindowSlot(Position p) {
    return p.x == ContainerX && p.y >= 0 && p.y < ContainerWindows;
}

// A lower bound and not an equality, so it takes in ContainerX and every marker value above it.
bool IsFromWindowSlot(Position p) {
    return p.x >= ContainerX;
}

// The order sets the priority: a release over nothing ends the drag, Ctrl goes before Shift when
// both are held, and both work only on the place that was pressed. The cursors and walking come
// after them, and any other release is a drop.
Release DecideRelease(Position pressed, Position released, bool ctrl, bool shift, bool spellCursor,
                      bool smartCursor) {
    if (IsNothing(released))
        return Release::Nothing;
    bool same = SamePlace(pressed, released);
    if (ctrl && same)
        return Release::Look;
    if (shift && same)
        return Release::Follow;
    if (pressed.x == released.x && pressed.y == released.y) {
        // Off the map, equal x and y may still be two slots: a z that changed from 2 to 5 makes a
        // drop, an equal z makes nothing.
        if (!IsOnMap(pressed))
            return same ? Release::Nothing : Release::Drop;
        // An active spell cursor goes before the smart cursor, so the click casts even when both
        // are on.
        if (spellCursor)
            return Release::CastSpell;
        return smartCursor ? Release::SmartCursor : Release::Walk;
    }
    return Release::Drop;
}

// Move means an ordinary move request; for any other result Drop hands the thing to the window
// instead. The market and the upgrade place accept only things that come from a window slot, so a
// thing dragged there from the map falls back to Move.
DropTarget DecideDropTarget(Position from, Position to) {
    if (to.x == SlotX) {
        switch (to.y) {
        case MarketY:
            return IsFromWindowSlot(from) ? DropTarget::Market : DropTarget::Move;
        case ShopListY:
            return DropTarget::ShopList;
        case ActionEditorY:
            return DropTarget::ActionEditor;
        case ActionBarY:
            return DropTarget::ActionBar;
        default:
            return DropTarget::Move;
        }
    }
    if (to.x == ItemUpgradeX && IsFromWindowSlot(from))
        return DropTarget::ItemUpgrade;
    return DropTarget::Move;
}

// A full destination matters only when no key is held and the stack has more than one. For a stack
// of 5, Ctrl moves 5, Shift moves 1, and no key gives NoSpace or the amount window. A single thing
// moves without asking.
DropAmount DecideDropAmount(bool ctrl, bool shift, int count, bool destinationFull) {
    if (ctrl || count == 1)
        return DropAmount::WholeStack;
    if (shift)
        return DropAmount::One;
    return destinationFull ? DropAmount::NoSpace : DropAmount::AskAmount;
}

// Tries creatures, then loot, then usable things, and last walking or looking; the first match
// wins.
SmartChoice ChooseSmart(const std::vector<CreatureFacts>& creatures, const std::vector<ThingFacts>* tile, bool near,
                        bool blocking) {
    for (const CreatureFacts& creature : creatures) {
        // Ignored creatures and the own one are passed over, so whatever stands or lies with them
        // can still be chosen.
        if ((creature.flags & CreatureIgnored) != 0 || creature.own)
            continue;
        if ((creature.flags & CreatureNpc) == 0)
            return {SmartChoice::Attack, creature.id};
        return {IsGreeter(creature.flags) ? SmartChoice::Greet : SmartChoice::CharacterMenu, creature.id};
    }
    if (!tile)
        return {SmartChoice::Look, 0};
    for (const ThingFacts& thing : *tile)
        if (!thing.creature && thing.lootable)
            return {near ? SmartChoice::Loot : SmartChoice::Walk, thing.id};
    std::vector<uint32_t> usable;
    for (const ThingFacts& thing : *tile)
        if (IsSmartUsable(thing))
            usable.push_back(thing.id);
    // A fishing spot gives way to anything else usable there, but is used when it is alone.
    if (usable.size() == 1)
        return {SmartChoice::Use, usable.front()};
    // Reached with no usable thing or with several. A fishing spot followed by a thing with id 500
    // uses 500; several fishing spots and nothing else find no match and fall through to walking
    // or looking.
    auto firstOther = std::find_if(usable.begin(), usable.end(), [](uint32_t id) { return id != FishingSpot; });
    if (firstOther != usable.end())
        return {SmartChoice::Use, *firstOther};
    return {blocking ? SmartChoice::Look : SmartChoice::Walk, 0};
}

// Narrows the press down step by step. Shift loot, trading or greeting characters and plain
// attacks return at once; what remains is collected as targets, which end in a direct action when
// there is a single one, or in a menu. Early returns clear the targets where some may have been
// gathered.
RightPress DecideRightPress(const RightPressFacts& facts) {
    RightPress press;
    // The enchanting window's place is no square: neither it nor the map under the window is acted on.
    if (facts.where.x == ItemUpgradeX)
        return press;
    bool menuWanted = facts.menuOption || facts.smartCursor;
    bool onMap = !IsNothing(facts.where) && IsOnMap(facts.where);
    // Checked before the creatures, so Shift loots a square with a usable thing or a container
    // even when somebody stands on it.
    if (facts.shift && onMap && facts.tile)
        for (const ThingFacts& thing : *facts.tile)
            if (IsMenuItem(thing)) {
                press.kind = RightPress::Loot;
                return press;
            }
    // Over an inventory or container slot the creatures on the map behind it are left out.
    if (facts.where.x != SlotX && facts.where.x != ContainerX) {
        for (const CreatureFacts& creature : facts.creatures) {
            if ((creature.flags & CreatureIgnored) != 0)
                continue;
            // Such a character ends the search even if other creatures were listed before it: the
            // kind is no longer Menu, so those targets go unused.
            if (IsGreeter(creature.flags) || IsTrader(creature.flags)) {
                press.kind = IsGreeter(creature.flags) ? RightPress::Greet : RightPress::CharacterMenu;
                press.id = creature.id;
                return press;
            }
            // Without Shift the own creature is never a target; with Ctrl it only asks for a turn.
            // With Shift it goes on like any other creature, and AttackCreature then handles the
            // own id.
            if (creature.own && !facts.shift) {
                press.turnRight = press.turnRight || facts.ctrl;
                continue;
            }
            // With no menu wanted and no Ctrl the first remaining creature is attacked, so a list
            // of several builds up only for a menu.
            if (!menuWanted && !facts.ctrl) {
                press.kind = RightPress::Attack;
                press.id = creature.id;
                press.targets.clear();
                return press;
            }
            press.targets.push_back({true, creature.id});
        }
    }
    if (!IsNothing(facts.where)) {
        if (facts.where.z == WindowZ) {
            press.targets.clear();
            return press;
        }
        // Slots, and squares when no menu is wanted, are used or looted directly. The id stays
        // unset here, since the action goes by the place.
        if (!onMap || !(menuWanted || facts.ctrl)) {
            press.kind = facts.shift ? RightPress::Loot : RightPress::Use;
            press.targets.clear();
            return press;
        }
        if (facts.tile)
            for (const ThingFacts& thing : *facts.tile)
                if (IsMenuItem(thing))
                    press.targets.push_back({false, thing.id});
    }
    // A fishing spot gives way to whatever else is there; a creature is never taken for one.
    if (press.targets.size() > 1 && !press.targets[0].isCreature && press.targets[0].id == FishingSpot)
        press.targets.erase(press.targets.begin());
    // The menu option alone spares the player a menu with one entry: a lone creature is attacked
    // and a lone thing used. Ctrl and the smart cursor show the menu even for one target.
    if (press.targets.size() == 1 && !facts.ctrl && !facts.smartCursor) {
        press.kind = press.targets[0].isCreature ? RightPress::Attack : RightPress::Use;
        press.id = press.targets[0].id;
        press.targets.clear();
        return press;
    }
    press.kind = RightPress::Menu;
    return press;
}

// Creature rows come first, then a separator, then the items. An unknown player outside the party,
// with no fight on, gets five rows; one item on the same square adds the separator and its own
// row, making seven. In each row the last two numbers index the creature and the item, with -1 for
// none.
std::vector<MenuRow> BuildMenuRows(const std::vector<MenuCreature>& creatures, const std::vector<MenuItem>& items,
                                   bool inFight) {
    std::vector<MenuRow> rows;
    for (size_t i = 0; i < creatures.size(); ++i) {
        const MenuCreature& creature = creatures[i];
        int index = static_cast<int>(i);
        // OnMenuItem takes the base off again to find the creature, so the index must follow the
        // order of the list passed in.
        rows.push_back({CreatureRowBase + index, creature.own ? "Change outfit" : "Attack " + creature.name, index, -1});
        // Non-player creatures, the own one, and everybody during a fight keep just their first
        // row.
        if (!creature.player || creature.own || inFight)
            continue;
        if (!creature.known) {
            rows.push_back({RowAddFriend, "Add as friend", index, -1});
            rows.push_back({RowAddFoe, "Add as foe", index, -1});
        }
        if (!creature.partyMember)
            rows.push_back({RowInviteParty, "Invite to party", index, -1});
        rows.push_back({RowInviteTrade, "Invite to trade", index, -1});
    }
    // Needs at least one creature row and more than one target in total, so a menu of items alone
    // has no separator.
    if (creatures.size() + items.size() > 1 && !rows.empty())
        rows.push_back({RowSeparator, "", -1, -1});
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        // The fishing spot is tested first, so its label wins even if its type were a container.
        std::string label = item.id == FishingSpot ? "Start Fishing"
                            : item.container       ? "Open " + item.name
                                                   : "Use " + item.name;
        rows.push_back({static_cast<int>(item.id), label, -1, static_cast<int>(i)});
    }
    return rows;
}

// Trade and market rows depend on the flags alone and may both appear; only talking needs the
// character to be near. A distant character with neither flag yields an empty list.
std::vector<MenuRow> BuildCharacterRows(const std::string& name, uint32_t flags, bool near) {
    std::vector<MenuRow> rows;
    if (near)
        rows.push_back({RowTalk, "Talk with " + name, -1, -1});
    if (flags & CreatureTrades)
        rows.push_back({RowTrade, "Trade", -1, -1});
    if (flags & CreatureMarket)
        rows.push_back({RowMarket, "Market", -1, -1});
    return rows;
}

} // namespace ClickRules
