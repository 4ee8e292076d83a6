/*
 * Finds the direction whose delta equals an offset, trying them in number order; 0 when none
 * matches.
 */
#include "world/Position.h"

int GetDirectionOf(int dx, int dy) {
    for (int direction = DirectionSouth; direction <= DirectionSouthEast; ++direction) {
        DirectionDelta delta = GetDirectionDelta(direction);
        if (delta.dx == dx && delta.dy == dy)
            return direction;
    }
    return 0;
}
