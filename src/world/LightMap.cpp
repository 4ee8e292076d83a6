// The light-area overlay: the field of the areas' strength on a grid of squares, smoothed once,
// then drawn as a fixed pattern of sprites with an alpha per corner.
#include "world/LightMap.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "world/Map.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int TileSize = 32;
constexpr int HalfTile = 16;
constexpr int NearRadii = 12;
constexpr float FieldScale = 0.65f;

// The % operator keeps the sign of the value, so n is added once more: -1 with n = 4 gives (-1 +
// 4) % 4 = 3.
int Remainder(int64_t value, int n) {
    return static_cast<int>((value % n + n) % n);
}

// White with the value as alpha in the top byte: 0.5 becomes 127. Values outside 0 to 1 are
// clamped.
uint32_t White(float value) {
    return static_cast<uint32_t>(std::clamp(static_cast<int>(255.0f * value), 0, 255)) << 24 | 0xffffff;
}

} // namespace

LightMap* LightMap::Instance() {
    static LightMap* instance = new LightMap();
    return instance;
}

bool LightMap::IsAreaNear(int originX, int originY) const {
    // In 64 bits: radii and squares come from the server.
    return std::any_of(sources.begin(), sources.end(), [&](const LightArea& area) {
        // A radius of 2 reaches 24 squares, and the comparison is strict: 23 squares away is near,
        // 24 is not. A radius of 0 is never near.
        int64_t reach = int64_t{NearRadii} * area.radius;
        return std::abs(int64_t{area.x} - originX) < reach && std::abs(int64_t{area.y} - originY) < reach;
    });
}

// Recomputes the field only when its inputs changed, but draws the cells on each call that gets
// past the checks.
void LightMap::Compute() {
    if (!map || map->GetLocalPlayer().GetFloor() > Map::GroundFloor)
        return;
    LocalPlayer& player = map->GetLocalPlayer();
    int originX = player.GetOriginX();
    int originY = player.GetOriginY();
    if (!IsAreaNear(originX, originY))
        return;
    scaled = map->tileWidth != TileSize;
    int walkX = 0;
    int walkY = 0;
    player.GetWalkOffset(walkX, walkY, TileSize);
    // The field depends only on the origin and the areas. The walk offset merely moves the drawn
    // cells, so a step in progress needs no new grid.
    if (!computed || originX != gridOriginX || originY != gridOriginY || sources != gridSources)
        ComputeGrid(originX, originY);
    KWindow* window = map->window;
    SpriteStore* store = window ? window->GetSpriteStore() : nullptr;
    if (!store || !window->GetGraphics())
        return;
    // Fetched once per call, since the cells share these few sprites.
    Texture* pattern[PatternSize * PatternSize];
    for (int sprite = 0; sprite < PatternSize * PatternSize; ++sprite)
        pattern[sprite] = store->GetTexture(static_cast<unsigned>(FirstPatternSprite + sprite));
    for (int i = FirstPoint; i <= LastColumn; ++i)
        for (int j = FirstPoint; j <= LastRow; ++j)
            DrawCell(i, j, walkX, walkY, pattern);
}

void LightMap::ComputeGrid(int originX, int originY) {
    for (int i = FirstPoint; i <= LastColumn; ++i) {
        for (int j = FirstPoint; j <= LastRow; ++j) {
            float value = 0.0f;
            for (const LightArea& area : sources) {
                // Measures in pixels from the grid point to the centre of the area's square. An
                // area 2 squares right of the origin is 2 * 32 + 16 = 80 from point 0. The
                // strength is full within the radius and falls with the square of the distance
                // beyond it.
                double dx = double(TileSize) * (int64_t{area.x} - originX) + HalfTile - double(TileSize) * i;
                double dy = double(TileSize) * (int64_t{area.y} - originY) + HalfTile - double(TileSize) * j;
                double reach = double(TileSize) * area.radius;
                double distance = dx * dx + dy * dy;
                // At the area's own centre the light is full.
                double strength = distance > 0.0 ? std::min(1.0, reach * reach / distance) : 1.0;
                // The strongest area wins; overlapping areas do not add up.
                value = std::max(value, static_cast<float>(strength * area.intensity));
            }
            grid[i - FirstPoint][j - FirstPoint] = FieldScale * value;
        }
    }
    // Averages each point with its neighbours in place, so later points take in values already
    // smoothed and the loop order is part of the result.
    for (int i = FirstPoint; i <= LastColumn; ++i) {
        for (int j = FirstPoint; j <= LastRow; ++j) {
            float sum = 0.0f;
            for (int a = i - 1; a <= i + 1; ++a)
                for (int b = j - 1; b <= j + 1; ++b)
                    if (a >= FirstPoint && a <= LastColumn && b >= FirstPoint && b <= LastRow)
                        sum += grid[a - FirstPoint][b - FirstPoint];
            // Divides by 9 even where neighbours are missing, which fades the border: the first
            // corner of an even 0.9 field gets 4 * 0.9 / 9 = 0.4.
            grid[i - FirstPoint][j - FirstPoint] = std::clamp(sum / 9.0f, 0.0f, 1.0f);
        }
    }
    // Remembers the inputs of this grid for the comparison in Compute.
    gridSources = sources;
    gridOriginX = originX;
    gridOriginY = originY;
    computed = true;
}

void LightMap::DrawCell(int i, int j, int offsetX, int offsetY,
                        Texture* const (&pattern)[PatternSize * PatternSize]) {
    KGraphics* graphics = map->window->GetGraphics();
    LocalPlayer& player = map->GetLocalPlayer();
    // The sprite is chosen by world square rather than screen cell, so the pattern stays with the
    // ground when the origin moves.
    int sprite = Remainder(int64_t{player.GetOriginX()} + i, PatternSize) +
                 PatternSize * Remainder(int64_t{player.GetOriginY()} + j, PatternSize);
    Texture* texture = pattern[sprite];
    if (!texture)
        return;
    int x = TileSize * i - offsetX;
    int y = TileSize * j - offsetY;
    // The view position is added only when the map is drawn at the plain tile size.
    if (!scaled) {
        x += map->viewX;
        y += map->viewY;
    }
    auto at = [&](int a, int b) { return grid[a - FirstPoint][b - FirstPoint]; };
    // Each corner takes the alpha of its own grid point. Neighbouring cells share those points, so
    // the shading runs on without a seam.
    graphics->DrawSpriteColored(texture, x, y, TileSize, TileSize, texture->width, texture->height, 0, 0,
                                texture->width, texture->height, White(at(i, j)), White(at(i + 1, j)),
                                White(at(i, j + 1)), White(at(i + 1, j + 1)));
}
