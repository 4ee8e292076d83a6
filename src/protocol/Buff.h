#pragma once
#include <cstdint>
#include <string>

// One buff as the server sends it; times in milliseconds.
struct Buff {
    int kind = 0;
    std::string name;
    uint64_t elapsedMs = 0;
    uint64_t durationMs = 0;
    int colourCategory = 0;
    int value = 0;
};
