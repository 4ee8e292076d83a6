#pragma once
#include "panels/ItemSlot.h"

#include <optional>

// The second base of the side windows whose item slots take dragged items and give them up
// (inventory, fishing window, pet window): the drag and drop asks it for the slot under the
// pointer or for a slot by its key. Both answer nothing while the window is not shown.
class SlotSideWindow {
public:
    virtual ~SlotSideWindow() = default;

    // The slot with that key.
    virtual std::optional<ItemSlotInfo> FindSlot(int key) const = 0;
    // The first visible slot whose rectangle contains the screen point.
    virtual std::optional<ItemSlotInfo> SlotAt(int x, int y) const = 0;
};
