#include "world/Position.h"

#include <array>
#include <cstddef>

namespace {

// Indexed by direction code; entry 0 is no direction.
constexpr std::array<DirectionDelta, 9> Deltas{{
    {0, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}, {-1, 1}, {-1, -1}, {1, -1}, {1, 1},
}};

} // namespace

DirectionDelta GetDirectionDelta(int direction) {
    return IsDirection(direction) ? Deltas[static_cast<std::size_t>(direction)] : DirectionDelta{};
}

int GetDirectionOf(int dx, int dy) {
    for (int direction = DirectionSouth; direction <= DirectionSouthEast; ++direction)
        if (Deltas[static_cast<std::size_t>(direction)].dx == dx && Deltas[static_cast<std::size_t>(direction)].dy == dy)
            return direction;
    return 0;
}
