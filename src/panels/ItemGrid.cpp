/*
 * Builds a scrolling grid of item slots as child controls and turns the scroll bar's value into
 * their vertical offset. SetSlotCount rebuilds the cells, Measure derives the grid's size and
 * gives the bar its range, and Layout reads the bar's value back to place and clip the slots.
 * Measure has to come before Layout, which uses the width and height it sets.
 */
#include "panels/ItemGrid.h"

#include "gui/GUIScrollbar.h"
#include "gui/GUISize.h"
#include "panels/GUIFrame.h"
#include "panels/ItemSlot.h"

#include <algorithm>
#include <cmath>

ItemGrid::ItemGrid() : background(new GUIFrame) {
    AddChild(background, true);
}

void ItemGrid::SetSlotCount(int count) {
    Clear();
    // The clamp comes before the reserve because a negative count cast to size_t would ask for an
    // enormous allocation.
    count = std::clamp(count, 0, MaxSlots);
    slots.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto* slot = new ItemSlot(0, 0);
        slot->SetSize(cellSize, cellSize);
        slots.push_back(slot);
        AddChild(slot, true);
    }
}

void ItemGrid::Clear() {
    for (ItemSlot* slot : slots) {
        slot->SetItem(nullptr);
        RemoveChild(slot, true);
    }
    slots.clear();
}

ItemSlot* ItemGrid::GetSlot(int index) const {
    return index >= 0 && index < GetSlotCount() ? slots[static_cast<size_t>(index)] : nullptr;
}

std::vector<ItemSlot*> ItemGrid::GetSelectedSlots() const {
    std::vector<ItemSlot*> selected;
    std::copy_if(slots.begin(), slots.end(), std::back_inserter(selected),
                 [](const ItemSlot* slot) { return slot->IsSelected(); });
    return selected;
}

int ItemGrid::CountSelected() const {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const ItemSlot* slot) { return slot->IsSelected(); }));
}

void ItemGrid::SetSelectable(bool on) {
    for (ItemSlot* slot : slots)
        slot->SetSelectable(on);
}

void ItemGrid::SelectMatchingSlots() {
    for (ItemSlot* slot : slots)
        if (slot->IsSelectable())
            slot->SetSelected(!slot->IsSelected());
}

int ItemGrid::ContentHeight() const {
    int perRow = std::max(columns, 1);
    // Rounds up so that a partly filled last row counts: 7 slots in 3 columns give (7 + 2) / 3 = 3
    // rows, 123 pixels high with the default cell and spacing.
    int rows = (GetSlotCount() + perRow - 1) / perRow;
    return rows * (cellSize + spacing);
}

void ItemGrid::Measure() {
    for (GUIControl* child : children)
        child->Measure();
    // There is one gap fewer than columns: 3 * 34 + 2 * 7 = 116 by default. With 0 columns the sum
    // is negative, hence the floor at 0.
    int gridWidth = std::max(0, columns * cellSize + (columns - 1) * spacing);
    int content = ContentHeight();
    bool wraps = requestedWidth == SizeWrapContent || requestedHeight == SizeWrapContent;
    width = wraps ? gridWidth : requestedWidth;
    height = wraps ? content : requestedHeight;
    if (!scrollbar)
        return;
    scrollbar->SetMax(content);
    scrollbar->SetPageSize(height, content);
    // The fraction is dropped: a cell of 34 gives 25.5, so a step of 25.
    scrollbar->SetStep(static_cast<int>(std::trunc(cellSize * WheelShareOfCell)));
    scrollbar->UpdateThumb();
}

void ItemGrid::Layout() {
    int perRow = std::max(columns, 1);
    int scroll = scrollbar ? scrollbar->value : 0;
    for (int k = 0; k < GetSlotCount(); ++k) {
        ItemSlot* slot = slots[static_cast<size_t>(k)];
        // With the defaults and no scroll, slot 4 is in column 1 of row 1, at 10 + 41 = 51 from
        // the left and top edges.
        slot->SetPosition(x + inset + k % perRow * (cellSize + spacing),
                          y + inset - scroll + k / perRow * (cellSize + spacing));
        slot->SetClipRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width + inset),
                          static_cast<float>(y + height - 2));
    }
    background->SetRect(x, y, width, height);
    background->width = width;
    background->height = height;
}

void ItemGrid::OnScroll(int delta) {
    if (scrollbar)
        scrollbar->ScrollBy(delta * scrollbar->step);
}
