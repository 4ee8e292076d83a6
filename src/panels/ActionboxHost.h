#pragma once
#include <string>
#include <vector>

class KeybindAction;
class Protocol;
struct ActionRecord;

// What the action bar asks of the game screen around it: the screen's edges, the spell list,
// the target names and the few actions it starts outside itself. The game screen gives the real
// one (gamescreen/ActionboxScreen); tests give their own.
class ActionboxHost {
public:
    virtual ~ActionboxHost() = default;

    virtual int LeftColumnWidth() = 0;
    virtual int RightColumnWidth() = 0;
    virtual int ChatAreaHeight() = 0;
    // Places the map, the columns and the bar again after the bar moved or was resized.
    virtual void UpdateScreenLayout() = 0;
    virtual bool ShowsBeginnerHints() = 0;
    virtual bool HasAttackTarget() = 0;
    // Null while there is no connection: nothing is sent then.
    virtual Protocol* GetProtocol() = 0;
    // The server's spell of that id, or null.
    virtual const ActionRecord* FindAction(int id) = 0;
    // Loots and closes every open container window that shows a body.
    virtual void LootAllBodies() = 0;
    // The action window is to edit this slot once the server's action list comes.
    virtual void SetEditedSlot(int bar, int slot) = 0;
    // Opens the options on the hotkeys tab with the slot's key binding selected.
    virtual void ChangeHotkey(KeybindAction* action) = 0;
    // The local player's name, the player characters on the map (in creature id order) and the
    // party's members, as they come; the bar removes repeats and sorts.
    virtual std::string PlayerName() = 0;
    virtual std::vector<std::string> PlayersOnMap() = 0;
    virtual std::vector<std::string> PartyMembers() = 0;
    // A server line in the "Main" channel.
    virtual void ShowServerLine(const std::string& text) = 0;
};
