// P10: the worst path search (goal unreachable, 5000 expansions, a 400 by 400 grid full of
// obstacles) against a plain A* with a binary heap over the same squares.
// P11: the hover and click hit test over a full creature index (Map::MaxCreatures) against one
// pass over a plain array of their screen rectangles.
#include "world/Creature.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"
#include "world/Map.h"
#include "world/MinimapArea.h"
#include "world/PathSearch.h"
#include "world/Tile.h"

#include "BestTimeReporter.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <memory>
#include <queue>
#include <random>
#include <vector>

namespace {

constexpr int GridSize = PathSearch::GridSize;
constexpr int Limit = 5000;
constexpr Position Start{1000, 1000, 7};
// Walled in on the minimap: never reached.
constexpr Position Goal{1150, 1120, 7};
constexpr uint16_t Ground = 100;
constexpr uint16_t Wall = 101;

// A world whose window holds ground with a wall on every third square and whose minimap holds
// the rest of the grid, a third of it blocked.
struct PathWorld {
    // Registers the two item types first, then the own creature, then fills tiles and minimap
    // cells from one draw per square, so both start from the same obstacles. The fixed seed
    // repeats the same layout on each run with the same standard library.
    PathWorld() {
        auto ground = std::make_unique<ItemType>(Ground);
        ground->kind = GroundKind;
        ItemTypes::GetInstance().Add(std::move(ground), Ground);
        auto wall = std::make_unique<ItemType>(Wall);
        wall->flags = ItemFlag::BlocksWalking;
        ItemTypes::GetInstance().Add(std::move(wall), Wall);

        map.ownCreatureId = 1;
        auto own = std::make_unique<Creature>();
        own->SetId(1);
        own->SetPosition(Start);
        map.AddCreature(std::move(own));

        std::mt19937 random(10);
        std::uniform_int_distribution<int> draw(0, 2);
        cornerX = Start.x - GridSize / 2;
        cornerY = Start.y - GridSize / 2;
        cells.resize(GridSize * GridSize);
        for (int column = 0; column < GridSize; ++column) {
            for (int row = 0; row < GridSize; ++row) {
                Position p{cornerX + column, cornerY + row, Start.z};
                // A draw of 0 out of 0 to 2 blocks the square. The draw comes before the test for
                // Start, so exempting Start doesn't shift the numbers that later squares get.
                bool blocked = draw(random) == 0 && !(p == Start);
                if (Tile* tile = map.GetOrCreateTile(p)) {
                    auto item = std::make_unique<Thing>();
                    item->SetId(Ground);
                    tile->AddThing(std::move(item));
                    if (blocked) {
                        auto wallItem = std::make_unique<Thing>();
                        wallItem->SetId(Wall);
                        tile->AddThing(std::move(wallItem));
                    }
                }
                cells[static_cast<size_t>(column * GridSize + row)] = {
                    static_cast<uint8_t>(blocked ? MinimapKind::Blocked : 1), static_cast<uint8_t>(100), 0};
            }
        }
        // Overwrites the goal and its eight neighbours, x 1149 to 1151 and y 1119 to 1121, after
        // the random fill. Done earlier, the loop above would open some of them again and the goal
        // might be reached.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                Cell(Goal.x + dx, Goal.y + dy).kind = MinimapKind::Blocked;
        // Captures this and hands out pointers into cells, so the world must stay where it was
        // built and cells must keep its size.
        map.hooks.minimapCell = [this](int x, int y, int) -> const MinimapCell* {
            int column = x - cornerX;
            int row = y - cornerY;
            // Checked before indexing, as a row outside the grid would land in a neighbouring
            // column: with 400 rows, column 0 row 400 has the index of column 1 row 0.
            if (column < 0 || column >= GridSize || row < 0 || row >= GridSize)
                return nullptr;
            return &cells[static_cast<size_t>(column * GridSize + row)];
        };
    }

    MinimapCell& Cell(int x, int y) { return cells[static_cast<size_t>((x - cornerX) * GridSize + (y - cornerY))]; }

