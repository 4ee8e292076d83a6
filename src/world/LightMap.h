#pragma once
#include <utility>
#include <vector>

class Map;
struct Texture;

// One light area of the server: a square and the radius its light reaches, at an intensity.
struct LightArea {
    int x = 0;
    int y = 0;
    int radius = 0;
    float intensity = 0.5f;

    bool operator==(const LightArea&) const = default;
};

// The overlay of the server's light areas: near them, above ground, a fixed 8 by 8 pattern of
// sprites is drawn over the map with an alpha that follows a smoothed field of the areas'
// strength. One instance, made on first use and never freed.
class LightMap {
public:
    // Grid points i = -2..30 and j = -2..18 live at i + 2, j + 2.
    static constexpr int Columns = 33;
    static constexpr int Rows = 21;
    static constexpr int FirstPoint = -2;
    static constexpr int LastColumn = 29;
    static constexpr int LastRow = 17;
    // Sprites of the pattern, 8 by 8 of them from here on.
    static constexpr int FirstPatternSprite = 3229;
    static constexpr int PatternSize = 8;

    static LightMap* Instance();

    // The map whose origin, floor and view the overlay follows; null draws nothing.
    void SetMap(Map* value) { map = value; }
    // Replaces every area; an empty list clears them.
    void SetSources(std::vector<LightArea> areas) { sources = std::move(areas); }
    // Gives the areas up, leaving none: their room serves the list that replaces them.
    std::vector<LightArea> TakeSources() { return std::exchange(sources, {}); }
    const std::vector<LightArea>& GetSources() const { return sources; }
    // Computes and draws one frame; nothing below ground or far from every area.
    void Compute();
    // The light value of a grid point after the last computation.
    float GetValue(int i, int j) const { return grid[i - FirstPoint][j - FirstPoint]; }
    bool IsComputed() const { return computed; }

private:
    LightMap() = default;
    bool IsAreaNear(int originX, int originY) const;
    // The field of the areas around the origin into the grid, smoothed.
    void ComputeGrid(int originX, int originY);
    void DrawCell(int i, int j, int offsetX, int offsetY,
                  Texture* const (&pattern)[PatternSize * PatternSize]);

    Map* map = nullptr;
    float grid[Columns][Rows] = {};
    std::vector<LightArea> sources;
    bool computed = false;
    bool scaled = false;
    // What the grid was computed from: it stays while the areas and the origin do.
    std::vector<LightArea> gridSources;
    int gridOriginX = 0;
    int gridOriginY = 0;
};
