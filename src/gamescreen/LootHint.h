#pragma once
#include <cstdint>

class GameScreen;
class Map;

// The arrow that points a new character at the nearest square to loot. Its search and drawing
// come with the beginner aids; until then it points nowhere.
class LootHint {
public:
    // No target yet, and no search before the deadline.
    static constexpr int NoTarget = -1;
    static constexpr uint32_t NoDeadline = 0x7FFFFFFF;

    LootHint(GameScreen& screen, Map& map, int column, int row, uint32_t searchDeadline)
        : screen(screen), map(map), column(column), row(row), searchDeadline(searchDeadline) {}

    GameScreen& screen;
    Map& map;
    // View-relative square of the target.
    int column;
    int row;
    // Clock::Now time of the next search.
    uint32_t searchDeadline;
};
