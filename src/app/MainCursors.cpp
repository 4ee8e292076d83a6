// The game's mouse cursors.
#include "app/Main.h"

#include "engine/Cursor.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/SystemCursor.h"

namespace {

constexpr unsigned DragCursorSprite = 403;
constexpr unsigned HoverCursorSprite = 12981;

} // namespace

// Takes both images from the window's sprite store, so the window must exist before this is
// called. SetCursor hands out the two results for the drag and hover kinds and builds nothing
// itself, so this has to run before those kinds are asked for.
void Main::LoadCursors() {
    SpriteStore* sprites = window->GetSpriteStore();
    dragCursor = window->CreateCursor(sprites->GetImage(DragCursorSprite), 0, 0);
    hoverCursor = window->CreateCursor(sprites->GetImage(HoverCursorSprite), 0, 0);
}

// The drag and hover kinds use the cursors made by LoadCursors, and the other known kinds use the
// system's own.
void Main::SetCursor(int kind) {
    switch (kind) {
    case CursorKindArrow:
        window->SetSystemCursor(SystemCursorArrow);
        break;
    case CursorKindDrag:
        window->SetCursor(dragCursor);
        break;
    case CursorKindSizeNorthSouth:
        window->SetSystemCursor(SystemCursorSizeNorthSouth);
        break;
    case CursorKindSizeWestEast:
        window->SetSystemCursor(SystemCursorSizeWestEast);
        break;
    case CursorKindHover:
        window->SetCursor(hoverCursor);
        break;
    case CursorKindSizeFallingDiagonal:
        window->SetSystemCursor(SystemCursorSizeFallingDiagonal);
        break;
    case CursorKindSizeRisingDiagonal:
        window->SetSystemCursor(SystemCursorSizeRisingDiagonal);
        break;
    // An unknown kind changes nothing: the cursor set last stays.
    default:
        break;
    }
}
