// Highlights of squares on the player's floor, drawn into the game view after the world: the
// drop marker under a dragged thing, the spell area in spell-cursor mode, the frame of the square
// under the mouse, and the walk destination.
#include "world/Map.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SystemCursor.h"
#include "world/Creature.h"
#include "world/MapSquares.h"
#include "world/Tile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Colours hold alpha in the top byte, then blue, green and red: 0xc81e461e is alpha 200, blue 30,
// green 70, red 30.
constexpr FrameColours HoverFrame{0x5affffff, 0x6effffff, 0x14ffffff};
constexpr FrameColours DestinationFrame{0xc81e461e, 0xdc328232, 0x3c1e461e};
constexpr int DestinationMarkerSprite = 3428;

// The spell area: 15 columns by 11 rows around the aimed square; drawn faint (and with the "no"
// cursor) when the aimed square lies farther than this from the player.
constexpr int AreaColumns = 15;
constexpr int AreaRows = 11;
constexpr int AreaReachColumns = 10;
constexpr int AreaReachRows = 7;
constexpr double FaintArea = 0.1;

// The drop marker pulses every 800 ms, red-blue where the thing cannot go.
constexpr double DropPulseMs = 800.0;
constexpr uint32_t DropColour = 0x64b4c8;
constexpr uint32_t BlockedDropColour = 0x3c3cc8;

// Clamping comes before the shift because a caller may pass a negative alpha: DrawSpellArea gets
// 100 - 25 * 7 = -75 at its outer columns, which becomes 0 here.
uint32_t WithAlpha(uint32_t colour, int alpha) {
    return static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24 | (colour & 0xffffff);
}

} // namespace

// Gives each square of the view at most one highlight: the drop marker goes before the spell area,
// that before the hover frame, and the walk destination comes last. A branch once taken ends the
// choice even if it draws nothing, so during a drag with the hover cursor off the square under the
// mouse stays bare.
void Map::DrawTileHighlights() {
    KGraphics* graphics = window ? window->GetGraphics() : nullptr;
    if (!graphics)
        return;
    const Creature* own = localPlayer->GetCreature();
    // Reaching the destination clears its x and y, so the marker goes away once the own creature
    // stands there.
    if (own && own->GetPosition() == walkDestination)
        walkDestination.x = walkDestination.y = 0;
    Position mouse = ScreenToPosition(mouseX, mouseY, true);
    int floor = localPlayer->GetFloor();
    int ox = localPlayer->GetOriginX();
    int oy = localPlayer->GetOriginY();
    for (int c = FirstColumn; c <= LastColumn; ++c) {
        for (int r = FirstRow; r <= LastRow; ++r) {
            Tile* tile = GetTile(ox + c, oy + r, floor);
            if (!tile)
                continue;
            Position square{ox + c, oy + r, floor};
            bool underMouse = square == mouse;
            if (underMouse && hooks.canStartDrag && hooks.canStartDrag(mouseX, mouseY)) {
                if (settings.hoverCursor && !camera.cameraMode) {
                    // Without an own creature the drop counts as blocked; testing that first also
                    // keeps GetPosition from being called through a null pointer.
                    bool blocked = !own || !IsSightClear(own->GetPosition(), square) || tile->IsBlocking(false, false);
                    DrawDropMarker(c, r, blocked);
                }
            } else if (underMouse && spellCursorActive && !camera.cameraMode) {
                // Runs when the loop reaches the aimed square, so a destination marker on a square
                // visited later is drawn over the area.
                DrawSpellArea(mouse);
            } else if (underMouse && settings.hoverCursor && !tile->IsBlocking(true, false) &&
                       !(hoveredItem.id != 0 && hoveredItem.square == square) && !camera.cameraMode) {
                DrawTargetFrame(c, r, HoverFrame.frame, HoverFrame.corners, HoverFrame.fill, 1, 0);
            } else if (square == walkDestination && !camera.cameraMode) {
                if (settings.targetStyle != 0)
                    DrawMarkerSprite(DestinationMarkerSprite, ScreenX(c), ScreenY(r), false);
                else
                    DrawTargetFrame(c, r, DestinationFrame.frame, DestinationFrame.corners, DestinationFrame.fill, 0, 0);
            }
        }
    }
}