    Map map;
    std::vector<MinimapCell> cells;
    int cornerX = 0;
    int cornerY = 0;
};

PathWorld& World() {
    // Built on the first call, which the path benchmarks make ahead of their timed loops, so the
    // set-up isn't measured.
    static PathWorld world;
    return world;
}

// Textbook A*: scores filled per search, a binary heap of (f, node) with stale entries skipped.
bool PlainAStar(Map& map, Position start, Position goal, int limit, std::vector<int>& parents) {
    const int half = GridSize / 2;
    std::vector<int> g(GridSize * GridSize, INT_MAX);
    std::vector<bool> closed(GridSize * GridSize, false);
    parents.assign(GridSize * GridSize, -1);
    using Entry = std::pair<int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    int startIndex = half * GridSize + half;
    // Start sits in the middle of the grid, and the goal must lie within the grid around it. With
    // 400 squares a side the benchmark's goal is column 350, row 320, index 140320.
    int goalIndex = (goal.x - start.x + half) * GridSize + (goal.y - start.y + half);
    g[startIndex] = 0;
    open.push({PathSearch::Heuristic(start.x - goal.x, start.y - goal.y), startIndex});
    const int steps[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    int expanded = 0;
    while (!open.empty() && expanded < limit) {
        auto [f, index] = open.top();
        open.pop();
        // A square is pushed again whenever its cost drops. The first pop closes it, and later
        // copies are dropped here without counting towards limit.
        if (closed[index])
            continue;
        if (index == goalIndex)
            return true;
        closed[index] = true;
        ++expanded;
        int column = index / GridSize;
        int row = index % GridSize;
        for (const auto& step : steps) {
            int c = column + step[0];
            int r = row + step[1];
            if (c < 0 || c >= GridSize || r < 0 || r >= GridSize)
                continue;
            int n = c * GridSize + r;
            if (closed[n])
                continue;
            Position p{start.x - half + c, start.y - half + r, start.z};
            int speed = map.GetPathSpeed(p, start, n == goalIndex, false);
            if (speed <= 0)
                continue;
            int cost = g[index] + PathSearch::StepCost(step[0] && step[1] ? 25 : 10, speed);
            // An equal cost is turned away too, which keeps the first parent found and spares the
            // heap a duplicate.
            if (cost >= g[n])
                continue;
            g[n] = cost;
            parents[n] = index;
            open.push({cost + PathSearch::Heuristic(p.x - goal.x, p.y - goal.y), n});
        }
    }
    // Reached with an empty heap or a spent limit; the caller can't tell which.
    return false;
}

void BM_FindPathUnreachable(benchmark::State& state) {
    PathWorld& world = World();
    for (auto _ : state) {
        std::list<int> path;
        benchmark::DoNotOptimize(world.map.FindPath(Start, Goal, Limit, path));
    }
}
BENCHMARK(BM_FindPathUnreachable)->Repetitions(5);

void BM_PlainAStarUnreachable(benchmark::State& state) {
    PathWorld& world = World();
    // Kept outside the loop so that its storage is reused; the costs, closed flags and heap are
    // allocated anew in each search and count towards the time.
    std::vector<int> parents;
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainAStar(world.map, Start, Goal, Limit, parents));
}
BENCHMARK(BM_PlainAStarUnreachable)->Repetitions(5);

constexpr uint32_t CreatureCount = Map::MaxCreatures;
constexpr Position HitPlayer{500, 500, 7};

// As many creatures as the map keeps, all within the view around the player.
struct CrowdWorld {
    CrowdWorld() {
        map.ownCreatureId = 1;
        std::mt19937 random(11);
        std::uniform_int_distribution<int> dx(-13, 13);
        std::uniform_int_distribution<int> dy(-7, 7);
        for (uint32_t id = 1; id <= CreatureCount; ++id) {
            auto creature = std::make_unique<Creature>();
            creature->SetId(id);
            // Id 1 is the player in the middle and takes no draw. The braces fix the order of the
            // two draws, x before y, which the arguments of a function call wouldn't.
            Position p = id == 1 ? HitPlayer : Position{HitPlayer.x + dx(random), HitPlayer.y + dy(random), HitPlayer.z};
            creature->SetPosition(p);
            map.AddCreature(std::move(creature));
            // The map may refuse a creature (and then deletes it): only a kept one goes on its square.
            if (Creature* added = map.GetCreature(id))
                map.GetOrCreateTile(p)->AddThing(added);
        }
        for (uint32_t id = 2; id <= CreatureCount; ++id) {
            Creature* creature = map.GetCreature(id);
            if (!creature)
                continue;
            int dx = 0;
            int dy = 0;
            creature->GetWalkOffset(dx, dy, map.tileWidth);
            Position p = creature->GetPosition();
            // Adding 13 and 7 turns offsets from the player into view columns 0 to 26 and rows 0
            // to 14. A creature at x 490 is in column 3, so 3 tile widths right of viewX before
            // its walk offset.
            int left = map.viewX + (p.x - HitPlayer.x + 13) * map.tileWidth + dx;
            int top = map.viewY + (p.y - HitPlayer.y + 7) * map.tileHeight + dy;
            rects.push_back({left, top, left + map.tileWidth, top + map.tileHeight, creature});
        }
    }

