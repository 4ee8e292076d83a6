#pragma once
#include <cstdint>

class GameScreen;
class KWindow;
class Map;

// The arrow that points a new character (level 1 at most, no more than two loots yet, beginner
// hints shown) at the nearest square in view with something to loot, saying how to loot it.
//
// The nearest square is looked for at most every SearchInterval milliseconds of Clock::Now, and
// at once on the first draw; a pause between frames (a minimised window) does not stop the
// search for good.
class LootHint {
public:
    static constexpr int NoTarget = -1;
    static constexpr uint32_t SearchInterval = 500;

    LootHint(GameScreen& screen, Map& map) : screen(screen), map(map) {}

    // Once a frame, after the map: searches when due, then points at the target.
    void Draw(KWindow& window);

    // View-relative square of the target (from the camera origin), NoTarget for none.
    int GetColumn() const { return column; }
    int GetRow() const { return row; }

private:
    bool IsShown() const;
    void Search();

    GameScreen& screen;
    Map& map;
    int column = NoTarget;
    int row = NoTarget;
    // Clock::Now time of the next search.
    uint32_t searchDeadline = 0;
    bool searched = false;
};
