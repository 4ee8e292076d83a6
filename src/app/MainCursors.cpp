// The game's mouse cursors.
#include "app/Main.h"

#include "engine/Cursor.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"

namespace {

constexpr unsigned DragCursorSprite = 403;
constexpr unsigned HoverCursorSprite = 12981;

} // namespace

void Main::LoadCursors() {
    SpriteStore* sprites = window->GetSpriteStore();
    dragCursor = window->CreateCursor(sprites->GetImage(DragCursorSprite), 0, 0);
    hoverCursor = window->CreateCursor(sprites->GetImage(HoverCursorSprite), 0, 0);
}

void Main::SetCursor(int kind) {
    switch (kind) {
    case 1:
        window->SetSystemCursor(1);
        break;
    case 2:
        window->SetCursor(dragCursor);
        break;
    case 3:
        window->SetSystemCursor(4);
        break;
    case 4:
        window->SetSystemCursor(5);
        break;
    case 5:
        window->SetCursor(hoverCursor);
        break;
    case 6:
        window->SetSystemCursor(8);
        break;
    case 7:
        window->SetSystemCursor(9);
        break;
    default:
        break;
    }
}
