/*
 * Works out where the action bar lies and how its slots fill it, by arithmetic on the values
 * passed in, with no state kept between calls. Place turns a side into a rectangle, Measure turns
 * a length and thickness into rows, groups and offsets, and PlaceSlots writes positions from such
 * a geometry into the slot array. PlaceSlots needs the slot size Measure was given, because both
 * compare it with TwoRowSize.
 */
#include "panels/ActionboxLayout.h"

#include <algorithm>

namespace ActionboxLayout {

namespace {

// A horizontal bar keeps some length even in a window too narrow for it.
constexpr int LeastLength = 5;

} // namespace

int FitSide(int side, int leftColumn) {
    // With a left column both upright sides become Top, so Right does not turn into Bottom; a bar
    // already at Bottom stays there.
    if (leftColumn >= 1 && (side == Left || side == Right))
        return Top;
    if (leftColumn < 1 && (side == Top || side == Bottom))
        return Left;
    return side;
}

Rect Place(int side, int slotSize, const Screen& screen, const Rect& previous) {
    auto s = static_cast<float>(slotSize);
    float across = static_cast<float>(std::max(screen.width - screen.leftColumn - screen.rightColumn, LeastLength));
    auto left = static_cast<float>(screen.leftColumn);
    switch (side) {
    case Top: return {left, 0, across, s};
    case Bottom: return {left, static_cast<float>(screen.height - slotSize - screen.reserve), across, s};
    case Left: return {left, 0, s, static_cast<float>(screen.height - screen.reserve)};
    case Right:
        return {static_cast<float>(screen.width - slotSize - screen.rightColumn), 0, s,
                static_cast<float>(screen.height - screen.reserve)};
    default: return previous;
    }
}

Geometry Measure(int length, int thickness, int slotSize, bool expanded) {
    Geometry g;
    bool large = slotSize >= TwoRowSize;
    g.rows = large ? 2 : 1;
    g.groups = std::clamp(length / GroupLength, 1, expanded ? 4 : 2);
    if (large)
        g.groups = expanded ? std::min(g.groups, 2) : 1;
    // At length 1000 two groups take 960, so 40 / 2 + 16 starts the slots at 36 and the buttons at
    // 14. Length 300 still gets one group and starts at -74; only the button offset is held at 0.
    g.slotStart = (length - g.groups * GroupLength) / 2 + 16;
    g.buttonOffset = std::max(g.slotStart - 22, 0);
    g.crossOffset = std::max((thickness - g.rows * SlotPitch) / 2 + 3, 0);
    // One row shows 12 slots per group; two rows of one group show 12 * (2 + 1 - 1) = 24.
    if (!large || g.groups == 1)
        g.visibleCount = std::max(SlotsPerGroup * (g.rows + g.groups - 1), SlotsPerGroup);
    else
        g.visibleCount = expanded ? SlotCount : SlotCount / 2;
    return g;
}

void PlaceSlots(std::array<ActionSlot, SlotCount>& slots, const Geometry& geometry, bool horizontal, float barX,
                float barY, int slotSize) {
    int startX = static_cast<int>(horizontal ? barX + geometry.slotStart : barX + geometry.crossOffset);
    int startY = static_cast<int>(horizontal ? barY + geometry.crossOffset : barY + geometry.slotStart);
    int x = startX;
    int y = startY;
    for (int i = 0; i < SlotCount; ++i) {
        ActionSlot& slot = slots[i];
        slot.visible = i < geometry.visibleCount;
        if (!slot.visible)
            continue;
        // The second row starts at slot 12 with one group and at slot 24 with two; slot 0 is
        // excluded because its remainder is 0 too.
        if (slotSize >= TwoRowSize && i > 0 && i % (geometry.groups * SlotsPerGroup) == 0) {
            if (horizontal) {
                y += SlotPitch;
                x = startX;
            } else {
                x += SlotPitch;
                y = startY;
            }
        }
        slot.x = static_cast<float>(x);
        slot.y = static_cast<float>(y);
        if (horizontal)
            x += SlotPitch;
        else
            y += SlotPitch;
    }
}

} // namespace ActionboxLayout
