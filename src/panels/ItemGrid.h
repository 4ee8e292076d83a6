#pragma once
#include "gui/GUIControl.h"

#include <vector>

class GUIFrame;
class GUIScrollbar;
class ItemSlot;

// A grid of item cells on a framed background, row by row, scrolled by an optional scroll bar
// that its owner places. The owner sets the geometry before it fills the grid and gives each
// slot its thing; the grid never frees a thing, and empties every slot before it deletes it.
// Slots are asked for by the owner's item lists: at most MaxSlots are made.
class ItemGrid : public GUIControl {
public:
    static constexpr int MaxSlots = 1000;
    // A wheel step scrolls this share of a cell.
    static constexpr double WheelShareOfCell = 0.75;

    ItemGrid();

    void Measure() override;
    void Layout() override;
    void OnScroll(int delta) override;

    // The scroll bar whose value scrolls the rows (not owned; null for none).
    void SetScrollbar(GUIScrollbar* bar) { scrollbar = bar; }
    // Deletes every slot, then makes `count` empty cells (0 to MaxSlots).
    void SetSlotCount(int count);
    void Clear();
    // Null outside 0 .. count - 1.
    ItemSlot* GetSlot(int index) const;
    int GetSlotCount() const { return static_cast<int>(slots.size()); }
    // The selected slots in grid order.
    std::vector<ItemSlot*> GetSelectedSlots() const;
    int CountSelected() const;
    void SetSelectable(bool on);
    // Inverts the selection of every selectable slot.
    void SelectMatchingSlots();
    // The rows' height: rows x (cell + spacing).
    int ContentHeight() const;

    int columns = 3;
    int cellSize = 34;
    int spacing = 7;
    // From the grid's edge to the first cell.
    int inset = 10;

private:
    GUIFrame* background;
    GUIScrollbar* scrollbar = nullptr;
    std::vector<ItemSlot*> slots;
};
