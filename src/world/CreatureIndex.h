#pragma once
#include "world/Creature.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The map's creatures by id: owned in a list kept in id order, for the visits that go in that
// order, and found by id through an open-addressed table, since nearly every creature message
// names one and most name an id the list does not hold (a creature gone already).
//
// Ids come from the server. The table's slot of an id depends on a multiplier drawn for each
// index, so that a server cannot pick ids that crowd one run of slots; the table holds at most
// half its slots, so a run ends soon. The bound on the number of creatures is the map's.
class CreatureIndex {
public:
    struct Entry {
        uint32_t id;
        std::unique_ptr<Creature> creature;
    };
    using List = std::vector<Entry>;

    CreatureIndex();

    Creature* Find(uint32_t id) const {
        for (size_t slot = Home(id);; slot = (slot + 1) & mask) {
            const Slot& at = slots[slot];
            if (!at.creature || at.id == id)
                return at.creature;
        }
    }
    // The entry of the id, or end() when none.
    List::iterator Locate(uint32_t id) {
        auto at = LowerBound(id);
        return at != list.end() && at->id == id ? at : list.end();
    }
    // Takes the creature under an id the index does not hold.
    void Insert(uint32_t id, std::unique_ptr<Creature> creature);
    // Gives up the entry's creature; returns the entry after it.
    List::iterator Erase(List::iterator entry, std::unique_ptr<Creature>& taken);
    void Clear();

    size_t size() const { return list.size(); }
    List::iterator begin() { return list.begin(); }
    List::iterator end() { return list.end(); }
    List::const_iterator begin() const { return list.begin(); }
    List::const_iterator end() const { return list.end(); }

private:
    struct Slot {
        uint32_t id = 0;
        Creature* creature = nullptr;
    };
    static constexpr size_t MinSlots = 16;

    List::iterator LowerBound(uint32_t id) {
        return std::lower_bound(list.begin(), list.end(), id, [](const Entry& e, uint32_t key) { return e.id < key; });
    }
    size_t Home(uint32_t id) const {
        // Multiply-shift by an odd multiplier drawn for the index: the top bits of the product
        // are the slot.
        return static_cast<size_t>((uint64_t{id} * multiplier) >> shift);
    }
    void Place(uint32_t id, Creature* creature);
    void Unplace(uint32_t id);
    void Rebuild(size_t slotCount);

    List list;
    std::vector<Slot> slots;
    size_t mask = 0;
    uint64_t multiplier;
    int shift = 0;
};
