#pragma once
#include "world/Thing.h"

#include <array>

// The items in the player's worn-item slots; an empty slot holds a thing of id 0. Callers change
// the slots in place.
class EquipmentStore {
public:
    static constexpr int Slots = 17;

    // The thing of slot 0 to 16; null beyond.
    Thing* GetSlot(int slot) {
        return slot >= 0 && slot < Slots ? &slots[static_cast<size_t>(slot)] : nullptr;
    }

private:
    std::array<Thing, Slots> slots;
};
