#pragma once

// The game's mouse cursors, by the kinds the program's cursor setter takes.
enum CursorKind : int {
    CursorKindArrow = 1,
    CursorKindDrag = 2,
    CursorKindSizeNorthSouth = 3,
    CursorKindSizeWestEast = 4,
    CursorKindHover = 5,
    CursorKindSizeFallingDiagonal = 6,
    CursorKindSizeRisingDiagonal = 7,
};
