#pragma once
#include "world/Position.h"

#include <cstdint>
#include <list>
#include <vector>

class Map;

// One A* search over a 400 by 400 grid around the start, on the start's floor. The open list
// is a binary heap ordered by f and then by when a node entered or last improved, which pops
// squares in the same order as a list kept sorted by f with ties first come, first served;
// so the path is the same square for square. Nodes carry the number of the search that last
// touched them, so that nothing is cleared between searches.
class PathSearch {
public:
    static constexpr int GridSize = 400;
    static constexpr int StraightCost = 10;
    static constexpr int DiagonalCost = 25;

    bool Find(Map& map, Position start, Position goal, int limit, std::list<int>& path);

    // 10 per straight and 25 per diagonal step of the shortest octile route.
    static int Heuristic(int dx, int dy);
    // The cost of a step of base cost b onto ground of speed s percent (s above 0).
    static int StepCost(int base, int speed);

private:
    struct Node {
        int32_t g = 0;
        int32_t f = 0;
        int32_t parent = -1;
        uint32_t order = 0;
        uint32_t search = 0;
        bool closed = false;
    };
    struct OpenEntry {
        int32_t f;
        uint32_t order;
        int32_t index;
    };

    Node& Touch(int index);

    std::vector<Node> nodes;
    std::vector<OpenEntry> open;
    uint32_t search = 0;
};
