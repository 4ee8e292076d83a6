#pragma once
#include "panels/ActionSlot.h"

#include <array>

// The action bar's placement arithmetic, free of the GUI so that every bar size can be checked.
namespace ActionboxLayout {

constexpr int SlotCount = 48;
constexpr int SlotsPerGroup = 12;
// One group of 12 slots, 40 pixels apart, takes 480 pixels of the bar's length.
constexpr int GroupLength = 480;
constexpr int SlotPitch = 40;
// Slots this thick or more stand in two rows.
constexpr int TwoRowSize = 80;
constexpr int LeastSize = 51;
constexpr int MostSize = 96;

enum Side { Left = 0, Right = 1, Top = 2, Bottom = 3 };

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// Where the screen's edges are: the window, the side columns and the chat area's reserve below.
struct Screen {
    int width = 0;
    int height = 0;
    int leftColumn = 0;
    int rightColumn = 0;
    int reserve = 0;
};

// The side the bar may take: horizontal (top or bottom) with a left column, upright without.
int FitSide(int side, int leftColumn);
// The bar's rectangle along the side, slotSize thick; an unknown side keeps the previous one.
Rect Place(int side, int slotSize, const Screen& screen, const Rect& previous);

struct Geometry {
    int rows = 1;
    int groups = 1;
    // From the bar's leading edge to the first slot, and to the bar-switch buttons.
    int slotStart = 0;
    int buttonOffset = 0;
    // From the bar's outer edge across to the slots.
    int crossOffset = 0;
    int visibleCount = SlotsPerGroup;
};

// How the slots fill a bar of that length and thickness.
Geometry Measure(int length, int thickness, int slotSize, bool expanded);

// Places the visible slots from the bar's corner; hidden slots keep their old place.
void PlaceSlots(std::array<ActionSlot, SlotCount>& slots, const Geometry& geometry, bool horizontal, float barX,
                float barY, int slotSize);

} // namespace ActionboxLayout
