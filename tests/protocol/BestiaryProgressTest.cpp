// The bestiary's progress message updates the monsters the store holds.
#include "RecordReader.h"
#include "WorldRig.h"
#include "protocol/ServerOpcode.h"
#include "stores/ClientStores.h"
#include "stores/LibraryRecords.h"
#include "stores/LibraryStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int RatId = 100;

// One boost kind, one category and the rat's name.
RecordBytes BestiaryTables() {
    RecordBytes bytes = RecordBytes().U8(static_cast<int>(ServerOpcode::Bestiary)).U8(0);
    bytes.U8(1).U8(2).String("Boost").String("More");
    bytes.U8(1).U8(1).String("Beasts");
    bytes.U16(0);
    bytes.U16(1).U16(RatId).String("Rat");
    return bytes.U16(0xFFFF);
}

// The rat's progress with that many loot counters, each 7, and no boosts.
RecordBytes RatProgress(size_t counters) {
    RecordBytes bytes = RecordBytes().U8(static_cast<int>(ServerOpcode::Bestiary)).U8(1);
    bytes.U16(RatId).U8(0).Varint(counters);
    for (size_t i = 0; i < counters; ++i)
        bytes.Varint(7);
    return bytes.U8(0).U16(0xFFFF);
}

// A rat holding as many loot entries as a monster can: progress with more counters than that
// names no entry of it and changes none; as many as it holds replace them.
TEST(BestiaryProgressTest, LootCountersReplaceTheMonstersOnlyWhenAsManyCome) {
    WorldRig world;
    LibraryStore& library = world.screen->GetStores().library;
    MonsterInfo rat;
    rat.name = "Rat";
    rat.loot.resize(LibraryLimits::MaxLootEntries);
    library.SetMonsters({rat}, false);
    world.DeliverParts({BestiaryTables().bytes});
    for (size_t counters : {LibraryLimits::MaxLootEntries + 45, LibraryLimits::MaxLootEntries}) {
        world.host.postedToStores.clear();
        world.DeliverParts({RatProgress(counters).bytes});
        for (auto& work : world.host.postedToStores)
            work(world.screen->GetStores());
        const MonsterInfo* held = library.FindByName("Rat");
        ASSERT_NE(held, nullptr);
        const int64_t expected = counters == LibraryLimits::MaxLootEntries ? 7 : 0;
        EXPECT_EQ(held->loot.front().counter, expected) << counters;
    }
}

} // namespace
