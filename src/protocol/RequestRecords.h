#pragma once
#include "world/Position.h"

#include <cstdint>
#include <string>
#include <vector>

// The records a few requests carry, as their senders fill them.

// One explored minimap area the minimap store asks for: area column, area row, floor. Each
// travels as a byte.
struct MinimapAreaKey {
    int32_t x = 0;
    int32_t y = 0;
    int32_t floor = 0;
};

// One name of the house management lists with its byte: the sub-owner flag of an invited person,
// the permission bits of a tile permission.
struct HouseListEntry {
    std::string name;
    int value = 0;
};

// What "Save & Close" of the house management window sends. Each list holds at most 255 entries
// on the wire.
struct HouseSettings {
    Position house;
    std::vector<HouseListEntry> invited;
    std::vector<HouseListEntry> permissions;
};
