#pragma once
#include "protocol/BrewingRecord.h"
#include "protocol/WindowRecords.h"

// The brewing window. Its controls come with the dialog; until then it keeps the recipes it was
// opened with and the brewing progress.
class BrewingDialog {
public:
    // Removes its window when it is open.
    void Close() { open = false; }
    void OpenWindow(const PlayerBrewingData& given) {
        data = given;
        open = true;
    }
    void SetBrewingState(const BrewingState& given) { state = given; }

    PlayerBrewingData data;
    BrewingState state;
    bool open = false;
};
