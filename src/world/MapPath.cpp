/*
 * Sets the speed at which a route may cross a square and starts the route search. The square's own
 * tile decides where one is loaded, and the minimap cell only where none is. A speed of 0 bars the
 * square.
 */
#include "world/Map.h"

#include "world/ItemType.h"
#include "world/MinimapArea.h"
#include "world/PathSearch.h"
#include "world/Tile.h"

#include <cstdlib>

namespace {

// Unknown squares this close to the start are never entered: the window shows them, so they
// are truly empty.
constexpr int UnknownNearColumns = 8;
constexpr int UnknownNearRows = 6;

} // namespace

int Map::GetPathSpeed(Position square, Position start, bool isGoal, bool ignoreCreatures) {
    if (Tile* tile = GetTile(square)) {
        if (tile->IsBlocking(true, ignoreCreatures))
            return 0;
        if (!isGoal && (tile->HasItemFlag(ItemFlag::AvoidA) || tile->HasItemFlag(ItemFlag::AvoidB)))
            return 0;
        return tile->GetGroundSpeed();
    }
    // The subtraction runs in 64 bits, so distant coordinates cannot overflow. With start.x at
    // 100, the near columns are 92 to 108, both ends included.
    if (std::abs(int64_t{square.x} - start.x) <= UnknownNearColumns &&
        std::abs(int64_t{square.y} - start.y) <= UnknownNearRows)
        return 0;
    const MinimapCell* cell = hooks.minimapCell ? hooks.minimapCell(square.x, square.y, square.z) : nullptr;
    if (!cell)
        return 0;
    switch (cell->kind) {
    case MinimapKind::Unknown:
    case MinimapKind::Blocked:
    case MinimapKind::Wall:
        return 0;
    case MinimapKind::GoalOnly:
        return isGoal ? cell->speed : 0;
    default:
        return cell->speed;
    }
}

bool Map::FindPath(Position start, Position goal, int limit, std::list<int>& path) {
    // Made by the first search and kept for later ones.
    if (!pathSearch)
        pathSearch = std::make_unique<PathSearch>();
    return pathSearch->Find(*this, start, goal, limit, path);
}
