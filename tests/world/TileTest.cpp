/*
 * Checks how one square keeps its things and answers questions about them. Items and top items
 * belong to the square, while creatures belong to the map and are just referred to, so they can
 * vanish from a square without being removed there. Adding puts a thing at the front of its list,
 * and GetThings joins the lists as items, creatures and top items. That order also decides the
 * ground, the top thing and what is dropped when a list is full, so most tests add things in
 * reverse.
 */
#include "WorldFixture.h"
#include "world/CreatureFlags.h"
#include "world/LocalPlayer.h"

#include <gtest/gtest.h>

namespace {

// The square takes over the pointer when the item is added, so tests that need the item later keep
// a raw pointer from before the move.
std::unique_ptr<Thing> Item(uint32_t id, uint16_t detailFlags = 0) {
    auto item = std::make_unique<Thing>();
    item->SetId(id);
    item->detailFlags = detailFlags;
    return item;
}

class TileTest : public ::testing::Test, public WorldFixture {
protected:
    Tile tile;
};

} // namespace

TEST_F(TileTest, ThingsComeItemsCreaturesThenTopItemsEachNewestFirst) {
    types.Add(2000, ItemFlag::Top);
    auto groundItem = Item(Ground);
    Thing* ground = groundItem.get();
    auto top = Item(2000);
    Thing* topItem = top.get();
    auto wall = Item(Wall);
    Thing* wallItem = wall.get();
    tile.AddThing(std::move(top));
    tile.AddThing(std::move(wall));
    tile.AddThing(std::move(groundItem));
    Creature* a = AddCreature(5, {1, 1, 7});
    Creature* b = AddCreature(6, {1, 1, 7});
    tile.AddThing(a);
    tile.AddThing(b);
    // Adding a creature that is already there changes nothing: it is not listed twice, and a stays
    // behind b instead of coming to the front.
    tile.AddThing(a);
    EXPECT_EQ(tile.GetThings(), (std::vector<Thing*>{ground, wallItem, b, a, topItem}));
}

TEST_F(TileTest, ACreatureLeavesFromAnyPlaceAndTheOthersKeepTheirOrder) {
    Creature* walkers[] = {AddCreature(5, {1, 1, 7}), AddCreature(6, {1, 1, 7}), AddCreature(7, {1, 1, 7}),
                           AddCreature(8, {1, 1, 7})};
    Creature* elsewhere = AddCreature(9, {1, 1, 7});
    struct Case {
        Creature* leaving;
        std::vector<Thing*> left;
    };
    // Added in order, so the list is newest first: 8, 7, 6, 5.
    const Case cases[] = {{walkers[3], {walkers[2], walkers[1], walkers[0]}},
                          {walkers[2], {walkers[3], walkers[1], walkers[0]}},
                          {walkers[1], {walkers[3], walkers[2], walkers[0]}},
                          {walkers[0], {walkers[3], walkers[2], walkers[1]}},
                          {elsewhere, {walkers[3], walkers[2], walkers[1], walkers[0]}},
                          {nullptr, {walkers[3], walkers[2], walkers[1], walkers[0]}}};
    for (const Case& c : cases) {
        Tile square;
        for (Creature* walker : walkers)
            square.AddThing(walker);
        // A creature that is not on the square and a null one must both leave the list alone. The
        // null case also runs through AddThing below.
        square.RemoveCreature(c.leaving);
        EXPECT_EQ(square.GetThings(), c.left) << (c.leaving ? c.leaving->GetId() : 0);
        // It comes back in front of the others.
        square.AddThing(c.leaving);
        if (c.leaving)
            EXPECT_EQ(square.GetThings().front(), c.leaving);
    }
    Tile single;
    single.AddThing(walkers[0]);
    single.RemoveCreature(walkers[0]);
    EXPECT_FALSE(single.HasCreatures());
}

