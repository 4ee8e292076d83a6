#pragma once

// The system cursors by the ids KWindow::SetSystemCursor takes and GetCursorId answers.
enum SystemCursor : int {
    SystemCursorArrow = 1,
    SystemCursorCrosshair = 2,
    SystemCursorHand = 3,
    SystemCursorSizeNorthSouth = 4,
    SystemCursorSizeWestEast = 5,
    SystemCursorLink = 6,
    SystemCursorNo = 7,
    // Sizing along the diagonal from top left to bottom right, and the other one.
    SystemCursorSizeFallingDiagonal = 8,
    SystemCursorSizeRisingDiagonal = 9,
};
