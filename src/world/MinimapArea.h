#pragma once
#include "engine/Texture.h"

#include <array>
#include <cstddef>
#include <cstdint>

class GraphicsEngine;

// One cell of an explored minimap area; path finding reads kind and speed.
struct MinimapCell {
    uint8_t kind = 0;
    // Ground speed, 100 normal.
    uint8_t speed = 100;
    // Bit FloorUpFlag marks a floor change that leads up; the other bits are carried unread.
    uint8_t further = 0;

    static constexpr uint8_t FloorUpFlag = 4;

    bool operator==(const MinimapCell&) const = default;
};

// Cell kinds as path finding and the area picture read them.
namespace MinimapKind {
inline constexpr uint8_t Unknown = 0;
inline constexpr uint8_t Walkable = 1;
inline constexpr uint8_t Blocked = 2;
inline constexpr uint8_t Wall = 3;
// A floor change: entered only as the goal.
inline constexpr uint8_t GoalOnly = 4;
} // namespace MinimapKind

// The cells of one explored area of 128 by 128 squares, column by column, and the picture made
// from them. Areas and their pictures are made and drawn on the main thread only.
struct MinimapArea {
    static constexpr int Size = 128;
    // Areas per side of a floor; world x and y run from 0 to Areas * Size - 1.
    static constexpr int Areas = 50;
    static constexpr int Floors = 16;
    // An area fades in over this many milliseconds after it enters the cache.
    static constexpr int FadeMs = 300;

    uint8_t areaX = 0;
    uint8_t areaY = 0;
    uint8_t floor = 0;
    std::array<MinimapCell, Size * Size> cells{};
    // Made from the cells when first asked for after they changed.
    OwnedTexture texture;
    bool dirty = false;
    // Whether the area entered the cache, and the Clock::Now of that moment; any tick may be it,
    // negative ones too, so the fade measures the unsigned distance from it.
    bool loaded = false;
    uint32_t loadedAt = 0;

    // The cell of a square's x and y modulo 128.
    MinimapCell& At(int x, int y) { return cells[static_cast<size_t>(Index(x) * Size + Index(y))]; }
    const MinimapCell& At(int x, int y) const { return cells[static_cast<size_t>(Index(x) * Size + Index(y))]; }

    // The picture, rebuilt first when dirty; null for an area that never entered the cache.
    Texture* GetTexture(GraphicsEngine& engine);
    // 0 before the area entered the cache, then rising to 255 over FadeMs.
    int GetFadeAlpha() const;
    // A 128 by 128 picture, one pixel per cell in the colour of its kind, uploaded with nearest
    // sampling in place of the previous one.
    void BuildTexture(GraphicsEngine& engine);

private:
    static int Index(int value) { return ((value % Size) + Size) % Size; }
};

// The colour of a cell kind as 0xAARRGGBB on the given floor; transparent for kinds without one.
uint32_t MinimapKindColor(uint8_t kind, int floor);

// Decodes an area record (the empty flag; when 0, rows of cells each led by a flag byte, see the
// source) from at most size bytes into the area's cells. Returns the bytes used. Cells the bytes
// do not reach keep their values; complete, when given, tells whether the record was whole.
size_t DecodeMinimapCells(MinimapArea& area, const uint8_t* bytes, size_t size, bool* complete = nullptr);
// The bytes an area record takes, as DecodeMinimapCells reads it, without decoding its cells.
size_t MeasureMinimapCells(const uint8_t* bytes, size_t size, bool* complete = nullptr);
