/*
 * Drives the ring and a std::deque through the same random steps and expects equal contents after
 * them. Numbered gives records ids that count up from 1, so comparing the two Ids lists compares
 * both membership and order. Size and both ends are checked at every step, the whole list at
 * intervals and at the end.
 */
#include "world/AnimationRecords.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

namespace {

AnimationRecord Numbered(int number) {
    AnimationRecord record;
    record.id = static_cast<uint32_t>(number);
    return record;
}

std::vector<uint32_t> Ids(const AnimationRecords& records) {
    std::vector<uint32_t> ids;
    for (const AnimationRecord& record : records)
        ids.push_back(record.id);
    return ids;
}

std::vector<uint32_t> Ids(const std::deque<AnimationRecord>& records) {
    std::vector<uint32_t> ids;
    for (const AnimationRecord& record : records)
        ids.push_back(record.id);
    return ids;
}

} // namespace

// The ring must keep the order a deque keeps through every way records come and go, also once
// its start has wrapped around its end many times and while it is full.
TEST(AnimationRecords, KeepTheOrderOfADequeThroughAddingDroppingAndErasing) {
    AnimationRecords ring;
    std::deque<AnimationRecord> model;
    // The fixed seed repeats the same steps on every run, so a reported step can be reached again.
    std::mt19937 random(7);
    int next = 1;
    int fullSteps = 0;
    for (int step = 0; step < 20000; ++step) {
        // Mostly adding, so that the ring fills and drops its oldest for long stretches.
        int action = step % 5000 == 4999 ? 9 : static_cast<int>(random() % 9);
        if (action < 6) {
            ring.push_back(Numbered(next));
            model.push_back(Numbered(next));
            if (model.size() > AnimationRecords::Capacity)
                model.pop_front();
            ++next;
        } else if (action < 7) {
            // This may meet an empty ring, which must then stay empty; the deque needs the guard.
            ring.pop_front();
            if (!model.empty())
                model.pop_front();
        } else if (action < 9) {
            // The index may equal the size: with 3 records it is 0 to 3, and erasing at 3 must
            // change nothing.
            size_t index = model.empty() ? 0 : random() % (model.size() + 1);
            ring.erase(index);
            if (index < model.size())
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            uint32_t divisor = 2 + random() % 5;
            auto test = [divisor](const AnimationRecord& r) { return r.id % divisor == 0; };
            size_t removed = ring.erase_if(test);
            EXPECT_EQ(removed, std::erase_if(model, test));
        }
        ASSERT_EQ(ring.size(), model.size()) << "step " << step;
        // Counted so that the test fails if the mix of actions hardly ever fills the ring.
        fullSteps += ring.size() == AnimationRecords::Capacity;
        ASSERT_EQ(ring.empty(), model.empty());
        if (!model.empty()) {
            ASSERT_EQ(ring.front().id, model.front().id) << "step " << step;
            ASSERT_EQ(ring.back().id, model.back().id) << "step " << step;
        }
        if (step % 97 == 0)
            ASSERT_EQ(Ids(ring), Ids(model)) << "step " << step;
    }
    EXPECT_EQ(Ids(ring), Ids(model));
    EXPECT_GT(fullSteps, 1000) << "the ring was full for long";
}
