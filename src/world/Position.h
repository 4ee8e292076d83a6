#pragma once
#include <cstdint>

// A square of the world: x grows to the east, y to the south, z is the floor (0 to 15, 7 is
// ground level, larger numbers lie deeper). Places off the map use x 0xFFFF (a worn item) and
// x 0xFFFE (a container slot).
struct Position {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 7;

    bool operator==(const Position&) const = default;
};

// The eight direction codes of steps and turns; any other value means no direction.
enum Direction : int {
    DirectionSouth = 1,
    DirectionWest = 2,
    DirectionNorth = 3,
    DirectionEast = 4,
    DirectionSouthWest = 5,
    DirectionNorthWest = 6,
    DirectionNorthEast = 7,
    DirectionSouthEast = 8,
};

struct DirectionDelta {
    int dx = 0;
    int dy = 0;
};

inline bool IsDirection(int direction) {
    return direction >= DirectionSouth && direction <= DirectionSouthEast;
}

inline bool IsDiagonal(int direction) {
    return direction >= DirectionSouthWest && direction <= DirectionSouthEast;
}

// The (dx, dy) of a direction code; (0, 0) for a code that is no direction. Inline: every step
// and every step proxy asks for it.
inline DirectionDelta GetDirectionDelta(int direction) {
    // Indexed by direction code; entry 0 is no direction.
    static constexpr DirectionDelta Deltas[] = {{0, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}, {-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
    return IsDirection(direction) ? Deltas[direction] : DirectionDelta{};
}
// The direction code of a one-square move, or 0 when (dx, dy) is no such move.
int GetDirectionOf(int dx, int dy);
