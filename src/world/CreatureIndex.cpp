#include "world/CreatureIndex.h"

#include <bit>
#include <random>

CreatureIndex::CreatureIndex() {
    std::random_device device;
    multiplier = (uint64_t{device()} << 32 | device()) | 1;
    Rebuild(MinSlots);
}

void CreatureIndex::Insert(uint32_t id, std::unique_ptr<Creature> creature) {
    // At most half the slots taken.
    if ((list.size() + 1) * 2 > slots.size())
        Rebuild(slots.size() * 2);
    Place(id, creature.get());
    list.insert(LowerBound(id), Entry{id, std::move(creature)});
}

CreatureIndex::List::iterator CreatureIndex::Erase(List::iterator entry, std::unique_ptr<Creature>& taken) {
    Unplace(entry->id);
    taken = std::move(entry->creature);
    return list.erase(entry);
}

void CreatureIndex::Clear() {
    std::fill(slots.begin(), slots.end(), Slot{});
    list.clear();
}

void CreatureIndex::Place(uint32_t id, Creature* creature) {
    size_t slot = Home(id);
    while (slots[slot].creature)
        slot = (slot + 1) & mask;
    slots[slot] = {id, creature};
}

void CreatureIndex::Unplace(uint32_t id) {
    size_t hole = Home(id);
    while (slots[hole].id != id || !slots[hole].creature)
        hole = (hole + 1) & mask;
    // The later members of the run move back into the hole unless that would put them before
    // their home slot, so that every id stays reachable from its home without a gap.
    for (size_t next = (hole + 1) & mask; slots[next].creature; next = (next + 1) & mask) {
        size_t home = Home(slots[next].id);
        bool stays = hole <= next ? hole < home && home <= next : hole < home || home <= next;
        if (!stays) {
            slots[hole] = slots[next];
            hole = next;
        }
    }
    slots[hole] = Slot{};
}

void CreatureIndex::Rebuild(size_t slotCount) {
    slots.assign(slotCount, Slot{});
    mask = slotCount - 1;
    shift = 64 - std::countr_zero(slotCount);
    for (const Entry& entry : list)
        Place(entry.id, entry.creature.get());
}
