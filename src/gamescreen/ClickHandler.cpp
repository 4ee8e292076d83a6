// Click handling on the game field:
//   presses, moves and releases     OnLeftDown, OnMouseMove (loot sweep), OnLeftUp, OnRightUp
//   places                          ResolvePosition, IsPointCovered
//   walking and targets             WalkTo, Stop, ResumeWalk, AttackCreature, FollowCreatureAt
//   acting on things                RequestLoot, UseThingAt, SmartCursorAction
//   drag and drop                   Drop, ResetDrag, HasDragMoved, GetThingAt, MoveThing
// The right press and the menus are in ClickHandlerMenu.cpp.
#include "gamescreen/ClickHandler.h"

#include "engine/Clock.h"
#include "gamescreen/ClickEnvironment.h"
#include "gamescreen/ClickRules.h"
#include "protocol/ChatChannelNames.h"
#include "protocol/Protocol.h"
#include "world/Creature.h"
#include "world/ItemType.h"
#include "world/Map.h"
#include "world/Tile.h"

#include <cstdlib>
#include <list>

using namespace ClickRules;

namespace {

// Expansions of the path search: a click's walk, a resumed walk, and its second try.
constexpr int ShortPathLimit = 500;
constexpr int LongPathLimit = 3000;
constexpr int LongestPathLimit = 5000;
// The follow id of the attack request that leaves the follow target as it is.
constexpr uint32_t Unchanged = 1;

// A thing counts when either its own flag or its item type's flag says lootable. Creatures are
// ruled out first, and a thing without a known type is judged by its own flag alone.
bool IsLootableForSweep(const Thing& thing) {
    if (thing.IsCreature())
        return false;
    const ItemType* type = thing.GetItemType();
    return (thing.detailFlags & DetailFlag::Lootable) != 0 || (type && type->HasFlag(TypeLootable));
}

} // namespace

ClickHandler::ClickHandler(Map& map, ClickEnvironment& environment) : map(map), environment(environment) {}

// The menu must go before this object does: its callback context and its row actions hold a
// pointer to this handler and would otherwise call into a destroyed one. The environment therefore
// has to outlive the handler.
ClickHandler::~ClickHandler() {
    ClearMenu();
}

// Runs the callback before returning, so callers may capture their locals by reference. Without a
// connection the callback is skipped silently, while state the caller changes around the call
// still changes.
void ClickHandler::Request(const std::function<void(Protocol&)>& send) {
    if (Protocol* protocol = environment.GetProtocol())
        send(*protocol);
}

// Starts a possible drag. The press is resolved on the player's floor, and a place of {0, 0, 0}
// means no press is pending, which makes OnLeftUp ignore the release that follows.
void ClickHandler::OnLeftDown(int x, int y) {
    if (IsPointCovered(x, y, true))
        return;
    pressedPosition = ResolvePosition(x, y, true);
    if (!IsNothing(pressedPosition))
        environment.ShowDragCursor(true);
}

void ClickHandler::OnMouseMove(int x, int y) {
    if (IsPointCovered(x, y, true))
        return;
    uint32_t now = static_cast<uint32_t>(Clock::Now());
    if (!IsLootSweepDue(now, lastLootTime, environment.IsShiftHeld(), rightHeld))
        return;
    Position where = ResolvePosition(x, y, true);
    if (Tile* tile = IsOnMap(where) ? map.GetTile(where) : nullptr)
        for (Thing* thing : tile->GetThings())
            if (IsLootableForSweep(*thing)) {
                RequestLoot(where);
                // One request per square is enough, because the request names the square and not
                // the thing.
                break;
            }
    // Set even when the square held no loot, so the map lookups are paced as well as the requests.
    lastLootTime = now;
}

