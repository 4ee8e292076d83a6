/*
 * Lays looks out in rows, scrolls them and reports the one picked. Each draw sets the scrollbar's
 * range from the number of entries, turns its value into a pixel offset and writes every cell's
 * rectangle back into its entry. Hover and hit testing read those rectangles, so they follow the
 * last draw rather than a scroll made since. A press stores an entry index; the release clears it
 * and passes the look under the release point to onPick.
 */
#include "panels/OutfitGrid.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "gui/GUIScrollbar.h"
#include "gui/KGUI.h"
#include "world/OutfitLooks.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t GridFill = 0x0a000000;
constexpr uint32_t HoveredFill = 0x64000000;
constexpr uint32_t CellFill = 0x32000000;
constexpr uint32_t LockedOverlay = 0x64000000;
constexpr uint32_t DisabledCover = 0x64000000;
constexpr uint32_t SelectedAlpha = 255;
constexpr uint32_t LockedAlpha = 30;
constexpr uint32_t HoveredAlpha = 180;
constexpr uint32_t PlainAlpha = 80;
// The rows of cells are this much narrower than the control, centred in it.
constexpr int RowsInset = 596;
constexpr int TopMargin = 16;
// The scroll range leaves this much of the control's height uncounted.
constexpr int ScrollSlack = 32;
// Pictures this wide or wider are large looks, drawn from their own anchor.
constexpr int LargePicture = 64;
constexpr int LargeAnchor = 16;
// A look whose picture stands off its anchor.
constexpr uint32_t WideLook = 7741;
constexpr int WideLookShift = 16;
constexpr int ThemeInsetUp = 5;
constexpr int ThemeInsetDown = 6;
constexpr int ThemeInsetLeft = 8;
constexpr int ThemeInsetRight = 9;
constexpr int WheelStep = 15;

} // namespace

void OutfitGrid::SetOutfits(std::vector<OutfitGridEntry> looks, int gridKind) {
    std::partition(looks.begin(), looks.end(), [](const OutfitGridEntry& look) { return look.lockCode == 0; });
    entries = std::move(looks);
    kind = gridKind;
}

OutfitGrid::Geometry OutfitGrid::CellGeometry() const {
    // Eight small cells span 7 * 80 + 60 = 620 pixels and five large ones 4 * 120 + 100 = 580. The
    // extraWidth of 40 is that difference, so the same centring formula in Draw serves both kinds.
    if (kind == SmallKind)
        return {60, 80, 8, 8, 40};
    return {100, 120, 5, 0, 0};
}

void OutfitGrid::UpdateScrollbar() {
    if (!scrollbar) {
        scrollbar = new GUIScrollbar();
        AddChild(scrollbar, true);
    }
    Geometry cell = CellGeometry();
    scrollbar->SetRect(x + width - ScrollbarWidth, y, ScrollbarWidth, height);
    // Rounds up so that a partly filled last row counts: 11 large cells give (11 + 4) / 5 = 3
    // rows.
    int rows = (static_cast<int>(entries.size()) + cell.perRow - 1) / cell.perRow;
    // Counted in scroll units, with the step divided as a float because 80 / 6 is not whole. Three
    // large rows at a height of 300 give 3 * 20 + 1 - 44 = 17 units, or 102 pixels.
    int maximum = static_cast<int>(static_cast<float>(rows) * (static_cast<float>(cell.step) / ScrollUnit) + 1.0f -
                                   static_cast<float>((height - ScrollSlack) / ScrollUnit));
    scrollbar->SetMax(maximum);
    scrollbar->SetPageSize(height / ScrollUnit, maximum + height / ScrollUnit);
    scrollbar->SetValue(scrollbar->value);
    scrollbar->SetThemeInsets(ThemeInsetUp, ThemeInsetDown, ThemeInsetLeft, ThemeInsetRight);
}

void OutfitGrid::Draw() {
    UpdateScrollbar();
    KGraphics* graphics = GetGraphics();
    graphics->DrawBevelBox(x, y, width, height, lightColor, lightColor, GridFill);
    // The clip ends 16 pixels before the right edge, which keeps the cells off the 15-pixel
    // scrollbar strip.
    graphics->SetClip(static_cast<float>(x), static_cast<float>(y + 1), static_cast<float>(x + width - 16),
                      static_cast<float>(y + height - 1));
    Geometry cell = CellGeometry();
    int left = x + (width - cell.extraWidth - RowsInset) / 2;
    int top = y + TopMargin - ScrollUnit * scrollbar->value;
    for (size_t k = 0; k < entries.size(); ++k) {
        OutfitGridEntry& entry = entries[k];
        int cellLeft = left + static_cast<int>(k % static_cast<size_t>(cell.perRow)) * cell.step;
        int cellTop = top + static_cast<int>(k / static_cast<size_t>(cell.perRow)) * cell.step;
        // Written even for cells scrolled out of view, because a rectangle left from an earlier
        // draw would answer hit tests in the wrong place.
        entry.left = static_cast<float>(cellLeft);
        entry.top = static_cast<float>(cellTop);
        entry.right = static_cast<float>(cellLeft + cell.side);
        entry.bottom = static_cast<float>(cellTop + cell.side);
        if (cellTop > y + 1 - cell.side && cellTop < y + height - 1 + cell.side)
            DrawCell(entry);
    }
    // The disabled cover spans the whole control, including the strip the clip leaves out, so the
    // clip has to go first.
    graphics->ResetClip();
    // The grid's own dimming; the toolkit's overlay for disabled controls follows it.
    if (HasFlag(GUIControlFlag::Disabled))
        graphics->FillRect(DisabledCover, x, y, width, height);
}

