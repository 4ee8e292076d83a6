#pragma once
#include "gui/GUIDialog.h"
#include "protocol/ItemUpgradeRecords.h"
#include "world/Position.h"
#include "world/Thing.h"

#include <cstdint>
#include <memory>

// The item upgrade window (GUI id 384), so far the smallest form: an empty dialog that keeps the
// item placed into it and the place the item came from, and what the server sends for it: the
// recipes with the count its title shows, whether enchanting runs, and the last result. Its
// controls come with the window.
class ItemUpgradeWindow final : public GUIDialog {
public:
    static constexpr int WindowId = 384;

    ItemUpgradeWindow() { id = WindowId; }

    // An item dragged from the inventory or a container onto the window.
    void PlaceItem(std::unique_ptr<Thing> placed, Position from) {
        item = std::move(placed);
        itemFrom = from;
    }
    // Copies into the room the window's recipes keep.
    void SetUpgradeData(const ItemUpgradeData& value) { data = value; }
    void StartEnchanting() { enchanting = true; }
    // Takes both items: the item before enchanting and after.
    void ShowResult(std::unique_ptr<Thing> before, std::unique_ptr<Thing> after) {
        enchanting = false;
        resultBefore = std::move(before);
        resultAfter = std::move(after);
    }

    // Null until an item is placed.
    std::unique_ptr<Thing> item;
    Position itemFrom{0, 0, 0};
    ItemUpgradeData data;
    bool enchanting = false;
    // Null until a result came.
    std::unique_ptr<Thing> resultBefore;
    std::unique_ptr<Thing> resultAfter;
};