TEST_F(TileTest, TopThingIsTheUpperClickFirstItemElseTheLowestCreature) {
    types.Add(2001, ItemFlag::ClickFirst);
    Creature* a = AddCreature(5, {1, 1, 7});
    Creature* b = AddCreature(6, {1, 1, 7});
    EXPECT_EQ(tile.GetTopThing(), nullptr);
    tile.AddThing(Item(Ground));
    tile.AddThing(a);
    tile.AddThing(b);
    // b came last, so it is first among the creatures.
    EXPECT_EQ(tile.GetTopThing(), b);
    // Despite its name, second is added before first and so ends up below it, at index 1 above the
    // ground. Of two click-first items the older one wins, and it wins over the creatures as well.
    auto second = Item(2001);
    auto first = Item(2001);
    Thing* later = second.get();
    tile.AddThing(std::move(second));
    tile.AddThing(std::move(first));
    EXPECT_EQ(tile.GetThings()[1], later);
    EXPECT_EQ(tile.GetTopThing(), later);
}

TEST_F(TileTest, BlockingRules) {
    struct Case {
        const char* name;
        std::vector<uint16_t> items;
        uint32_t creatureFlags;
        bool withCreature;
        uint32_t tileFlags;
        bool walking;
        bool ignoreCreatures;
        bool blocks;
    };
    using namespace CreatureFlag;
    // A false walking asks about dropping a thing, which a wall stops but a creature does not. For
    // a walk, the first item must be ground, and a creature on it blocks unless it is ignored,
    // hidden or passable or the tile itself is passable. The Npc flag takes the effect of the
    // creature's Passable flag away again.
    const Case cases[] = {
        {"creature only, walking", {}, 0, true, 0, true, false, true},
        {"creature only, drop", {}, 0, true, 0, false, false, false},
        {"no ground first", {Roof}, 0, false, 0, true, false, true},
        {"ground", {Ground}, 0, false, 0, true, false, false},
        {"wall", {Ground, Wall}, 0, false, 0, true, false, true},
        {"wall blocks a drop", {Ground, Wall}, 0, false, 0, false, false, true},
        {"creature", {Ground}, 0, true, 0, true, false, true},
        {"creature ignored", {Ground}, 0, true, 0, true, true, false},
        {"creature on a passable tile", {Ground}, 0, true, TileFlag::Passable, true, false, false},
        {"hidden creature", {Ground}, Hidden, true, 0, true, false, false},
        {"passable creature", {Ground}, Passable, true, 0, true, false, false},
        {"passable non-player character", {Ground}, Passable | Npc, true, 0, true, false, true},
        {"walk-through creature", {Ground}, 0x200000, true, 0, true, false, false},
        {"creature does not stop a drop", {Ground}, 0, true, 0, false, false, false},
    };
    for (const Case& c : cases) {
        Tile square;
        // Added in reverse so that the first listed item ends up first.
        for (auto it = c.items.rbegin(); it != c.items.rend(); ++it)
            square.AddThing(Item(*it));
        if (c.withCreature)
            square.AddThing(AddCreature(50, {1, 1, 7}, c.creatureFlags));
        square.SetFlags(c.tileFlags);
        EXPECT_EQ(square.IsBlocking(c.walking, c.ignoreCreatures), c.blocks) << c.name;
        // The next case adds a creature under the same id, so this one has to go first.
        map.RemoveCreature(50);
    }
}

TEST_F(TileTest, ItemQuestions) {
    types.Add(203);
    types.Add(2002, ItemFlag::GivesLight | ItemFlag::DimLight);
    ItemType& ownLight = types.Add(2003, ItemFlag::GivesLight | ItemFlag::OwnLightLevel | ItemFlag::OwnLightColour);
    ownLight.lightLevel = 9;
    ownLight.lightColour = Color(1, 2, 3, 4);

    // Without any item the speed falls back to 100, and GetLight returns false and leaves both
    // outputs untouched, so 7 + 7 is still 14.
    EXPECT_EQ(tile.GetGroundSpeed(), 100);
    uint32_t colour = 7;
    int level = 7;
    EXPECT_FALSE(tile.GetLight(colour, level));
    EXPECT_EQ(colour + level, 14u);

    tile.AddThing(Item(203));
    EXPECT_TRUE(tile.HasItemFlag(8));
    EXPECT_FALSE(tile.HasItemFlag(24));
    // Added last, the slow ground is the first item and sets the speed. Its detail flag, not its
    // type, makes the square count as marked.
    tile.AddThing(Item(SlowGround, DetailFlag::Lootable));
    EXPECT_EQ(tile.GetGroundSpeed(), 50);
    EXPECT_TRUE(tile.HasMarkedThing());
    tile.AddThing(Item(2002));
    EXPECT_TRUE(tile.GetLight(colour, level));
    EXPECT_EQ(level, 3);
    EXPECT_EQ(colour, 0xff001e50u);
    // Both light items now lie on the square, and the answer comes from this one, which is newer
    // and brighter. Its level and colour are those of its type instead of the dim values 3 and
    // 0xff001e50.
    tile.AddThing(Item(2003));
    EXPECT_TRUE(tile.GetLight(colour, level));
    EXPECT_EQ(level, 9);
    EXPECT_EQ(colour, Color(1, 2, 3, 4).Value());
    EXPECT_FALSE(tile.HasStepBlocker());
    tile.AddThing(Item(2797));
    EXPECT_TRUE(tile.HasStepBlocker());
}

