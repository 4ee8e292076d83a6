#pragma once
#include <cstdint>

class HotkeyStore;

// The "Select Action" window that puts an action into an action-bar slot. Its window comes with the
// dialog; until then it opens none.
class ActionWindow {
public:
    explicit ActionWindow(HotkeyStore&) {}
    // Removes its window when it is open.
    void Close() {}
    // An item dragged onto the window: the slot being edited is to use that item type.
    void OnItemDropped(uint32_t itemId) { droppedItemId = itemId; }

    // 0 until an item is dropped.
    uint32_t droppedItemId = 0;
};
