#pragma once
#include <cstdint>

// The shopping list window. Its window comes with the dialog; until then it opens none.
class ShoplistWindow {
public:
    // Removes its window when it is open.
    void Close() {}
    // An item dragged onto the window: the item type the list is about.
    void OnItemDropped(uint32_t itemId) { droppedItemId = itemId; }

    // 0 until an item is dropped.
    uint32_t droppedItemId = 0;
};