TEST_F(TileTest, RemovingAndClearing) {
    Creature* a = AddCreature(5, {1, 1, 7});
    auto ground = Item(Ground);
    Thing* groundItem = ground.get();
    tile.AddThing(std::move(ground));
    tile.AddThing(Item(Wall));
    tile.AddThing(a);
    EXPECT_TRUE(tile.RemoveThingById(Wall));
    EXPECT_FALSE(tile.RemoveThingById(Wall));
    // Removing an item hands its ownership back, so it can be added again. For a creature the
    // result is null although it does leave the square, because the square does not own it.
    std::unique_ptr<Thing> taken = tile.RemoveThing(groundItem);
    EXPECT_EQ(taken.get(), groundItem);
    tile.AddThing(std::move(taken));
    EXPECT_EQ(tile.RemoveThing(a), nullptr);
    EXPECT_FALSE(tile.HasCreature(a));
    tile.AddThing(a);
    // Clearing empties the items and leaves the creatures standing.
    tile.Clear();
    EXPECT_EQ(tile.GetThings(), (std::vector<Thing*>{a}));
}

TEST_F(TileTest, ACreatureDeletedElsewhereLeavesEveryTile) {
    Creature* a = AddCreature(5, {1, 1, 7});
    tile.AddThing(Item(Ground));
    tile.AddThing(a);
    ThingRef ref(a);
    // The creature is deleted through the map alone and the tile is not told by the test. It must
    // still drop out of the list, the count and the blocking check, which leaves the ground.
    map.RemoveCreature(5);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(tile.HasCreatures());
    EXPECT_EQ(tile.GetThings().size(), 1u);
    EXPECT_FALSE(tile.IsBlocking(true, false));
}

TEST_F(TileTest, OtherCreaturesAreThoseThatStopThePlayer) {
    using namespace CreatureFlag;
    struct Case {
        uint32_t flags;
        bool other;
    };
    // A player stops counting once passable, but Passable without Player still counts, unlike in
    // IsBlocking, where it lets a walk through. The player's own creature stands on the square
    // throughout and does not count.
    for (Case c : {Case{0, true}, Case{Hidden, false}, Case{Player | Passable, false}, Case{Player, true},
                   Case{Npc, false}, Case{Passable, true}}) {
        Tile square;
        square.AddThing(own);
        EXPECT_FALSE(square.HasOtherCreature(map.GetLocalPlayer()));
        square.AddThing(AddCreature(60, {1, 1, 7}, c.flags));
        EXPECT_EQ(square.HasOtherCreature(map.GetLocalPlayer()), c.other) << c.flags;
        map.RemoveCreature(60);
    }
}

TEST_F(TileTest, AFullStackLosesItsOldestItemAndKeepsTheOthersNewestFirst) {
    types.Add(2000, ItemFlag::Top);
    // The casts give the list one element type, which the loop needs. Wall goes to the items and
    // 2000 to the top items, so both lists are tried.
    for (uint32_t id : {uint32_t{Wall}, uint32_t{2000}}) {
        Tile square;
        std::vector<const Thing*> added;
        for (size_t i = 0; i < Tile::MaxItems + 2; ++i) {
            auto item = Item(id);
            added.push_back(item.get());
            square.AddThing(std::move(item));
        }
        const Tile::ItemList& list = id == Wall ? square.GetItems() : square.GetTopItems();
        std::vector<const Thing*> held;
        for (const auto& item : list)
            held.push_back(item.get());
        // The two oldest are missing from the expected list: with a bound of 10, items 0 to 11
        // would leave 11 down to 2. Pointers to the dropped items are compared as addresses and
        // not read through.
        EXPECT_EQ(held, std::vector<const Thing*>(added.rbegin(), added.rend() - 2)) << id;
    }
}

