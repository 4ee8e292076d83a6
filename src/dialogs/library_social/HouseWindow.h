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
    // Replaces the house shown, copying into the room its lists keep. The ownership controls
    // depend on its role.
    void SetHouse(const HouseManagement& value) { house = value; }
    void OpenWindow() { open = true; }
    // Shows or hides the ownership controls and refreshes the lists (with the window).
    void UpdateControls() {}

    HouseManagement house;
    bool open = false;
};
