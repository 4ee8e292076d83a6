#include "world/TileRefill.h"

#include "world/Map.h"

#include <algorithm>
#include <utility>

Thing& TileRefill::AppendSpare(Tile::ItemList& list) {
    list.push_back(map.TakeItem(now));
    return *list.back();
}

void TileRefill::End() {
    EndList(tile.items, added[0]);
    EndList(tile.topItems, added[1]);
}

// Plain loops: a square's list holds a few items, and the library's rotate and reverse unroll
// into more code than the work.
void TileRefill::EndList(Tile::ItemList& list, size_t count) {
    if (count > Tile::MaxItems)
        StartRingAtOldest(list, count);
    while (list.size() > count) {
        map.KeepSpareItem(std::move(list.back()));
        list.pop_back();
    }
    for (size_t low = 0, high = list.size(); low + 1 < high; ++low, --high)
        list[low].swap(list[high - 1]);
}

void TileRefill::StartRingAtOldest(Tile::ItemList& list, size_t count) {
    std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count % Tile::MaxItems), list.end());
}
