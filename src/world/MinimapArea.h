#pragma once
#include <array>
#include <cstdint>

// One cell of an explored minimap area; path finding reads kind and speed.
struct MinimapCell {
    uint8_t kind = 0;
    uint8_t speed = 0;
    uint8_t further = 0;
};

// Cell kinds as path finding reads them.
namespace MinimapKind {
inline constexpr uint8_t Unknown = 0;
inline constexpr uint8_t Blocked = 2;
inline constexpr uint8_t Wall = 3;
// Entered only as the goal.
inline constexpr uint8_t GoalOnly = 4;
} // namespace MinimapKind

// The cells of one explored area of 128 by 128 squares, column by column.
struct MinimapArea {
    static constexpr int Size = 128;

    uint8_t areaX = 0;
    uint8_t areaY = 0;
    uint8_t floor = 0;
    std::array<MinimapCell, Size * Size> cells{};

    // The cell of a square's x and y modulo 128.
    MinimapCell& At(int x, int y) { return cells[static_cast<size_t>(Index(x) * Size + Index(y))]; }
    const MinimapCell& At(int x, int y) const { return cells[static_cast<size_t>(Index(x) * Size + Index(y))]; }

private:
    static int Index(int value) { return ((value % Size) + Size) % Size; }
};
