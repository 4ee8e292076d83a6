#pragma once
#include "gui/GUIDialog.h"
#include "world/Position.h"
#include "world/Thing.h"

#include <memory>

// The item upgrade window (GUI id 384), so far the smallest form: an empty dialog that keeps the
// item placed into it and the place the item came from. Its recipes, materials and enchanting
// come with the window.
class ItemUpgradeWindow : public GUIDialog {
public:
    static constexpr int WindowId = 384;

    ItemUpgradeWindow() { id = WindowId; }

    // An item dragged from the inventory or a container onto the window.
    void PlaceItem(std::unique_ptr<Thing> placed, Position from) {
        item = std::move(placed);
        itemFrom = from;
    }

    // Null until an item is placed.
    std::unique_ptr<Thing> item;
    Position itemFrom{0, 0, 0};
};