void ClickHandler::OnLeftUp(int x, int y) {
    if (IsNothing(pressedPosition))
        return;
    if (IsPointCovered(x, y, false)) {
        // A release position that is already set belongs to a drop still waiting for "Move Items".
        // Resetting then would lose the two places of that move, so only a drag without a release
        // place ends here.
        if (IsNothing(releasePosition))
            ResetDrag();
        return;
    }
    bool ctrl = environment.IsCtrlHeld();
    bool shift = environment.IsShiftHeld();
    // Resolved on the highest floor with things, unlike the press, so one square can give z 7 on
    // the press and z 6 on the release. SamePlace allows for that on the map.
    releasePosition = ResolvePosition(x, y, false);
    bool keep = false;
    switch (DecideRelease(pressedPosition, releasePosition, ctrl, shift, map.spellCursorActive,
                          environment.IsSmartCursorOn())) {
    case Release::Nothing:
        break;
    case Release::Look:
        // Looking takes the release place, so it reaches what lies on the floor seen on top;
        // following, casting, the smart cursor and walking take the press place on the player's
        // floor.
        Request([&](Protocol& p) { p.SendLook(releasePosition); });
        break;
    case Release::Follow:
        FollowCreatureAt(pressedPosition);
        break;
    case Release::CastSpell:
        map.CastSpellCursorAt(pressedPosition.x, pressedPosition.y);
        break;
    case Release::SmartCursor:
        SmartCursorAction(x, y, pressedPosition);
        break;
    case Release::Walk:
        WalkTo(pressedPosition, false);
        break;
    case Release::Drop:
        // Drop returns false only once the amount window is open. Both places then have to survive
        // this release.
        keep = !Drop(x, y, ctrl, shift);
        break;
    }
    if (!keep)
        ResetDrag();
}

// Has no check for a covering window, so the loot sweep ends wherever the button is let go.
void ClickHandler::OnRightUp(int, int) {
    rightHeld = false;
}

// Windows are asked first because they lie over the map; the map square counts only when no window
// claims the point.
Position ClickHandler::ResolvePosition(int x, int y, bool playerFloor) {
    Position window = environment.WindowPositionAt(x, y);
    if (!IsNothing(window))
        return window;
    return map.ScreenToPosition(x, y, playerFloor);
}

bool ClickHandler::IsPointCovered(int x, int y, bool press) {
    return environment.IsPointCovered(x, y, press);
}

// Validates the target, searches a path, and only then replaces the current walk and follow. The
// new target is stored last, after the requests, so a failed search never leaves it behind for
// ResumeWalk.
void ClickHandler::WalkTo(Position target, bool longRange) {
    Creature* own = map.GetLocalPlayer().GetCreature();
    if (!own)
        return;
    Position start = own->GetPosition();
    // A target without a floor takes the player's: {120, 80, 0} from a start on floor 7 becomes
    // {120, 80, 7}.
    if (target.z <= 0)
        target.z = start.z;
    if (target.z != start.z) {
        SetWalkTarget({0, 0, 0});
        return;
    }
    std::list<int> path;
    bool found = map.FindPath(start, target, longRange ? LongPathLimit : ShortPathLimit, path);
    // Only a long-range walk gets the second, wider search; a plain click gives up after the first
    // and shows the status text.
    if (!found && longRange)
        found = map.FindPath(start, target, LongestPathLimit, path);
    if (!found) {
        environment.ShowStatus(NoPathText);
        SetWalkTarget({0, 0, 0});
        return;
    }
    walkTarget = {0, 0, 0};
    map.SetWalkDestination({0, 0, 0});
    followTargetId = 0;
    std::vector<int> steps(path.begin(), path.end());
    // The order matters: the empty path and the zero follow id end the old walk and the old
    // follow, as in Stop(false), and the new path goes last so that they cannot cancel it. The
    // attack is left as it is.
    Request([&](Protocol& p) {
        p.SendWalkPath({}, 0, 0, 0);
        p.SendAttack(Unchanged, 0);
        p.SendWalkPath(steps, target.x, target.y, target.z);
    });
    SetWalkTarget(target);
}

// Clears the local targets and tells the server in the same call. The empty path ends the walk and
// the follow id 0 ends the follow, while the attack id is 0 or Unchanged depending on stopAttack.
void ClickHandler::Stop(bool stopAttack) {
    walkTarget = {0, 0, 0};
    map.SetWalkDestination({0, 0, 0});
    followTargetId = 0;
    Request([&](Protocol& p) {
        p.SendWalkPath({}, 0, 0, 0);
        p.SendAttack(stopAttack ? 0 : Unchanged, 0);
    });
}