void Map::DrawSpellArea(Position aimed) {
    // Giving the player the aimed floor leaves only columns and rows to compare: 10 columns away
    // is still in reach, 11 is far.
    Position player{localPlayer->GetOriginX() + LocalPlayer::OriginColumn,
                    localPlayer->GetOriginY() + LocalPlayer::OriginRow, aimed.z};
    bool far = std::abs(aimed.x - player.x) > AreaReachColumns || std::abs(aimed.y - player.y) > AreaReachRows;
    double f = far ? FaintArea : 1.0;
    if (far)
        window->SetSystemCursor(SystemCursorNo);
    int ox = localPlayer->GetOriginX();
    int oy = localPlayer->GetOriginY();
    // From the last cell back to the first: the area, then its squares that hold a creature.
    for (bool creatures : {false, true}) {
        // Cells run row by row: cell 82 is the aimed square (82 % 15 - 7 = 0, 82 / 15 - 5 = 0),
        // and cell 0 lies 7 columns left and 5 rows up.
        for (int cell = AreaColumns * AreaRows - 1; cell >= 0; --cell) {
            if (spellArea[static_cast<size_t>(cell)] == 0)
                continue;
            int dx = cell % AreaColumns - AreaColumns / 2;
            int dy = cell / AreaColumns - AreaRows / 2;
            int c = aimed.x + dx - ox;
            int r = aimed.y + dy - oy;
            if (!creatures) {
                // Alpha falls by 25 with each ring around the aimed square: two squares out the
                // frame has 50 and the corners 80, or 5 and 8 when far. The fill keeps its own
                // alpha throughout.
                int d = std::max(std::abs(dx), std::abs(dy));
                int a1 = static_cast<int>(std::trunc((100 - 25 * d) * f));
                int a2 = static_cast<int>(std::trunc((130 - 25 * d) * f));
                DrawTargetFrame(c, r, WithAlpha(0xc8, a1), WithAlpha(0xff, a2), 0x0a0000ff, -7 - dx, -5 - dy);
            } else if (Tile* tile = GetTile(aimed.x + dx, aimed.y + dy, aimed.z);
                       tile && tile->HasOtherCreature(*localPlayer)) {
                DrawTargetFrame(c, r, MarkedCreatureFrame.frame, MarkedCreatureFrame.corners, MarkedCreatureFrame.fill,
                                -7 - dx, -5 - dy);
            }
        }
    }
}

// Relies on DrawTileHighlights having checked the window and its graphics, as neither is tested
// here.
void Map::DrawDropMarker(int c, int r, bool blocked) {
    KGraphics& graphics = *window->GetGraphics();
    // The remainder is taken in whole milliseconds, so phase stays below 1 and s swings between 0
    // and 1. At phase 0, s is 0.5, which gives a fill alpha of 50, a corner alpha of 220 and a
    // corner length of 7.
    double phase = static_cast<double>(KWindow::GetTimeMs() % static_cast<uint64_t>(DropPulseMs)) / DropPulseMs;
    double s = (std::sin(phase * 2 * 3.14159) + 1) * 0.5;
    uint32_t colour = blocked ? BlockedDropColour : DropColour;
    uint32_t fill = WithAlpha(colour, 40 + static_cast<int>(std::trunc(s * 20)));
    uint32_t corner = WithAlpha(colour, 200 + static_cast<int>(std::trunc(s * 40)));
    int x = ScreenX(c);
    int y = ScreenY(r);
    int far = TileSize - 1;
    graphics.FillRect(fill, x, y, TileSize, TileSize);
    DrawCorners(x, y, 5 + static_cast<int>(std::trunc(s * 4)), corner);
    if (!blocked)
        return;
    for (int i = 0; i < TileSize; ++i) {
        graphics.FillRect(corner, x + i, y + i, 1, 1);
        graphics.FillRect(corner, x + far - i, y + i, 1, 1);
    }
}
