/*
 * Appends by copy, allocates the ring's slots and removes from the middle by shifting whichever
 * side is shorter.
 */
#include "world/AnimationRecords.h"

void AnimationRecords::push_back(const AnimationRecord& record) {
    emplace_back() = record;
}

void AnimationRecords::MakeSlots() {
    slots = std::make_unique<std::array<AnimationRecord, Capacity>>();
}

void AnimationRecords::erase(size_t index) {
    if (index >= count)
        return;
    // The shorter side moves up by one.
    if (index < count / 2) {
        for (size_t i = index; i > 0; --i)
            (*this)[i] = (*this)[i - 1];
        // The oldest record now sits one slot later, so index 0 follows it.
        head = Slot(1);
    } else {
        for (size_t i = index; i + 1 < count; ++i)
            (*this)[i] = (*this)[i + 1];
    }
    --count;
}
