#pragma once
#include "protocol/DungeonRecords.h"

// The "Dungeon Entry" window. Its controls come with the dialog; until then it keeps the entry
// shown and whether it is open.
class DungeonWindow {
public:
    void Update(const DungeonEntry& shown) {
        entry = shown;
        open = true;
    }
    void Close() { open = false; }

    DungeonEntry entry;
    bool open = false;
};
