/*
 * Draws a grid of palette colours and turns pointer places into colour indices. Drawing and hit
 * testing use the same cell sizes and both count down a column before going right, so a press
 * picks the colour drawn there. A press on a cell starts a drag that selects until the release.
 */
#include "panels/ColorPicker.h"

#include "engine/KGraphics.h"
#include "world/OutfitLooks.h"

namespace {

constexpr int Columns = 16;
constexpr int Rows = 8;
constexpr int SixColours = 6;
constexpr uint32_t SelectionColor = 0xffffffff;

} // namespace

int ColorPicker::ColourCount() const {
    return IsSixColour() ? SixColours : OutfitLooks::OutfitColours;
}

int ColorPicker::CellWidth() const {
    return IsSixColour() ? width : width / Columns;
}

int ColorPicker::CellHeight() const {
    // Eight rows in six-colour mode too: the two lowest stay blank and IndexAt answers -1 there.
    return height / Rows;
}

int ColorPicker::IndexAt(int px, int py) const {
    int cellWidth = CellWidth();
    int cellHeight = CellHeight();
    if (!Contains(px, py) || cellWidth < 1 || cellHeight < 1)
        return -1;
    // On a 160 by 80 grid, 25 right and 37 down gives 3 + 2 * 8 = 19.
    int index = (py - y) / cellHeight + (px - x) / cellWidth * Rows;
    return index < ColourCount() ? index : -1;
}

void ColorPicker::Measure() {
    GUIControl::Measure();
    if (!IsSixColour()) {
        width -= width % Columns;
        height -= height % Rows;
    }
}

void ColorPicker::Draw() {
    const auto& palette = OutfitLooks::GetInstance()->GetPalette();
    int first = IsSixColour() ? OutfitLooks::FirstSkinColour : 0;
    int cellWidth = CellWidth();
    int cellHeight = CellHeight();
    KGraphics* graphics = GetGraphics();
    for (int i = 0; i < ColourCount(); ++i) {
        int cellX = x + i / Rows * cellWidth;
        int cellY = y + i % Rows * cellHeight;
        // The frame is 2 pixels wide and lies in the gap the neighbouring cells leave, so later
        // cells do not paint over it.
        if (i == selected)
            graphics->FillRect(SelectionColor, cellX - 2, cellY - 2, cellWidth + 2, cellHeight + 2);
        graphics->FillRect(palette[static_cast<size_t>(first + i)], cellX, cellY, cellWidth - 2, cellHeight - 2);
    }
}

void ColorPicker::OnPress(int px, int py) {
    int index = IndexAt(px, py);
    if (index < 0)
        return;
    selected = index;
    dragging = true;
}

void ColorPicker::OnReleaseInternal(int, int) {
    dragging = false;
}

void ColorPicker::OnMouseMove(int px, int py) {
    if (!dragging)
        return;
    int index = IndexAt(px, py);
    if (index >= 0)
        selected = index;
}