TEST_F(TileTest, ASquareKeepsABoundedStackAndTheGroundSentLast) {
    types.Add(2000, ItemFlag::Top);
    for (size_t i = 0; i < 3 * Tile::MaxItems; ++i) {
        tile.AddThing(Item(Wall));
        tile.AddThing(Item(2000));
    }
    auto groundItem = Item(Ground);
    Thing* ground = groundItem.get();
    tile.AddThing(std::move(groundItem));
    EXPECT_EQ(tile.GetItems().size(), Tile::MaxItems);
    EXPECT_EQ(tile.GetTopItems().size(), Tile::MaxItems);
    EXPECT_EQ(tile.GetItems().front().get(), ground);
    // Whatever stops a drop must stop a walk too. The reverse need not hold, since a creature
    // stops just the walk.
    EXPECT_FALSE(tile.IsBlocking(false, false) && !tile.IsBlocking(true, false));
    std::vector<Creature*> creatures;
    // One creature more than fits. Unlike items, where the oldest gives way, a full list of
    // creatures turns the newcomer down.
    for (uint32_t id = 10; id < 10 + Tile::MaxCreatures + 1; ++id)
        creatures.push_back(AddCreature(id, {90, 90, 7}));
    for (Creature* creature : creatures)
        tile.AddThing(creature);
    EXPECT_EQ(tile.GetCreatureRefs().size(), Tile::MaxCreatures);
    EXPECT_FALSE(tile.HasCreature(creatures.back())) << "a creature over the bound is not added";
    // One leaving makes room again.
    map.RemoveCreature(10);
    tile.AddThing(creatures.back());
    EXPECT_TRUE(tile.HasCreature(creatures.back()));
}

TEST_F(TileTest, AnItemTakenByIdIsTheFirstWithItAndTheOthersKeepTheirOrder) {
    types.Add(2000, ItemFlag::Top);
    types.Add(2001, ItemFlag::Top);
    struct Case {
        uint32_t taken;
        std::vector<uint32_t> items;
        std::vector<uint32_t> topItems;
    };
    // The square holds items 1003, 1000, 1006, 1000 and top items 2000, 2001, newest first.
    const Case cases[] = {
        {Wall, {Ground, Roof, Ground}, {2000, 2001}},
        {Ground, {Wall, Roof, Ground}, {2000, 2001}},
        {Roof, {Wall, Ground, Ground}, {2000, 2001}},
        {2001, {Wall, Ground, Roof, Ground}, {2000}},
        {2000, {Wall, Ground, Roof, Ground}, {2001}},
        {4242, {Wall, Ground, Roof, Ground}, {2000, 2001}},
    };
    for (const Case& c : cases) {
        Tile square;
        for (uint32_t id : {uint32_t{2001}, uint32_t{2000}, uint32_t{Ground}, uint32_t{Roof}, uint32_t{Ground},
                            uint32_t{Wall}})
            square.AddThing(Item(id));
        // Ground lies there twice, and taking it removes the newer one, which leaves Wall, Roof,
        // Ground. Top items are searched as well, and an id that is not there gives null and
        // changes neither list.
        std::unique_ptr<Thing> taken = square.TakeThingById(c.taken);
        EXPECT_EQ(taken != nullptr, c.taken != 4242) << c.taken;
        if (taken)
            EXPECT_EQ(taken->GetId(), c.taken);
        std::vector<uint32_t> items;
        for (const auto& item : square.GetItems())
            items.push_back(item->GetId());
        std::vector<uint32_t> topItems;
        for (const auto& item : square.GetTopItems())
            topItems.push_back(item->GetId());
        EXPECT_EQ(items, c.items) << c.taken;
        EXPECT_EQ(topItems, c.topItems) << c.taken;
    }
}
