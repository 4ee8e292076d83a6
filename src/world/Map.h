#pragma once
#include <cstdint>

// The world window around the player, so far only the screen geometry of the game view: its
// top-left pixel and the size of one square. The view spans 27 by 15 squares.
class Map {
public:
    int32_t viewX = 4;
    int32_t viewY = 4;
    int32_t tileWidth = 32;
    int32_t tileHeight = 32;
    // The world-entered message's map revision.
    uint32_t revision = 0;
};
