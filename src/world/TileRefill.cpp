/*
 * Finishes a refill in the order Tile::AddThing would give: leftover items go to the map's spares
 * and each list ends newest first.
 */
#include "world/TileRefill.h"

#include "world/Map.h"

#include <algorithm>
#include <utility>

Thing& TileRefill::AppendSpare(Tile::ItemList& list) {
    list.push_back(map.TakeItem(now));
    return *list.back();
}

void TileRefill::EndOther() {
    EndList(tile.items, added[0]);
    EndList(tile.topItems, added[1]);
}

void TileRefill::EndList(Tile::ItemList& list, size_t count) {
    if (count > Tile::MaxItems)
        StartRingAtOldest(list, count);
    while (list.size() > count) {
        map.KeepSpareItem(std::move(list.back()));
        list.pop_back();
    }
    Reverse(list);
}

void TileRefill::StartRingAtOldest(Tile::ItemList& list, size_t count) {
    // After 103 items, slots 0 to 2 hold the newest and slot 3 the oldest kept, so rotating by 3
    // brings it first.
    std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count % Tile::MaxItems), list.end());
}
