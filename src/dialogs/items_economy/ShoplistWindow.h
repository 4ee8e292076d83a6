#pragma once
#include "protocol/WindowRecords.h"

#include <cstdint>
#include <vector>

// The shopping list window. Its controls come with the dialog; until then it keeps the offers and
// whether it is shown.
class ShoplistWindow {
public:
    // Removes its window when it is open.
    void Close() { open = false; }
    void Hide() { open = false; }
    void ClearOffers() { offers.clear(); }
    void OpenWindow() { open = true; }
    void AddOffer(const ShopOffer& offer) { offers.push_back(offer); }
    // An item dragged onto the window: the item type the list is about.
    void OnItemDropped(uint32_t itemId) { droppedItemId = itemId; }

    // 0 until an item is dropped.
    uint32_t droppedItemId = 0;
    // At most MaxShopOffers.
    std::vector<ShopOffer> offers;
    bool open = false;
};
