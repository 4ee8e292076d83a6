#pragma once
#include "engine/Color.h"

#include <array>
#include <memory>
#include <vector>

class Map;

// A light on a square near the player: its square relative to the camera origin, its strength in
// squares and its colour.
struct StaticLight {
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t level = 0;
    Color colour;
};

// The darkness of the world: 0 is full daylight, 100 full darkness. Lights on squares brighten
// and tint it, light-giving creatures and animations brighten it further each frame. It is drawn
// over the map as cells of 16 pixels, black with an alpha per corner plus an additive colour
// layer. One instance, made on first use and never freed; every grid is allocated with it, so no
// frame allocates.
//
// Grid cell (X, Y), counted in cells from the camera origin's top-left, lives at X + 8, Y + 8,
// so cells -8 to 246 exist each way. Only the cells a frame reads (-8..64 by -8..40) are ever
// computed: a light level is a byte from the server, and a light of level 255 would otherwise
// make each rebuild visit the whole grid once per light.
class AmbientLight {
public:
    static constexpr int GridSize = 255;
    static constexpr int GridOffset = 8;
    // The cells drawn each frame.
    static constexpr int FirstCell = -8;
    static constexpr int LastColumn = 61;
    static constexpr int LastRow = 37;

    static AmbientLight* GetInstance();

    // The map whose creatures, origin and view the light follows; null draws nothing.
    void SetMap(Map* value) { map = value; }
    // The server's ambient value.
    void SetLevel(int value);
    int GetLevel() const { return serverLevel; }
    void SetSources(std::vector<StaticLight> lights);
    // Computes and draws one frame. When this frame's darkness is the last one's and the smoothing
    // has come to rest, the blur and the smoothing would give the drawn grids again: they are kept.
    void Update();

    // The steps of Update, each on the whole grid or the drawn window.
    void Rebuild();
    void AddCreatureLights();
    void Blur();
    // Whether no drawn cell changed: then the same blurred grids would smooth to the same again.
    bool Smooth();
    // The corners of every drawn cell into the two grids.
    void FillCorners();
    // The two grids drawn as the light in one call.
    void Draw(int offsetX, int offsetY);

    // Darkness 0..1 of a cell from the level and the static lights, of this frame and as drawn.
    float StaticDarkness(int x, int y) const { return staticDarkness[Index(x, y)]; }
    float FrameDarkness(int x, int y) const { return frameDarkness[Index(x, y)]; }
    float DrawnDarkness(int x, int y) const { return drawnDarkness[Index(x, y)]; }
    Color StaticColour(int x, int y) const { return staticColour[Index(x, y)]; }
    Color DrawnColour(int x, int y) const { return drawnColour[Index(x, y)]; }
    // The level the next rebuild uses (random below ground).
    int GetRebuildLevel() const { return level; }
    bool IsDirty() const { return dirty; }
    // Whether the last frame's smoothing changed no drawn cell.
    bool IsAtRest() const { return settled; }

private:
    AmbientLight();
    static size_t Index(int x, int y) {
        return static_cast<size_t>(x + GridOffset) * GridSize + static_cast<size_t>(y + GridOffset);
    }
    // Visits the index of every cell a frame reads (the drawn window and the blur's reach); the
    // static grids are rebuilt only there, so a light's work is bounded whatever its level.
    template <typename Visit>
    void ForEachReadCell(Visit visit);
    // Lowers this frame's darkness around a light centre (16 units a square) of reach r units.
    void LightUp(double centreX, double centreY, double reach);
    // Whether the cells a frame reads are as dark as the last frame left them; keeps them for the
    // next frame when not.
    bool SameFrameDarkness();

    Map* map = nullptr;
    std::vector<StaticLight> lights;
    bool dirty = true;
    bool scaled = false;
    int serverLevel = 0;
    int level = 0;
    std::vector<float> staticDarkness;
    std::vector<float> frameDarkness;
    std::vector<float> drawnDarkness;
    std::vector<Color> staticColour;
    std::vector<Color> frameColour;
    std::vector<Color> drawnColour;
    std::vector<float> previousDarkness;
    std::vector<Color> previousColour;
    bool smoothingStarted = false;
    // The last frame's darkness of the cells a frame reads, and whether its smoothing changed no
    // drawn cell.
    std::vector<float> lastFrameDarkness;
    bool settled = false;
    // Working grids: the four nearest light fractions of each cell, the blur's first pass.
    std::vector<std::array<float, 4>> nearest;
    std::vector<float> blurDarkness;
    std::vector<Color> blurColour;
    // The drawn corners, row after row: black with the darkness as alpha, and the added colour.
    std::vector<uint32_t> shade;
    std::vector<uint32_t> tint;
};
