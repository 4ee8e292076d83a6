/*
 * Checks the route search behind map.FindPath, first on small worlds whose routes can be worked
 * out by hand, then against a second, plain search on random worlds. Tests lay ground and
 * obstacles on the fixture's map and put minimap squares into a table that a map hook reads during
 * the search. Find runs one search from Start and hands back its directions, an empty list meaning
 * no route. ListSearch takes the same map, start, goal and limit and gives the expected route.
 */
#include "WorldFixture.h"
#include "world/MinimapArea.h"
#include "world/PathSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <random>
#include <tuple>

namespace {

// The search as first written: a node grid zero-filled per search and a list kept sorted by f
// (ties in arrival order), re-sorted stably after every improvement. Paths must match it.
std::list<int> ListSearch(Map& map, Position start, Position goal, int limit) {
    constexpr int size = PathSearch::GridSize;
    struct Node {
        int x, y, g, f, parent = -1;
        bool closed = false, opened = false;
    };
    std::vector<Node> nodes(size * size);
    int cx = start.x - size / 2;
    int cy = start.y - size / 2;
    // The index holds just for squares inside the window, so neighbours are checked against its
    // bounds before they are looked up.
    auto at = [&](int x, int y) { return (x - cx) * size + (y - cy); };
    std::list<int> open;
    auto sortedInsert = [&](int index) {
        // Strictly greater matters: with f values 40, 50, 50, 60 in the list, a new 50 lands
        // before the 60. Stopping at an equal f would let it overtake the earlier ones.
        auto it = std::find_if(open.begin(), open.end(), [&](int other) { return nodes[other].f > nodes[index].f; });
        open.insert(it, index);
    };
    int s = at(start.x, start.y);
    nodes[s] = {start.x, start.y, 0, PathSearch::Heuristic(start.x - goal.x, start.y - goal.y)};
    nodes[s].opened = true;
    open.push_back(s);
    Tile* startTile = map.GetTile(start);
    bool freeStart = startTile && startTile->HasFlag(TileFlag::Passable);
    // Straight steps come before diagonal ones. Ties go by arrival, so another order here can
    // bring out a different route of the same cost.
    const int order[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    int expanded = 0;
    std::list<int> path;
    while (!open.empty() && expanded < limit) {
        int current = open.front();
        open.pop_front();
        // The goal is tested before the count goes up, so taking it from the list uses nothing of
        // the limit.
        if (nodes[current].x == goal.x && nodes[current].y == goal.y) {
            // Parents lead from the goal back to the start, whose parent is -1; pushing at the
            // front turns the steps into walking order. A goal equal to the start gives no steps.
            for (int c = current; nodes[c].parent >= 0; c = nodes[c].parent) {
                const Node& p = nodes[nodes[c].parent];
                path.push_front(GetDirectionOf(nodes[c].x - p.x, nodes[c].y - p.y));
            }
            return path;
        }
        ++expanded;
        nodes[current].closed = true;
        for (const auto& d : order) {
            int nx = nodes[current].x + d[0];
            int ny = nodes[current].y + d[1];
            if (nx < cx || nx >= cx + size || ny < cy || ny >= cy + size)
                continue;
            int n = at(nx, ny);
            // A closed square is final, even if a cheaper way to it turns up later.
            if (nodes[n].closed)
                continue;
            bool isGoal = nx == goal.x && ny == goal.y;
            // The allowance for a free start holds for steps taken from the start square itself,
            // not for later ones.
            int speed = map.GetPathSpeed({nx, ny, goal.z}, start, isGoal, current == s && freeStart);
            if (speed <= 0)
                continue;
            int g = nodes[current].g + PathSearch::StepCost(d[0] && d[1] ? 25 : 10, speed);
            // An equal cost does not replace the parent, so the way found first stays.
            if (nodes[n].opened && g >= nodes[n].g)
                continue;
            nodes[n].x = nx;
            nodes[n].y = ny;
            nodes[n].g = g;
            nodes[n].f = g + PathSearch::Heuristic(nx - goal.x, ny - goal.y);
            nodes[n].parent = current;
            if (!nodes[n].opened) {
                nodes[n].opened = true;
                sortedInsert(n);
            } else {
                // The improved node is already in the list, so it moves by sorting instead of
                // being inserted a second time. The stable sort keeps it behind equals that stood
                // before it.
                std::vector<int> items(open.begin(), open.end());
                std::stable_sort(items.begin(), items.end(), [&](int a, int b) { return nodes[a].f < nodes[b].f; });
                open.assign(items.begin(), items.end());
            }
        }
    }
    return path;
}

class PathTest : public ::testing::Test, public WorldFixture {
protected:
    PathTest() {
        // The pointer leads into cells and holds until that entry is erased; null stands for a
        // square the minimap does not know.
        map.hooks.minimapCell = [this](int x, int y, int z) -> const MinimapCell* {
            auto found = cells.find({x, y, z});
            return found == cells.end() ? nullptr : &found->second;
        };
    }

    std::list<int> Find(Position goal, int limit = 3000) {
        std::list<int> path;
        bool found = map.FindPath(Start, goal, limit, path);
        // FindPath must report success exactly when it gives steps, so a start that is already the
        // goal counts as not found.
        EXPECT_EQ(found, !path.empty());
        return path;
    }

    std::map<std::tuple<int, int, int>, MinimapCell> cells;
};

using Path = std::list<int>;

} // namespace

TEST_F(PathTest, ShortRoutes) {
    Floor(95, 95, 105, 105);
    EXPECT_EQ(Find(Start), Path{});
    EXPECT_EQ(Find({101, 100, 7}), Path{DirectionEast});
    // Two straight steps (20) cost less than one diagonal step (25).
    EXPECT_EQ(Find({101, 101, 7}), (Path{DirectionEast, DirectionSouth}));
    EXPECT_EQ(Find({102, 97, 7}), (Path{DirectionEast, DirectionEast, DirectionNorth, DirectionNorth, DirectionNorth}));
    Put({101, 100, 7}, Wall);
    Put({100, 101, 7}, Wall);
    EXPECT_EQ(Find({101, 101, 7}), Path{DirectionSouthEast});
    EXPECT_EQ(Find({101, 100, 8}), Path{});
    EXPECT_EQ(Find({101, 100, 7}, 0), Path{});
    EXPECT_EQ(Find({100 + 200, 100, 7}), Path{});
}

TEST_F(PathTest, StepCostsFollowTheGround) {
    EXPECT_EQ(PathSearch::StepCost(10, 50), 20);
    EXPECT_EQ(PathSearch::StepCost(25, 50), 50);
    EXPECT_EQ(PathSearch::StepCost(10, 200), 5);
    EXPECT_EQ(PathSearch::StepCost(25, 30), 83);
    EXPECT_EQ(PathSearch::Heuristic(3, -1), 5 * (1 + 2 * 4));
    // A straight corridor of slow ground next to a detour of fast ground: the detour wins.
    Floor(100, 100, 106, 100, SlowGround);
    // The straight way costs six slow steps of 10 * 100 / 50 = 20, together 120. The goal lies on
    // the slow row, so the detour has to come back up once, which the last check counts.
    Floor(100, 101, 106, 101, FastGround);
    Path path = Find({106, 100, 7});
    EXPECT_NE(path, Path(6, DirectionEast));
    EXPECT_EQ(path, ListSearch(map, Start, {106, 100, 7}, 3000));
    EXPECT_EQ(std::count(path.begin(), path.end(), DirectionNorth) + std::count(path.begin(), path.end(), DirectionNorthEast), 1);
}

TEST_F(PathTest, AvoidedItemsStopARouteExceptOnTheGoal) {
    Floor(100, 99, 103, 101);
    Put({101, 100, 7}, AvoidItem);
    EXPECT_EQ(Find({101, 100, 7}), Path{DirectionEast});
    // Four straight steps around the item cost 40, two diagonal ones 50, hence the size of 4.
    Path around = Find({102, 100, 7});
    EXPECT_EQ(around.size(), 4u);
    EXPECT_NE(around.front(), DirectionEast);
}

TEST_F(PathTest, UnknownSquaresNearTheStartAreNeverEnteredFartherOnesByTheMinimap) {
    Floor(100, 100, 105, 100);
    // Known ground ends at x 105; squares 106 to 110 are unknown to the window.
    for (int x = 106; x <= 110; ++x)
        cells[{x, 100, 7}] = {1, 100, 0};
    EXPECT_EQ(Find({110, 100, 7}).size(), 0u);
    // From x 109 on they are far enough to come from the minimap.
    cells.erase({106, 100, 7});
    Floor(106, 100, 108, 100);
    EXPECT_EQ(Find({110, 100, 7}).size(), 10u);
    // A goal-only square may end a route but not lie inside one, as 109 does next.
    cells[{110, 100, 7}] = {MinimapKind::GoalOnly, 100, 0};
    EXPECT_EQ(Find({110, 100, 7}).size(), 10u);
    cells[{109, 100, 7}] = {MinimapKind::GoalOnly, 100, 0};
    EXPECT_EQ(Find({110, 100, 7}).size(), 0u);
    cells[{109, 100, 7}] = {1, 0, 0};
    EXPECT_EQ(Find({110, 100, 7}).size(), 0u);
}

TEST_F(PathTest, ACreatureOnTheStartsNeighbourIsPassedOnlyFromAFreeStart) {
    Floor(100, 100, 102, 100);
    AddCreature(9, {101, 100, 7});
    EXPECT_EQ(Find({102, 100, 7}), Path{});
    map.GetTile(Start)->SetFlags(TileFlag::Passable);
    EXPECT_EQ(Find({102, 100, 7}), (Path{DirectionEast, DirectionEast}));
}

TEST_F(PathTest, PathsMatchTheSortedListSearchOnRandomWorlds) {
    std::mt19937 random(20);
    for (int round = 0; round < 20; ++round) {
        map.ClearTiles();
        cells.clear();
        std::uniform_int_distribution<int> kind(0, 9);
        for (int x = 74; x <= 137; ++x) {
            for (int y = 86; y <= 149; ++y) {
                int k = kind(random);
                if (k == 0)
                    continue;
                Put({x, y, 7}, k < 3 ? SlowGround : k < 5 ? FastGround : Ground);
                if (k == 9)
                    Put({x, y, 7}, Wall);
            }
        }
        // Squares left without a tile get a minimap entry instead, with a kind from 0 to 4 and a
        // second value from 50 to 140, which fits uint8_t.
        for (int x = 60; x < 160; ++x)
            for (int y = 60; y < 170; ++y)
                if (!map.GetTile(x, y, 7))
                    cells[{x, y, 7}] = {static_cast<uint8_t>(kind(random) % 5), static_cast<uint8_t>(50 + kind(random) * 10), 0};
        std::uniform_int_distribution<int> goalX(60, 159);
        std::uniform_int_distribution<int> goalY(60, 169);
        Position goal{goalX(random), goalY(random), 7};
        // Under the lower limit both searches must give up at the same point, not just agree on
        // routes they finish.
        int limit = round % 3 == 0 ? 500 : 3000;
        std::list<int> path;
        map.FindPath(Start, goal, limit, path);
        EXPECT_EQ(path, ListSearch(map, Start, goal, limit)) << "round " << round;
    }
}
