#pragma once
#include <cstdint>
#include <string>

// One buff as the server sends it; times in milliseconds.
struct Buff {
    // The server's buff id; it chooses the icon when the server gives none.
    int id = 0;
    std::string name;
    uint64_t elapsedMs = 0;
    uint64_t durationMs = 0;
    // 1 to 12 choose the colour of the buff's bar and frame.
    int kind = 0;
    // The icon's sprite; 0 or less: the id's own.
    int icon = 0;
};