// Searches again from where the player stands now instead of reusing old steps. WalkTo takes its
// target by value, so clearing walkTarget in there does not spoil the argument.
void ClickHandler::ResumeWalk() {
    if (!IsNothing(walkTarget))
        WalkTo(walkTarget, true);
}

// Keeps the handler's target and the map's destination in step; {0, 0, 0} clears both.
void ClickHandler::SetWalkTarget(Position target) {
    walkTarget = target;
    map.SetWalkDestination(target);
}

void ClickHandler::AttackCreature(uint32_t id) {
    bool inDanger = environment.HasCondition(ConditionInFight) || environment.HasCondition(ConditionNoOutfitA) ||
                    environment.HasCondition(ConditionNoOutfitB);
    // A fight or either outfit condition turns this branch off.
    if (!inDanger && id == map.ownCreatureId) {
        Request([](Protocol& p) { p.SendOpcode50(); });
        return;
    }
    bool autoFollow = environment.IsAutoFollowOn();
    uint32_t follow = autoFollow ? id : Unchanged;
    // A creature that is already followed is not requested again: with auto-follow on and id 900
    // as the current follow target, the request is SendAttack(900, Unchanged).
    if (follow == map.followTarget)
        follow = Unchanged;
    // Auto-follow replaces a walk in progress; a walk target left standing would let ResumeWalk
    // lead the player away from the creature.
    if (autoFollow) {
        walkTarget = {0, 0, 0};
        map.SetWalkDestination({0, 0, 0});
    }
    Request([&](Protocol& p) { p.SendAttack(id, follow); });
}

// Follows the first creature in the tile's order that is not the player's own, and leaves the
// attack unchanged. A square without one changes nothing, so an earlier walk or follow goes on.
void ClickHandler::FollowCreatureAt(Position where) {
    if (!IsOnMap(where))
        return;
    Tile* tile = map.GetTile(where);
    if (!tile)
        return;
    for (Thing* thing : tile->GetThings()) {
        if (!thing->IsCreature() || thing->GetId() == map.ownCreatureId)
            continue;
        uint32_t id = thing->GetId();
        walkTarget = {0, 0, 0};
        map.SetWalkDestination({0, 0, 0});
        Request([&](Protocol& p) { p.SendAttack(Unchanged, id); });
        followTargetId = static_cast<int>(id);
        return;
    }
}

// The loot is counted before the connection is asked for, so the count rises even when nothing can
// be sent.
void ClickHandler::RequestLoot(Position where) {
    environment.CountLoot();
    Request([&](Protocol& p) { p.SendTileAction(where); });
}

void ClickHandler::UseThingAt(Position where, int itemId) {
    Request([&](Protocol& p) { p.SendUseThing(where, static_cast<uint32_t>(itemId)); });
}

// Collects plain facts about the creatures under the pointer and the things on the square, lets
// ChooseSmart decide, and carries out the one action it returns.
void ClickHandler::SmartCursorAction(int x, int y, Position where) {
    std::vector<CreatureFacts> creatures;
    for (Creature* creature : map.GetCreaturesAtScreen(x, y, true))
        creatures.push_back({creature->GetId(), creature->GetCreatureFlags(), creature->GetId() == map.ownCreatureId});
    Tile* tile = IsOnMap(where) ? map.GetTile(where) : nullptr;
    std::vector<ThingFacts> things;
    bool blocking = false;
    if (tile) {
        for (Thing* thing : tile->GetThings()) {
            const ItemType* type = thing->GetItemType();
            things.push_back({thing->IsCreature(), thing->GetId(), type && !thing->IsCreature() ? type->flags : 0,
                              (thing->detailFlags & DetailFlag::Lootable) != 0});
        }
        blocking = tile->IsBlocking(true, false);
    }
    // Near means the same floor and at most one square away on each axis, diagonals included: from
    // {100, 100, 7}, {101, 99, 7} is near and {102, 100, 7} is not. Without an own creature
    // nothing is near.
    bool near = false;
    if (Creature* own = map.GetLocalPlayer().GetCreature()) {
        Position at = own->GetPosition();
        near = at.z == where.z && std::abs(at.x - where.x) <= 1 && std::abs(at.y - where.y) <= 1;
    }
    // A null list says there is no tile, which ChooseSmart treats differently from a tile with
    // nothing on it.
    SmartChoice choice = ChooseSmart(creatures, tile ? &things : nullptr, near, blocking);
    switch (choice.kind) {
    case SmartChoice::Attack:
        AttackCreature(choice.id);
        break;
    case SmartChoice::Greet:
        Request([](Protocol& p) { p.SendTalk("hi", ChannelMain); });
        break;
    case SmartChoice::CharacterMenu:
        OpenCharacterMenu(x, y, choice.id);
        break;
    case SmartChoice::Loot:
        RequestLoot(where);
        break;
    case SmartChoice::Use:
        Request([&](Protocol& p) { p.SendUseThing(where, choice.id); });
        break;
    case SmartChoice::Walk:
        WalkTo(where, false);
        break;
    case SmartChoice::Look:
        Request([&](Protocol& p) { p.SendLook(where); });
        break;
    }
}

