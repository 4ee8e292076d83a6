#pragma once
#include "protocol/EconomyRecords.h"
#include "world/Position.h"

#include <string>

// The "House Management" window. Its window comes with the dialog; until then it keeps the house
// the server described (each list at most 255 entries, as one message gives them).
class HouseWindow {
public:
    // Removes its window when it is open.
    void Close() { open = false; }
    void Reset() {
        house.invitees.clear();
        house.tilePermissions.clear();
        house.decorations.clear();
    }
    void SetName(std::string value) { house.name = std::move(value); }
    void SetPosition(Position value) { house.position = value; }
    // The ownership controls depend on it.
    void SetRole(int value) { house.role = value; }
    void SetFlags(int value) { house.flags = value; }
    void AddInvitee(HouseInvitee invitee) { house.invitees.push_back(std::move(invitee)); }
    void AddTilePermission(HouseTilePermission permission) { house.tilePermissions.push_back(std::move(permission)); }
    void AddDecoration(HouseDecoration decoration) { house.decorations.push_back(std::move(decoration)); }
    void OpenWindow() { open = true; }
    // Shows or hides the ownership controls and refreshes the lists (with the window).
    void UpdateControls() {}

    HouseManagement house;
    bool open = false;
};