    struct ScreenRect {
        int left, top, right, bottom;
        Creature* creature;
    };

    Map map;
    std::vector<ScreenRect> rects;
};

CrowdWorld& Crowd() {
    static CrowdWorld crowd;
    return crowd;
}

// Mouse points moving over the view, one per frame.
int FrameX(int frame) {
    // Steps 37 pixels a frame and wraps at 864, the width of 27 columns of 32: frame 1 gives 41,
    // frame 24 gives 28. As 37 and 864 share no factor, 864 frames visit every x from 4 to 867.
    return 4 + (frame * 37) % (27 * 32);
}
int FrameY(int frame) {
    // Wraps at 480, so the pair of coordinates repeats after 4320 frames.
    return 4 + (frame * 23) % (15 * 32);
}

void BM_CreatureHitTest(benchmark::State& state) {
    CrowdWorld& crowd = Crowd();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        benchmark::DoNotOptimize(crowd.map.GetCreaturesAtScreen(FrameX(frame), FrameY(frame), false));
    }
}
BENCHMARK(BM_CreatureHitTest)->Repetitions(5);

void BM_PlainRectanglePass(benchmark::State& state) {
    CrowdWorld& crowd = Crowd();
    // Counts frames as BM_CreatureHitTest does, so the nth iteration of either tests the same
    // point.
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        int x = FrameX(frame);
        int y = FrameY(frame);
        std::vector<Creature*> hits;
        // All four edges count as inside, so a point on the border of two touching rectangles hits
        // both.
        for (const auto& rect : crowd.rects)
            if (x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom)
                hits.push_back(rect.creature);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_PlainRectanglePass)->Repetitions(5);

// What the hit test costs in a frame after the crowd moved: its boxes are rebuilt once.
void BM_CreatureHitTestAfterMoves(benchmark::State& state) {
    CrowdWorld& crowd = Crowd();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Called in every iteration, so none can use the boxes of the one before.
        crowd.map.TouchCreatures();
        benchmark::DoNotOptimize(crowd.map.GetCreaturesAtScreen(FrameX(frame), FrameY(frame), false));
    }
}
BENCHMARK(BM_CreatureHitTestAfterMoves)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    // The strings repeat the function names that BENCHMARK registers and must follow a rename.
    // BM_CreatureHitTestAfterMoves stands in neither pair.
    return RunBenchmarks(argc, argv,
                         {{"P10", "BM_FindPathUnreachable", "BM_PlainAStarUnreachable"},
                          {"P11", "BM_CreatureHitTest", "BM_PlainRectanglePass"}},
                         BestTimeReporter::Measure::CpuTime, Order::Interleaved);
}
