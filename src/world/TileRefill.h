#pragma once
#include "world/ItemType.h"
#include "world/ItemTypes.h"
#include "world/Tile.h"

#include <cstddef>
#include <cstdint>

class Map;

// Fills a square's items anew from a message, leaving what emptying the square and adding each
// item with Tile::AddThing would leave (order, stack bound and all), in one pass: the n-th item
// of a list takes the place of the square's own n-th item of that list, made new in place, and
// only past those is a spare of the map taken. The square's items no item took go to the map's
// spares at End. Squares come by the thousand, mostly with a few items each, and a square's
// item objects would otherwise each be taken out, made new and put back at the front.
//
// Between Add calls the lists are in message order and may still hold items of the square's old
// content; only after End is the square as AddThing leaves it. Creatures are left alone.
class TileRefill {
public:
    // now: the creation time of every item (KWindow::GetTicks, read once for a message's items).
    TileRefill(Map& map, Tile& tile, uint32_t now) : map(map), tile(tile), now(now) {}
    TileRefill(const TileRefill&) = delete;
    TileRefill& operator=(const TileRefill&) = delete;

    // The next item the message names, made new with this id, for its details to be read into.
    // Inline: a square's items are read in a tight loop.
    Thing& Add(uint32_t id) {
        const ItemType* type = ItemTypes::GetInstance().Get(id);
        size_t top = type && type->HasFlag(ItemFlag::Top) ? 1 : 0;
        Tile::ItemList& list = top != 0 ? tile.topItems : tile.items;
        size_t slot = next[top];
        // Past the bound the list is a ring: the oldest item of the message gives its place, as
        // the last of a full list does to AddThing.
        next[top] = slot + 1 < Tile::MaxItems ? slot + 1 : 0;
        ++added[top];
        Thing* item;
        if (slot < list.size()) {
            item = list[slot].get();
            item->Recycle(now);
        } else {
            item = &AppendSpare(list);
        }
        item->SetId(id);
        return *item;
    }
    // Puts each list newest first and hands the leftovers to the spares; once, after the last Add.
    // Inline for the usual square, whose lists the message filled exactly (a list never holds
    // more than the bound, so neither went past it).
    void End() {
        if (added[0] != tile.items.size() || added[1] != tile.topItems.size()) {
            EndOther();
            return;
        }
        Reverse(tile.items);
        Reverse(tile.topItems);
    }

private:
    // Plain loops: a square's list holds a few items, and the library's reverse unrolls into more
    // code than the work.
    static void Reverse(Tile::ItemList& list) {
        for (size_t low = 0, high = list.size(); low + 1 < high; ++low, --high)
            list[low].swap(list[high - 1]);
    }
    Thing& AppendSpare(Tile::ItemList& list);
    // End for lists with leftovers or filled past the bound.
    void EndOther();
    void EndList(Tile::ItemList& list, size_t count);
    // Out of line: only a square named past its stack bound needs it.
    [[gnu::noinline]] static void StartRingAtOldest(Tile::ItemList& list, size_t count);

    Map& map;
    Tile& tile;
    uint32_t now;
    // For the item list and for the top list: the items named so far, counting those the stack
    // bound drops, and the slot of the next.
    size_t added[2] = {0, 0};
    size_t next[2] = {0, 0};
};
