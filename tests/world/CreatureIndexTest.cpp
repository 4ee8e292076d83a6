#include "world/CreatureIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <random>
#include <vector>

namespace {

// The index against a plain ordered map of the same ids: every id found or not alike, and the
// visit in id order.
void ExpectSame(const CreatureIndex& index, const std::map<uint32_t, Creature*>& expected,
                const std::vector<uint32_t>& absent) {
    ASSERT_EQ(index.size(), expected.size());
    auto want = expected.begin();
    for (const CreatureIndex::Entry& entry : index) {
        ASSERT_EQ(entry.id, want->first);
        ASSERT_EQ(entry.creature.get(), want->second);
        ++want;
    }
    for (const auto& [id, creature] : expected)
        ASSERT_EQ(index.Find(id), creature) << id;
    for (uint32_t id : absent)
        if (!expected.contains(id))
            ASSERT_EQ(index.Find(id), nullptr) << id;
}

} // namespace

TEST(CreatureIndexTest, FindsWhatItHoldsThroughInsertsAndErasesInAnyOrder) {
    // Ids a server may send: small and dense, spread over 32 bits, sharing their low bits, and
    // the ends of the range; erased from the front, the back, the middle and at random, through
    // several growths of the table.
    struct Case {
        const char* name;
        std::vector<uint32_t> ids;
    };
    std::vector<Case> cases = {{"dense", {}}, {"spread", {}}, {"same low bits", {}}, {"ends", {0, 1, UINT32_MAX, UINT32_MAX - 1, 0x80000000u}}};
    std::mt19937 random(7);
    for (uint32_t i = 0; i < 300; ++i) {
        cases[0].ids.push_back(0x10000000u + i);
        cases[1].ids.push_back(static_cast<uint32_t>(random()));
        cases[2].ids.push_back(i << 20);
    }
    // A few ids in the smallest table, many times over: runs of slots that wrap past its end.
    for (int round = 0; round < 200; ++round) {
        Case few{"few", {}};
        for (int i = 0; i < 7; ++i)
            few.ids.push_back(static_cast<uint32_t>(random()));
        cases.push_back(few);
    }
    for (const Case& c : cases) {
        for (int order = 0; order < 3; ++order) {
            SCOPED_TRACE(testing::Message() << c.name << ", order " << order);
            CreatureIndex index;
            std::map<uint32_t, Creature*> expected;
            std::vector<uint32_t> absent = c.ids;
            absent.push_back(12345);
            for (uint32_t id : c.ids) {
                if (expected.contains(id))
                    continue;
                auto creature = std::make_unique<Creature>();
                expected[id] = creature.get();
                index.Insert(id, std::move(creature));
            }
            ExpectSame(index, expected, absent);
            // Erase until empty, checking after each; half-way insert the first few again.
            size_t erased = 0;
            while (!expected.empty()) {
                auto pick = expected.begin();
                if (order == 1)
                    pick = std::prev(expected.end());
                else if (order == 2)
                    std::advance(pick, static_cast<long>(random() % expected.size()));
                uint32_t id = pick->first;
                std::unique_ptr<Creature> taken;
                index.Erase(index.Locate(id), taken);
                EXPECT_EQ(taken.get(), pick->second);
                expected.erase(pick);
                ExpectSame(index, expected, absent);
                if (++erased == c.ids.size() / 2) {
                    for (size_t k = 0; k < 4 && k < c.ids.size(); ++k) {
                        if (expected.contains(c.ids[k]))
                            continue;
                        auto creature = std::make_unique<Creature>();
                        expected[c.ids[k]] = creature.get();
                        index.Insert(c.ids[k], std::move(creature));
                    }
                    ExpectSame(index, expected, absent);
                }
            }
            EXPECT_EQ(index.Locate(c.ids[0]), index.end());
        }
    }
}
