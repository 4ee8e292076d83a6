#pragma once
#include "stores/ChangeSignal.h"
#include "world/Thing.h"

#include <array>
#include <cstddef>

// The 17 items the player wears, in the protocol's equipment order; an empty slot holds a thing
// of id 0. The things are made once and only changed in place. Main thread only.
class EquipmentStore {
public:
    static constexpr int Slots = 17;
    // The set-piece count of a worn item whose item type lists no set.
    static constexpr uint8_t NoSet = 255;

    // The thing of slot 0 to 16; null beyond.
    Thing* GetSlot(int slot) { return slot >= 0 && slot < Slots ? &slots[static_cast<size_t>(slot)] : nullptr; }
    // Makes slot 0 to 16 show the given item (id 0 empties it); emits when the slot changed. An
    // item without a tag (-1) keeps the slot's tag, as the item details leave a tag they lack.
    void SetSlot(int slot, const Thing& item);
    // Empties slot 0 to 16; emits when it held an item.
    void ClearSlot(int slot);
    // Sets each worn item's set-piece count: how many of its set's item ids are worn, or NoSet
    // when its item type lists no set.
    void CountSetPieces();

    ChangeSignal changed;

private:
    std::array<Thing, Slots> slots;
};
