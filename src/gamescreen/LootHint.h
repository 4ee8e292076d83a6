#pragma once

class GameScreen;
class KWindow;
class Map;

// The arrow that points a new character (level 1 at most, no more than two loots yet, beginner
// hints shown) at the nearest square in view with something to loot, saying how to loot it.
//
// The nearest square is looked for on every frame, so that the arrow follows a step at once and
// also after a pause between frames (a minimised window). A search looks at the 30 by 18 squares
// of the view and the ring around it on the player's floor, each with at most Tile::MaxItems
// items and as many top items: about what drawing that floor walks.
class LootHint {
public:
    static constexpr int NoTarget = -1;

    LootHint(GameScreen& screen, Map& map) : screen(screen), map(map) {}

    // Once a frame, after the map: searches, then points at the target.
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
};