// Works on the places stored by the press and the release. A true result lets OnLeftUp reset the
// drag, also when there was nothing to move.
bool ClickHandler::Drop(int x, int y, bool ctrl, bool shift) {
    DragThing dragged = GetThingAt(pressedPosition);
    uint32_t id = dragged.thing ? dragged.thing->GetId() : 0;
    int count = dragged.thing ? dragged.thing->GetCount() : 0;
    // Only the id and count are needed from here on, so the slot copy is freed and the pointer to
    // the tile's thing dropped before any window or request is involved.
    dragged = {};
    if (id == 0)
        return true;
    DropTarget target = DecideDropTarget(pressedPosition, releasePosition);
    if (target != DropTarget::Move) {
        environment.DropOnWindow(target, pressedPosition, x, y, id);
        return true;
    }
    // Only container windows are asked whether they are full, and y is the number of the window.
    bool full = IsContainerWindowSlot(releasePosition) && environment.IsContainerFull(releasePosition.y);
    switch (DecideDropAmount(ctrl, shift, count, full)) {
    case DropAmount::WholeStack:
        MoveThing(pressedPosition, releasePosition, count);
        return true;
    case DropAmount::One:
        MoveThing(pressedPosition, releasePosition, 1);
        return true;
    case DropAmount::NoSpace:
        // The drag ends here too: kept, its picture would follow the pointer with no button held.
        environment.ShowStatus(NoSpaceText);
        return true;
    case DropAmount::AskAmount:
        // If the amount window cannot be opened, the drag ends like a finished one; otherwise its
        // places stay and only the cursor goes.
        if (!environment.OpenMoveItems(id, count))
            return true;
        environment.ShowDragCursor(false);
        return false;
    }
    return true;
}

// Both places are cleared together, since OnLeftUp reads a leftover release place as a move still
// waiting for its amount.
void ClickHandler::ResetDrag() {
    pressedPosition = {0, 0, 0};
    releasePosition = {0, 0, 0};
    environment.ShowDragCursor(false);
}

// A pointer over no place at all counts as moved; without a pending press nothing has.
bool ClickHandler::HasDragMoved(int x, int y) {
    if (IsNothing(pressedPosition))
        return false;
    Position now = ResolvePosition(x, y, false);
    return IsNothing(now) || now != pressedPosition;
}

DragThing ClickHandler::GetThingAt(Position where) {
    DragThing dragged;
    // These slots give no thing to drag, so Drop sees id 0 and ends without a request.
    if (where.x == SlotX && (where.y == ActionBarY || where.y == TradeOfferY || where.y == MarketY))
        return dragged;
    if (where.x == SlotX || where.x == ContainerX) {
        dragged.copy = environment.CopySlotThing(where);
        // The pointer leads into the copy, so it is valid only as long as this DragThing, or the
        // one it is moved to, lives.
        dragged.thing = dragged.copy.get();
        return dragged;
    }
    if (Tile* tile = map.GetTile(where))
        dragged.thing = tile->GetTopThing();
    return dragged;
}

void ClickHandler::DrawDrag(int x, int y, KGraphics& graphics, bool shown) {
    // Begin runs each frame, even when the picture is switched off; only the drawing depends on
    // the option.
    drag.Begin(x, y);
    if (shown)
        drag.Draw(x, y, graphics);
}

void ClickHandler::MoveThing(Position from, Position to, int count) {
    Request([&](Protocol& p) { p.SendMoveThing(from, to, count); });
}
