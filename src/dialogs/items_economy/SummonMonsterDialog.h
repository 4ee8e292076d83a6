#pragma once
#include "protocol/EconomyRecords.h"

#include <vector>

// The "Summon Monster" window. Its window comes with the dialog; until then it keeps the
// monsters it was opened with (at most 255, as one message gives them).
class SummonMonsterDialog {
public:
    // Removes its window when it is open.
    void Close() { open = false; }
    void OpenWindow(const std::vector<SummonEntry>& list) {
        monsters = list;
        open = true;
    }

    std::vector<SummonEntry> monsters;
    bool open = false;
};
