/*
 * Finds a route on one floor by A* and hands it back as a list of direction numbers. Find pops the
 * open node of lowest f, closes it and offers its neighbours a cheaper way, until the goal is
 * popped, the limit is reached or nothing is open. Nodes outlive a call, so a search first reaches
 * each through Touch, which resets those stamped by an earlier one. The nodes and the heap are
 * shared state, so one object can run only one search at a time.
 */
#include "world/PathSearch.h"

#include "world/Map.h"
#include "world/Tile.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr int HalfGrid = PathSearch::GridSize / 2;
constexpr int NodeCount = PathSearch::GridSize * PathSearch::GridSize;

// Neighbours in the order they are looked at.
constexpr std::array<DirectionDelta, 8> Neighbours{{
    {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1},
}};

// Lowest f first; among equal f, the entry that came first.
bool Later(const auto& a, const auto& b) {
    return a.f != b.f ? a.f > b.f : a.order > b.order;
}

} // namespace

int PathSearch::Heuristic(int dx, int dy) {
    int ax = std::abs(dx);
    int ay = std::abs(dy);
    return 5 * (std::min(ax, ay) + 2 * (ax + ay));
}

int PathSearch::StepCost(int base, int speed) {
    // The fraction is cut off: base 10 at speed 150 costs 6.
    return static_cast<int>(static_cast<float>(base) / (static_cast<float>(speed) / 100.0f));
}

PathSearch::Node& PathSearch::Touch(int index) {
    Node& node = nodes[static_cast<size_t>(index)];
    if (node.search != search)
        node = Node{0, 0, -1, 0, search, false};
    return node;
}

bool PathSearch::Find(Map& map, Position start, Position goal, int limit, std::list<int>& path) {
    if (start.z != goal.z)
        return false;
    // The grid runs from 200 squares below the start to 199 above it on each axis, so a goal at
    // start.x - 200 is accepted and one at start.x + 200 is refused.
    int64_t cornerX = int64_t{start.x} - HalfGrid;
    int64_t cornerY = int64_t{start.y} - HalfGrid;
    int64_t goalColumn = goal.x - cornerX;
    int64_t goalRow = goal.y - cornerY;
    if (goalColumn < 0 || goalColumn >= GridSize || goalRow < 0 || goalRow >= GridSize)
        return false;
    if (nodes.empty())
        nodes.resize(NodeCount);
    // Stamp 0 belongs to nodes no search has touched. When the counter wraps, all nodes are reset,
    // or old stamps could match a new search.
    if (++search == 0) {
        std::fill(nodes.begin(), nodes.end(), Node{});
        search = 1;
    }
    open.clear();
    // 0 marks a node that was never opened.
    uint32_t order = 1;
    auto indexOf = [](int column, int row) { return column * GridSize + row; };
    const int startIndex = indexOf(HalfGrid, HalfGrid);
    const int goalIndex = indexOf(static_cast<int>(goalColumn), static_cast<int>(goalRow));

    Node& first = Touch(startIndex);
    first.f = Heuristic(start.x - goal.x, start.y - goal.y);
    first.order = order++;
    open.push_back({first.f, first.order, startIndex});
    Tile* startTile = map.GetTile(start);
    bool freeStart = startTile && startTile->HasFlag(TileFlag::Passable);

    int expanded = 0;
    while (!open.empty() && expanded < limit) {
        std::pop_heap(open.begin(), open.end(), [](const OpenEntry& a, const OpenEntry& b) { return Later(a, b); });
        OpenEntry entry = open.back();
        open.pop_back();
        Node& current = nodes[static_cast<size_t>(entry.index)];
        // An entry left behind by a later improvement of its node.
        if (current.closed || current.order != entry.order)
            continue;
        // The goal counts only once popped, as a cheaper way to it may turn up while it is open. A
        // goal equal to the start has no parent and adds no steps, which gives false; path must
        // arrive empty for that.
        if (entry.index == goalIndex) {
            for (int child = goalIndex; nodes[static_cast<size_t>(child)].parent >= 0;) {
                int parent = nodes[static_cast<size_t>(child)].parent;
                path.push_front(GetDirectionOf(child / GridSize - parent / GridSize, child % GridSize - parent % GridSize));
                child = parent;
            }
            return !path.empty();
        }
        ++expanded;
        current.closed = true;
        int column = entry.index / GridSize;
        int row = entry.index % GridSize;
        bool ignoreCreatures = entry.index == startIndex && freeStart;
        for (const DirectionDelta& step : Neighbours) {
            int nColumn = column + step.dx;
            int nRow = row + step.dy;
            if (nColumn < 0 || nColumn >= GridSize || nRow < 0 || nRow >= GridSize)
                continue;
            int index = indexOf(nColumn, nRow);
            Node& neighbour = Touch(index);
            if (neighbour.closed)
                continue;
            Position square{static_cast<int32_t>(cornerX + nColumn), static_cast<int32_t>(cornerY + nRow), goal.z};
            int speed = map.GetPathSpeed(square, start, index == goalIndex, ignoreCreatures);
            // This also keeps zero away from the division in StepCost.
            if (speed <= 0)
                continue;
            // At speed 100 a diagonal costs 25 but two straight steps 20, so a corner square first
            // reached at 25 is improved to 20 through a free side square.
            int base = step.dx != 0 && step.dy != 0 ? DiagonalCost : StraightCost;
            int g = nodes[static_cast<size_t>(entry.index)].g + StepCost(base, speed);
            if (neighbour.order != 0 && g >= neighbour.g)
                continue;
            neighbour.g = g;
            neighbour.f = g + Heuristic(square.x - goal.x, square.y - goal.y);
            neighbour.parent = entry.index;
            // The new order makes the node's older heap entries stale, and the check after the pop
            // skips them.
            neighbour.order = order++;
            open.push_back({neighbour.f, neighbour.order, index});
            std::push_heap(open.begin(), open.end(), [](const OpenEntry& a, const OpenEntry& b) { return Later(a, b); });
        }
    }
    return false;
}
