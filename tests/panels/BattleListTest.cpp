// Who the battle list shows and in which order, on a map in memory.
#include "IsolatedConfig.h"
#include "WorldFixture.h"
#include "panels/BattleList.h"
#include "settings/Options.h"
#include "world/CreatureFlags.h"

#include <gtest/gtest.h>

namespace {

using CreatureFlag::Monster;

class BattleListTest : public ::testing::Test, public WorldFixture {
protected:
    static constexpr uint16_t SightBlocker = 1100;

    // Returns ids in list order, so one comparison covers both who is listed and how they are
    // sorted.
    std::vector<uint32_t> Ids(int order, bool ascending, bool shiftHeld = false) {
        std::vector<uint32_t> ids;
        for (const Creature* creature : BattleList::Sorted(map, options, order, ascending, shiftHeld))
            ids.push_back(creature->GetId());
        return ids;
    }

    // The offsets are in tiles from Start. The creature is returned so that a test can go on to
    // name it.
    Creature* AddFighter(uint32_t id, int dx, int dy, int health = 100) {
        Creature* creature = AddCreature(id, {Start.x + dx, Start.y + dy, Start.z}, Monster);
        creature->health = health;
        return creature;
    }

    // Declared before the options, so that the isolated configuration is in place when they are
    // constructed and outlives them.
    IsolatedConfig config;
    Options options;
};

} // namespace

TEST_F(BattleListTest, ListsOnlyFightersOnTheFloorInClearSight) {
    AddFighter(10, 2, 0);
    AddCreature(11, {Start.x, Start.y, Start.z - 1}, Monster); // a floor up, same x and y
    AddCreature(12, {Start.x + 1, Start.y, Start.z});          // no Monster flag
    AddFighter(13, 14, 0);                                      // beyond the view
    AddFighter(14, 4, 0);
    types.Add(SightBlocker, ItemFlag::BlocksSight);
    // The blocker at 3 tiles leaves 10, at 2 tiles, in sight.
    Put({Start.x + 3, Start.y, Start.z}, SightBlocker); // hides 14 behind it
    AddFighter(15, 0, -3);
    // With the Monster flag the own creature passes as a fighter, so its absence shows that it is
    // left out for being the player's own.
    own->SetCreatureFlags(Monster);
    EXPECT_EQ(Ids(BattleList::ByDistance, true), (std::vector<uint32_t>{10, 15}));
}

// The distance is the larger of the two offsets: (3, 5) gives 5 and (4, -2) gives 4.
TEST_F(BattleListTest, OrdersByChebyshevDistanceOrHealthEitherWay) {
    AddFighter(20, 3, 5, 80);  // distance 5
    AddFighter(21, -1, 1, 10); // distance 1
    AddFighter(22, 4, -2, 50); // distance 4
    struct Case {
        int order;
        bool ascending;
        std::vector<uint32_t> ids;
    };
    // 7 is neither known order. The creatures then stay in the sequence of their ids, and
    // descending still reverses it.
    for (const Case& c : {Case{BattleList::ByDistance, true, {21, 22, 20}},
                          Case{BattleList::ByDistance, false, {20, 22, 21}},
                          Case{BattleList::ByHealth, true, {21, 22, 20}},
                          Case{BattleList::ByHealth, false, {20, 22, 21}},
                          Case{7, true, {20, 21, 22}}, Case{7, false, {22, 21, 20}}})
        EXPECT_EQ(Ids(c.order, c.ascending), c.ids) << c.order << " " << c.ascending;
}

// Each creature stands one tile farther than the last, so the list by distance is also in order of
// id. Shift brings back 32, ignored by name, and 33, flagged as unlisted, but not 30 and 31.
TEST_F(BattleListTest, ShiftShowsIgnoredAndUnlistedButNeverTheDolls) {
    AddFighter(30, 1, 0)->SetName("Santa Training Doll");
    AddFighter(31, 2, 0)->SetName("Home Training Doll");
    AddFighter(32, 3, 0)->SetName("Rat");
    AddCreature(33, {Start.x + 4, Start.y, Start.z}, Monster | CreatureFlag::Unlisted);
    AddFighter(34, 5, 0)->SetName("Wolf");
    options.ToggleBattleIgnore("Rat");
    EXPECT_EQ(Ids(BattleList::ByDistance, true), (std::vector<uint32_t>{34}));
    EXPECT_EQ(Ids(BattleList::ByDistance, true, true), (std::vector<uint32_t>{32, 33, 34}));
}

TEST_F(BattleListTest, NothingWithoutAnOwnCreature) {
    AddFighter(40, 1, 0);
    // No creature has id 99, so there is no own creature to measure from, and the fighter one tile
    // away isn't listed.
    map.ownCreatureId = 99;
    map.RemoveCreature(OwnId);
    EXPECT_TRUE(Ids(BattleList::ByDistance, true).empty());
}