void OutfitGrid::DrawCell(const OutfitGridEntry& entry) {
    KGraphics* graphics = GetGraphics();
    Geometry cell = CellGeometry();
    int left = static_cast<int>(entry.left);
    int top = static_cast<int>(entry.top);
    bool hovered = mouseX >= entry.left && mouseX <= entry.right && mouseY >= entry.top && mouseY <= entry.bottom;
    // The first match wins: selected beats locked, and locked beats hovered. A locked look under
    // the mouse keeps its faint edge and changes only its fill.
    uint32_t alpha = entry.lookId == selectedLookId ? SelectedAlpha
                     : entry.lockCode != 0          ? LockedAlpha
                     : hovered                      ? HoveredAlpha
                                                    : PlainAlpha;
    uint32_t edge = alpha << 24 | 0x00ffffff;
    graphics->DrawBevelBox(left, top, cell.side, cell.side, edge, edge, hovered ? HoveredFill : CellFill);
    SpriteStore* sprites = window ? window->GetSpriteStore() : nullptr;
    if (Texture* picture = sprites ? sprites->GetTexture(entry.lookId) : nullptr) {
        int px = left + (cell.side - picture->width) / 2;
        int py = top + (cell.side - picture->height) / 2;
        // Makes a large picture end where a small one does. In a 100-pixel cell a 64-pixel picture
        // moves from 18 back to 2 and ends at 66, just like a 32-pixel one that starts at 34.
        if (picture->width >= LargePicture) {
            px += LargeAnchor - picture->width / 2;
            py += LargeAnchor - picture->height / 2;
        }
        px += cell.pictureOffset;
        py += cell.pictureOffset;
        if (entry.lookId == WideLook)
            px += WideLookShift;
        int look = static_cast<int>(entry.lookId);
        graphics->DrawSprite(picture, px + OutfitLooks::GetDrawOffsetX(look), py + OutfitLooks::GetDrawOffsetY(look));
    }
    if (entry.lockCode != 0)
        graphics->DrawBevelBox(left, top, cell.side, cell.side, edge, edge, LockedOverlay);
}

int OutfitGrid::EntryAt(int px, int py) const {
    // Entries scrolled out of view keep rectangles beyond the control's edges, so points outside
    // must be refused before the search.
    if (!ContainsWithEdges(px, py))
        return -1;
    for (size_t k = 0; k < entries.size(); ++k) {
        const OutfitGridEntry& entry = entries[k];
        if (px >= entry.left && px <= entry.right && py >= entry.top && py <= entry.bottom)
            return static_cast<int>(k);
    }
    return -1;
}

bool OutfitGrid::IsCovered(int px, int py) const {
    if (window == nullptr)
        return false;
    const GUIControl* top = window->GetGUI()->WindowAt(static_cast<float>(px), static_cast<float>(py));
    // The grid itself and the controls that contain it do not count as cover, and neither does
    // finding nothing at the point.
    return top != nullptr && top != this && !top->IsAncestorOf(this);
}

void OutfitGrid::OnPress(int px, int py) {
    if (HasFlag(GUIControlFlag::Hidden | GUIControlFlag::Disabled))
        return;
    pressedIndex = EntryAt(px, py);
}

void OutfitGrid::OnReleaseInternal(int px, int py) {
    // The list may have been replaced since the press, so the index is checked against the current
    // size. It only shows that the press hit a cell; the release may pick a different one.
    bool pressed = pressedIndex >= 0 && static_cast<size_t>(pressedIndex) < entries.size();
    pressedIndex = -1;
    if (!pressed || !onPick)
        return;
    int released = IsCovered(px, py) ? -1 : EntryAt(px, py);
    // The lockCode is not consulted here, so locked looks reach onPick as well.
    if (released >= 0)
        onPick(entries[static_cast<size_t>(released)].lookId);
}

void OutfitGrid::OnMouseMove(int px, int py) {
    mouseX = px;
    mouseY = py;
}

void OutfitGrid::OnScroll(int delta) {
    // The scrollbar is made by the first draw, so wheel input before that is ignored.
    if (scrollbar)
        scrollbar->ScrollBy(delta * WheelStep);
}
