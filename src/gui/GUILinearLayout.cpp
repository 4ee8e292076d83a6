/*
 * Places children in two passes. Measure sizes them, gives the weighted ones their share of the
 * leftover length and records a position for each child; Layout then applies those positions and
 * discards them. A Layout therefore needs a Measure before it, over the same list of children.
 */
#include "gui/GUILinearLayout.h"

#include <algorithm>

GUILinearLayout::GUILinearLayout(int orientation) : orientation(orientation) {}

GUILinearLayout::~GUILinearLayout() = default;

void GUILinearLayout::AddSpacer(int weight) {
    auto* spacer = new GUIControl();
    spacer->SetWeight(weight);
    AddChild(spacer, true);
}

void GUILinearLayout::Measure() {
    if (parent != nullptr && (parent->x > x || parent->y > y)) {
        x = parent->x;
        y = parent->y;
    }
    positions.clear();

    const bool row = orientation == 0;
    const int gap = spacing > 0 ? spacing : 0;
    int remainingWidth = requestedWidth;
    int remainingHeight = requestedHeight;
    int widest = requestedWidth;
    int tallest = requestedHeight;
    float cursorX = float(x + padding.left);
    float cursorY = float(y + padding.top);

    int weightSum = 0;
    int weighted = 0;
    for (GUIControl* child : children) {
        if (child->HasFlag(GUIControlFlag::Hidden)) {
            continue;
        }
        child->CallMeasure();
        if (child->weight > 0) {
            weightSum += child->weight;
            ++weighted;
        } else if (row) {
            remainingWidth -= child->margin.right + child->margin.left + child->width + gap;
        } else {
            remainingHeight -= child->margin.bottom + child->margin.top + child->height + gap;
        }
    }
    int unit = 0;
    // Only positive weights are summed, so the divisor is at least 1 here. The division drops the
    // remainder: 145 pixels left for weights 1 and 2 give a unit of 48, hence 48 and 96.
    if (weighted > 0) {
        unit = (row ? remainingWidth : remainingHeight) / weightSum;
    }

    for (GUIControl* child : children) {
        if (child->HasFlag(GUIControlFlag::Hidden)) {
            // A hidden child still gets an entry, because Layout pairs positions with children by
            // index; without it, later children would take their neighbours' places.
            positions.push_back({cursorX, cursorY});
            continue;
        }
        if (child->weight > 0) {
            (row ? child->width : child->height) = child->weight * unit;
        }
        GUIPoint at{cursorX + float(child->margin.left), cursorY + float(child->margin.top)};
        positions.push_back(at);
        if (row) {
            cursorX = at.x + float(child->width + child->margin.right + gap);
        } else {
            cursorY = at.y + float(child->height + child->margin.bottom + gap);
        }
        widest = std::max({widest, int(cursorX) - x, child->width});
        tallest = std::max({tallest, int(cursorY) - y, child->height});
    }
    width = padding.left + padding.right + widest;
    height = padding.bottom + tallest;
}

void GUILinearLayout::Layout() {
    size_t index = 0;
    for (GUIControl* child : children) {
        // Without a preceding Measure the list is empty, and the children stay where they are.
        if (index < positions.size()) {
            child->SetPosition(int(positions[index].x), int(positions[index].y));
        }
        child->Layout();
        ++index;
    }
    positions.clear();
}
