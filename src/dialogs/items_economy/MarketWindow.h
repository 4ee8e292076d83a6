#pragma once
#include "world/Thing.h"

#include <memory>

// The "Item Market" window. Its window comes with the dialog; until then it opens none.
class MarketWindow {
public:
    // Removes its window when it is open.
    void Close() {}
    // An item dragged from the inventory or a container onto the window: it becomes the item of
    // the sell offer the window makes (the thing carries the place it came from).
    void OnItemDropped(std::unique_ptr<Thing> item) { offerItem = std::move(item); }

    // Null until an item is dropped.
    std::unique_ptr<Thing> offerItem;
};
