#pragma once
#include "gui/GUIControl.h"

// Adds the part to the page as a child, with its corner at (left, top) of the page's corner.
template <typename Part> Part* PlaceOnPage(GUIControl& page, Part* part, int left, int top) {
    part->MoveBy(page.x + left - part->x, page.y + top - part->y);
    page.AddChild(part, true);
    return part;
}
