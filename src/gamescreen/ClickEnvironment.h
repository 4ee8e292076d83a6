#pragma once
#include "gamescreen/ClickRules.h"
#include "world/Position.h"

#include <cstdint>
#include <memory>
#include <string>

class KGUI;
class Protocol;
class Thing;

// What the click handling asks of the screen around the world: the connection, the keys held,
// the options, and the windows that lie over the game field or take drops. The game screen gives
// the real one (GameScreenClicks); tests give their own.
class ClickEnvironment {
public:
    virtual ~ClickEnvironment() = default;

    // Null while there is no connection: nothing is sent then.
    virtual Protocol* GetProtocol() = 0;
    // Null where no GUI exists: no menu opens then.
    virtual KGUI* GetGUI() = 0;
    // Ctrl and Shift (of either hand) as of the pointer event being handled.
    virtual bool IsCtrlHeld() = 0;
    virtual bool IsShiftHeld() = 0;
    // The options "smartcursor", "enablemenu" and "autofollow".
    virtual bool IsSmartCursorOn() = 0;
    virtual bool IsMenuOptionOn() = 0;
    virtual bool IsAutoFollowOn() = 0;
    // A status condition shown in the inventory.
    virtual bool HasCondition(int condition) = 0;
    // The drag cursor while a press is recorded, else the default one.
    virtual void ShowDragCursor(bool dragging) = 0;
    virtual void ShowStatus(const std::string& text) = 0;

    // Whether a window takes the point away from the game field (a press, or a release).
    virtual bool IsPointCovered(int x, int y, bool press) = 0;
    // The place of an item window under the point: an equipment or container slot, a trade
    // offer, the market, shop list, action editor, action bar or item upgrade window; {0, 0, 0}
    // when no such window is there.
    virtual Position WindowPositionAt(int x, int y) = 0;
    // A copy of the thing in an equipment slot (x 0xFFFF) or an open container's slot (x 0xFFFE);
    // null when the slot is empty or the window closed.
    virtual std::unique_ptr<Thing> CopySlotThing(Position where) = 0;
    // The open container window of that index is full; false when it is not open.
    virtual bool IsContainerFull(int index) = 0;
    // Opens "Move Items" for the dragged stack; false when it did not open.
    virtual bool OpenMoveItems(uint32_t itemId, int count) = 0;
    // A drop that a window takes (every target but a move); x, y is the release's screen point.
    virtual void DropOnWindow(ClickRules::DropTarget target, Position from, int x, int y, uint32_t itemId) = 0;
    // The name is on one of the People window's lists; the player is in the own party.
    virtual bool IsKnownPerson(const std::string& name) = 0;
    virtual bool IsPartyMember(const std::string& name) = 0;
    // A loot request is about to go out (the loot hint counts them).
    virtual void CountLoot() = 0;
};
