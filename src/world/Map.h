#pragma once
#include "world/Position.h"

#include <cstdint>

// The world window around the player, so far the screen geometry of the game view (its
// top-left pixel and the size of one square; the view spans 27 by 15 squares) and steps
// between squares.
class Map {
public:
    // p moved one square in the direction, or against it with reverse; z never changes, and a
    // code that is no direction gives p.
    static Position StepPosition(Position p, int direction, bool reverse);

    int32_t viewX = 4;
    int32_t viewY = 4;
    int32_t tileWidth = 32;
    int32_t tileHeight = 32;
    // The world-entered message's map revision.
    uint32_t revision = 0;
};
