#include "world/Map.h"

Position Map::StepPosition(Position p, int direction, bool reverse) {
    DirectionDelta delta = GetDirectionDelta(direction);
    int sign = reverse ? -1 : 1;
    return {p.x + sign * delta.dx, p.y + sign * delta.dy, p.z};
}
