#pragma once
#include "engine/Texture.h"
#include "gamescreen/MapDrag.h"
#include "panels/CreatureActions.h"
#include "world/Position.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ClickEnvironment;
class KGraphics;
class Map;
class Protocol;
class Thing;
namespace ClickRules {
struct MenuTarget;
}

// The thing a drag from a place takes: on the map the tile's top thing (the tile keeps it), in a
// slot a copy held here.
struct DragThing {
    Thing* thing = nullptr;
    std::unique_ptr<Thing> copy;
};

// Turns pointer events on the game field and on item windows into requests: a left click looks,
// follows, casts at the spell cursor, acts by the smart cursor or walks there along a path; a
// press and a release elsewhere drops; a right press acts at once or opens the game field's menu
// (GUI id 188); Shift with the right button held loots the squares the pointer sweeps over. It
// keeps the walk and follow targets that the local player's walking asks about.
//
// The game screen owns it and hands it the pointer events; the rules it follows are
// ClickRules'. Main thread only.
class ClickHandler : public CreatureActions {
public:
    static constexpr int MenuId = 188;
    static constexpr int MenuWidth = 150;
    static constexpr int MenuRowHeight = 20;
    static constexpr int MenuPadding = 6;
    static constexpr const char* NoPathText = "No path found or target too far away.";
    static constexpr const char* NoSpaceText = "There is no space.";

    ClickHandler(Map& map, ClickEnvironment& environment);
    // Removes an open menu.
    ~ClickHandler() override;
    ClickHandler(const ClickHandler&) = delete;
    ClickHandler& operator=(const ClickHandler&) = delete;

    void OnLeftDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnLeftUp(int x, int y);
    void OnRightDown(int x, int y);
    void OnRightUp(int x, int y);

    // The place under a screen point: an item window's place, else the map square (on the
    // player's floor, or the highest floor with things), else {0, 0, 0}.
    Position ResolvePosition(int x, int y, bool playerFloor);
    bool IsPointCovered(int x, int y, bool press);

    // Walks along a searched path; a target on another floor or without a path clears the walk.
    void WalkTo(Position target, bool longRange);
    // Ends walking and following; with stopAttack also the attack.
    void Stop(bool stopAttack);
    // The server took a step back: walks on to the walk target when there is one.
    void ResumeWalk();
    void SetWalkTarget(Position target);
    Position GetWalkTarget() const { return walkTarget; }
    int GetFollowTarget() const { return followTargetId; }

    // Attacking the own creature asks for the outfit window instead (unless in danger).
    void AttackCreature(uint32_t id) override;
    void FollowCreatureAt(Position where) override;
    void RequestLoot(Position where);
    void UseThingAt(Position where, int itemId);
    void SmartCursorAction(int x, int y, Position where);

    // Drag and drop.
    void ResetDrag();
    bool HasDragMoved(int x, int y);
    DragThing GetThingAt(Position where);
    void MoveThing(Position from, Position to, int count);
    Position GetPressedPosition() const { return pressedPosition; }
    Position GetReleasePosition() const { return releasePosition; }
    // Once a frame, after everything else: the drag follows the pointer, and its picture shows
    // there when `shown` (the option "hovercursor").
    void DrawDrag(int x, int y, KGraphics& graphics, bool shown);
    MapDrag& GetDrag() { return drag; }

    // The menu.
    void OnMenuItem(int rowId);
    // Takes down an open menu and frees the outfit pictures made for it.
    void ClearMenu();
    // The outfit pictures of the menu's creatures, kept until the menu is cleared.
    const std::vector<std::shared_ptr<Texture>>& GetMenuTextures() const { return menuTextures; }

private:
    // Sends through the connection, when there is one.
    void Request(const std::function<void(Protocol&)>& send);
    // Carries out a drop; false when the drag is left for "Move Items".
    bool Drop(int x, int y, bool ctrl, bool shift);
    void OpenMenu(int x, int y, const std::vector<ClickRules::MenuTarget>& targets);
    void OpenCharacterMenu(int x, int y, uint32_t creatureId);

    Map& map;
    ClickEnvironment& environment;
    Position pressedPosition{0, 0, 0};
    Position releasePosition{0, 0, 0};
    Position walkTarget{0, 0, 0};
    Position menuPosition{0, 0, 7};
    int followTargetId = 0;
    bool rightHeld = false;
    uint32_t lastLootTime = 0;
    std::vector<std::shared_ptr<Texture>> menuTextures;
    // The ids of the open menu's creatures, in the order of their rows.
    std::vector<uint32_t> menuCreatures;
    MapDrag drag{*this, environment};
};
