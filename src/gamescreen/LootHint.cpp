/*
 * Points an arrow at the nearest marked square for a beginner. Draw runs the whole path: it asks
 * IsShown, lets Search write column and row, and turns those into pixels for the arrow. While the
 * hint is hidden no search runs, so column and row keep the result of the last one.
 */
#include "gamescreen/LootHint.h"

#include "gamescreen/GameScreen.h"
#include "gui/HintArrow.h"
#include "stores/InterfaceHintStore.h"
#include "stores/PlayerStore.h"
#include "world/Creature.h"
#include "world/Map.h"
#include "world/Tile.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr int LastBeginnerLevel = 1;
constexpr int MostLoots = 2;
// The squares looked at, relative to the camera origin: the view and one square around it.
constexpr int FirstSquare = -1;
constexpr int LastColumn = 28;
constexpr int LastRow = 16;
constexpr const char* HintText = "Shift + right click to loot";
constexpr int LootSprite = 12521;
constexpr int TileSize = 32;

} // namespace

bool LootHint::IsShown() const {
    return screen.playerStore->level <= LastBeginnerLevel &&
           screen.interfaceHintStore->GetLootCount() <= MostLoots && screen.ShowsBeginnerHints();
}

void LootHint::Search() {
    column = row = NoTarget;
    LocalPlayer& player = map.GetLocalPlayer();
    const Creature* own = player.GetCreature();
    // Distances are measured from the player's creature, so without one the target stays NoTarget.
    if (!own)
        return;
    int ox = player.GetOriginX();
    int oy = player.GetOriginY();
    int floor = player.GetFloor();
    Position at = own->GetPosition();
    int best = std::numeric_limits<int>::max();
    for (int i = FirstSquare; i <= LastColumn; ++i)
        for (int j = FirstSquare; j <= LastRow; ++j) {
            Tile* tile = map.GetTile(ox + i, oy + j, floor);
            if (!tile || !tile->HasMarkedThing())
                continue;
            // A diagonal step counts as one: from (100, 100) the square (103, 98) is 3 away.
            int distance = std::max(std::abs(ox + i - at.x), std::abs(oy + j - at.y));
            // On a tie the first square found stays, which is the leftmost column and in it the
            // topmost row.
            if (distance < best) {
                best = distance;
                column = i;
                row = j;
            }
        }
}

void LootHint::Draw(KWindow& window) {
    if (!IsShown())
        return;
    Search();
    // The ring's left column and top row are also -1, so a target there draws nothing.
    if (column < 0 || row < 0)
        return;
    int dx = 0;
    int dy = 0;
    if (const Creature* own = map.GetLocalPlayer().GetCreature())
        own->GetWalkOffset(dx, dy, TileSize);
    int t = map.tileWidth;
    // The walk offset is in 32-pixel squares and is scaled to the view: 16 at a width of 48
    // becomes 24.
    int x = map.viewX + column * t - static_cast<int>(static_cast<double>(dx) / TileSize * t) + TileSize / 2;
    int y = map.viewY + row * map.tileHeight - static_cast<int>(static_cast<double>(dy) / TileSize * map.tileHeight) +
            TileSize / 2;
    DrawHintArrow(&window, HintText, x, y, HintArrowSprite::LeftOfPoint, LootSprite);
}
