#pragma once
#include "protocol/EconomyRecords.h"
#include "world/Position.h"

#include <string>
#include <vector>

// The "House Management" window. Its window comes with the dialog; until then it keeps the house
// the server described (each list at most 255 entries, as one message gives them).
class HouseWindow {
public:
    // Removes its window when it is open.
    void Close() { open = false; }
    void Reset() {
        invitees.clear();
        tilePermissions.clear();
        decorations.clear();
    }
    void SetName(std::string value) { name = std::move(value); }
    void SetPosition(Position value) { position = value; }
    // The ownership controls depend on it.
    void SetRole(int value) { role = value; }
    void SetFlags(int value) { flags = value; }
    void AddInvitee(HouseInvitee invitee) { invitees.push_back(std::move(invitee)); }
    void AddTilePermission(HouseTilePermission permission) { tilePermissions.push_back(std::move(permission)); }
    void AddDecoration(HouseDecoration decoration) { decorations.push_back(std::move(decoration)); }
    void OpenWindow() { open = true; }
    // Shows or hides the ownership controls and refreshes the lists (with the window).
    void UpdateControls() {}

    std::string name;
    Position position{0, 0, 0};
    int role = 0;
    int flags = 0;
    std::vector<HouseInvitee> invitees;
    std::vector<HouseTilePermission> tilePermissions;
    std::vector<HouseDecoration> decorations;
    bool open = false;
};
