/*
 * Checks the map's bookkeeping: which tiles, creatures and tile sprites it holds, when it drops
 * them, and what it answers about floors, sight and screen points. The window of tiles, the kept
 * area and the view all follow the own creature, which begins at Start, (100, 100, 7), so tests
 * move or replace it and ask again. Limits are tested from both sides, by filling a container one
 * past its bound or by stepping the clock across an end.
 */
#include "FakeClock.h"
#include "WorldFixture.h"

#include "engine/Clock.h"
#include "world/CreatureFlags.h"

#include <gtest/gtest.h>

namespace {

class MapTest : public ::testing::Test, public WorldFixture {};

} // namespace

TEST_F(MapTest, WindowIndexingAroundThePlayer) {
    struct Case {
        Position p;
        bool inside;
    };
    // The window is 64 by 64 squares on 16 floors: with the player at (100, 100) it runs from x 74
    // to 137 and from y 86 to 149. The last case makes sure that extreme coordinates do not
    // overflow their way inside.
    for (Case c : {Case{{74, 86, 7}, true}, Case{{137, 149, 7}, true}, Case{{73, 86, 7}, false},
                   Case{{138, 100, 7}, false}, Case{{100, 85, 7}, false}, Case{{100, 150, 7}, false},
                   Case{{100, 100, 0}, true}, Case{{100, 100, 15}, true}, Case{{100, 100, 16}, false},
                   Case{{100, 100, -1}, false}, Case{{INT32_MIN, INT32_MAX, 7}, false}}) {
        Tile* tile = map.GetOrCreateTile(c.p);
        EXPECT_EQ(tile != nullptr, c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;
        EXPECT_EQ(map.GetTile(c.p), tile);
    }
    // Slots are distinct: the two corners hold different tiles.
    EXPECT_NE(map.GetTile(74, 86, 7), map.GetTile(137, 149, 7));
    // Inside the window, but no tile was made there, and asking with GetTile() makes none.
    EXPECT_EQ(map.GetTile(75, 86, 7), nullptr);
}

TEST_F(MapTest, AStepEastShiftsTheWindowAndDropsItsWestColumn) {
    Floor(74, 86, 76, 88);
    Put({137, 100, 7}, Ground);
    // Kept to check identity: the tile must stay the same object at its world position while the
    // window moves on to x 75 to 138.
    Tile* kept = map.GetTile(75, 86, 7);
    own->SetDirection(DirectionEast);
    own->MoveTo(Start, {101, 100, 7});
    EXPECT_EQ(map.GetTile(75, 86, 7), kept);
    EXPECT_EQ(map.GetTile(74, 86, 7), nullptr);
    EXPECT_NE(map.GetTile(137, 100, 7), nullptr);
    EXPECT_EQ(map.GetTile(138, 100, 7), nullptr);
    // The column the player walked towards is empty until the server fills it.
    own->MoveTo({101, 100, 7}, Start);
    EXPECT_EQ(map.GetTile(74, 86, 7), nullptr);
    EXPECT_EQ(map.GetTile(75, 86, 7), kept);
}

TEST_F(MapTest, FarCreaturesAreRemovedOutsideTheKeptArea) {
    struct Case {
        Position player;
        Position creature;
        bool kept;
    };
    // Kept are 14 squares west to 15 east and 8 north to 9 south. Floors depend on the player's
    // own: from floor 7 the floors 0 to 7 stay, from floor 9 those within two, 7 to 11.
    const Case cases[] = {
        {{100, 100, 7}, {86, 100, 7}, true},  {{100, 100, 7}, {85, 100, 7}, false},
        {{100, 100, 7}, {115, 100, 7}, true}, {{100, 100, 7}, {116, 100, 7}, false},
        {{100, 100, 7}, {100, 92, 7}, true},  {{100, 100, 7}, {100, 91, 7}, false},
        {{100, 100, 7}, {100, 109, 7}, true}, {{100, 100, 7}, {100, 110, 7}, false},
        {{100, 100, 7}, {100, 100, 0}, true}, {{100, 100, 7}, {100, 100, 8}, false},
        {{100, 100, 9}, {100, 100, 11}, true}, {{100, 100, 9}, {100, 100, 12}, false},
        {{100, 100, 9}, {100, 100, 7}, true},  {{100, 100, 9}, {100, 100, 6}, false},
    };
    for (const Case& c : cases) {
        own->SetPosition(c.player);
        Creature* other = AddCreature(7, c.creature);
        // Reads null once the creature is gone, so it shows that references end along with the
        // index entry.
        ThingRef ref(other);
        map.RemoveFarCreatures();
        EXPECT_EQ(map.GetCreature(7) != nullptr, c.kept) << c.creature.x << "," << c.creature.y << "," << c.creature.z;
        EXPECT_EQ(ref.Get() != nullptr, c.kept);
        EXPECT_EQ(map.GetCreature(OwnId), own);
        map.RemoveCreature(7);
    }
}

TEST_F(MapTest, TheCreatureIndexIsBoundedDroppingFarCreaturesFirst) {
    // Looks the id up afterwards, so the result tells whether it was let in. For an id known
    // before, that proves no update, hence the separate check of the position below.
    auto add = [this](uint32_t id, Position where) {
        auto creature = std::make_unique<Creature>();
        creature->SetId(id);
        creature->SetPosition(where);
        map.AddCreature(std::move(creature));
        return map.GetCreature(id) != nullptr;
    };
    // One far creature, then near ones up to the bound (the own one counts).
    ASSERT_TRUE(add(2, {Start.x + 20, Start.y, Start.z}));
    // At most 9 squares east, within the 15 that are kept, while the first creature at 20 lies
    // outside.
    for (uint32_t id = 3; map.GetCreatureCount() < Map::MaxCreatures; ++id)
        ASSERT_TRUE(add(id, {Start.x + static_cast<int>(id % 10), Start.y, Start.z}));
    // The next new id makes room by dropping the far one.
    EXPECT_TRUE(add(100000, Start));
    EXPECT_EQ(map.GetCreature(2), nullptr);
    EXPECT_EQ(map.GetCreatureCount(), Map::MaxCreatures);
    // With every creature in sight a new id is refused; a known one is still updated.
    EXPECT_FALSE(add(100001, Start));
    EXPECT_TRUE(add(100000, {Start.x + 1, Start.y, Start.z}));
    EXPECT_EQ(map.GetCreature(100000)->GetPosition(), (Position{Start.x + 1, Start.y, Start.z}));
    EXPECT_EQ(map.GetCreatureCount(), Map::MaxCreatures);
    // The own creature always finds room, in the place of the first other creature; a server
    // that names the player anew again and again does not grow the index.
    for (uint32_t own = 200000; own < 200000 + 3 * Map::MaxCreatures; ++own) {
        // The id is set before the creature comes, since it is what marks the newcomer as the own
        // one and gets it into a full index.
        map.ownCreatureId = own;
        ASSERT_TRUE(add(own, Start));
        map.GetLocalPlayer().SetCreature(map.GetCreature(own));
        ASSERT_EQ(map.GetCreatureCount(), Map::MaxCreatures);
    }
    EXPECT_NE(map.GetCreature(200000 + 3 * Map::MaxCreatures - 2), nullptr) << "the former own creature stays";
}

TEST_F(MapTest, TileSpritesAreBoundedOldestFirst) {
    // Runs one past the bound, 20 sprites to a row from (90, 95). The extra one pushes out the
    // first; its sprite number is MaxTileSprites + 1.
    for (size_t i = 0; i <= Map::MaxTileSprites; ++i)
        map.AddTileSprite(static_cast<int>(90 + i % 20), static_cast<int>(95 + i / 20), 7, static_cast<int>(i + 1), 0, "");
    EXPECT_EQ(map.GetTileSprite(90, 95, 7), nullptr) << "the oldest sprite went";
    const TileSprite* newest = map.GetTileSprite(static_cast<int>(90 + Map::MaxTileSprites % 20),
                                                 static_cast<int>(95 + Map::MaxTileSprites / 20), 7);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(size_t{newest->sprite}, Map::MaxTileSprites + 1);
    EXPECT_EQ(map.GetLightSources().size(), Map::MaxTileSprites);
}

TEST_F(MapTest, ATileSpriteWhoseEndFallsOnTheWrapOfTheTickStillEnds) {
    FakeClock clock;
    // Started 100 ms before the wrap, these end one tick before it, on it and one after. An end
    // tick of exactly 0 must not be mistaken for no end, which is what a duration of 0 asks for.
    for (int duration : {99, 100, 101}) {
        // 100 ms before the wrap of the 32-bit clock.
        clock.AdvanceMilliseconds(static_cast<uint32_t>(0u - 100u - static_cast<uint32_t>(Clock::Now())));
        map.AddTileSprite(95, 95, 7, 5, duration, "");
        EXPECT_NE(map.GetTileSprite(95, 95, 7), nullptr) << duration;
        clock.AdvanceMilliseconds(200);
        EXPECT_EQ(map.GetTileSprite(95, 95, 7), nullptr) << duration;
    }
}

TEST_F(MapTest, TheOwnCreatureIsNeverRemovedAndAReplacementIsForgottenSafely) {
    map.RemoveCreature(OwnId);
    EXPECT_EQ(map.GetCreature(OwnId), own);
    map.RemoveCreature(12345);
    EXPECT_EQ(map.GetLocalPlayer().GetCreature(), own);
    // The server introduces the own creature again: the old object goes, the new one is found.
    Creature* again = AddCreature(OwnId, Start);
    // The fixture's pointer to the old creature is stale from here on; use the new one.
    EXPECT_EQ(map.GetLocalPlayer().GetOriginX(), 87);
    EXPECT_EQ(map.GetLocalPlayer().GetCreature(), again);
    EXPECT_EQ(map.GetTile(Start)->GetThings(), (std::vector<Thing*>{again}));
}

TEST_F(MapTest, FirstVisibleFloor) {
    EXPECT_EQ(map.GetFirstVisibleFloor(), 1);
    Put({101, 100, 7}, ViewCover);
    EXPECT_EQ(map.GetFirstVisibleFloor(), 7);
    Put({100, 100, 6}, Roof);
    EXPECT_EQ(map.GetFirstVisibleFloor(), 7);
    // The nearest roof above decides, so one on floor 3 changes nothing while the one on floor 6
    // is there.
    Put({100, 100, 3}, Roof);
    EXPECT_EQ(map.GetFirstVisibleFloor(), 7);
    map.GetTile(100, 100, 6)->Clear();
    // The cover beside the player is still in place, yet the roof overhead goes before it: 3 + 1 =
    // 4.
    EXPECT_EQ(map.GetFirstVisibleFloor(), 4);
    // Floor 0 is never looked at.
    map.GetTile(100, 100, 3)->Clear();
    map.GetTile(101, 100, 7)->Clear();
    Put({100, 100, 0}, Roof);
    EXPECT_EQ(map.GetFirstVisibleFloor(), 1);
    own->SetPosition({100, 100, 0});
    EXPECT_EQ(map.GetFirstVisibleFloor(), 0);
}

TEST_F(MapTest, SightIsBlockedByItemsBetweenTheEndsOnly) {
    types.Add(3000, ItemFlag::BlocksSight);
    Put({101, 100, 7}, 3000);
    // The blocker is the far end here, and ends do not count; one square further on it lies in
    // between.
    EXPECT_TRUE(map.IsSightClear(Start, {101, 100, 7}));
    EXPECT_FALSE(map.IsSightClear(Start, {102, 100, 7}));
    EXPECT_TRUE(map.IsSightClear(Start, {100, 103, 7}));
    EXPECT_FALSE(map.IsSightClear(Start, {114, 100, 7}));
    EXPECT_TRUE(map.IsSightClear(Start, {87, 100, 7}));
    EXPECT_FALSE(map.IsSightClear(Start, {100, 100, 6}));
    // Refused although no blocker was put on this line: eight squares south is row 15, and the
    // view's rows run from 0 to 14.
    EXPECT_FALSE(map.IsSightClear(Start, {100, 108, 7}));
}

TEST_F(MapTest, TileSpritesExpireAndGiveLight) {
    FakeClock clock;
    map.AddTileSprite(101, 100, 7, 55, 0, "forever");
    map.AddTileSprite(102, 100, 7, 56, 1000, "");
    ASSERT_NE(map.GetTileSprite(101, 100, 7), nullptr);
    ASSERT_NE(map.GetTileSprite(102, 100, 7), nullptr);
    EXPECT_EQ(map.GetLightSources().size(), 2u);
    clock.AdvanceMilliseconds(1000);
    EXPECT_EQ(map.GetTileSprite(102, 100, 7), nullptr);
    EXPECT_EQ(map.GetLightSources().size(), 1u);
    clock.AdvanceMilliseconds(100000);
    EXPECT_EQ(map.GetTileSprite(101, 100, 7)->text, "forever");
    map.RemoveTileSprite(101, 100, 7, 55);
    EXPECT_EQ(map.GetTileSprite(101, 100, 7), nullptr);
}

TEST_F(MapTest, HitTestFindsCreaturesUnderThePointOnTheView) {
    // The player's square is drawn at view column 13, row 7 from (4, 4) in 32 pixel squares.
    const int playerLeft = 4 + 13 * 32;
    const int playerTop = 4 + 7 * 32;
    Creature* east = AddCreature(20, {101, 100, 7});
    AddCreature(21, {101, 100, 7}, CreatureFlag::Hidden);
    AddCreature(22, {101, 100, 6});
    // Fourteen squares east is column 27, one past the last of the view's 27 columns.
    AddCreature(23, {114, 100, 7});
    EXPECT_EQ(map.GetCreaturesAtScreen(playerLeft + 40, playerTop + 5, false), (std::vector<Creature*>{east}));
    EXPECT_EQ(map.GetCreaturesAtScreen(playerLeft + 5, playerTop + 5, false), (std::vector<Creature*>{}));
    EXPECT_EQ(map.GetCreaturesAtScreen(playerLeft + 5, playerTop + 5, true), (std::vector<Creature*>{own}));
    // The shared edge belongs to both squares.
    EXPECT_EQ(map.GetCreaturesAtScreen(playerLeft + 32, playerTop, true), (std::vector<Creature*>{own, east}));
    // A creature walking east is drawn from the square it left.
    east->SetDirection(DirectionEast);
    Put({102, 100, 7}, Ground);
    east->StartWalk();
    EXPECT_EQ(map.GetCreaturesAtScreen(playerLeft + 40, playerTop + 5, false), (std::vector<Creature*>{east}));
    map.RemoveCreature(20);
    EXPECT_TRUE(map.GetCreaturesAtScreen(playerLeft + 40, playerTop + 5, false).empty());
}

TEST_F(MapTest, MonsterHintsShowOnce) {
    std::vector<std::string> hints;
    map.hooks.showMonsterHint = [&](const std::string& kind, const std::string&, const std::string&, Position) {
        hints.push_back(kind);
    };
    AddCreature(30, {101, 100, 7}, CreatureFlag::Enraged);
    // Also enraged, but that hint has been given already, so just the elite one follows.
    AddCreature(31, {101, 100, 7}, CreatureFlag::Enraged | CreatureFlag::Elite);
    EXPECT_EQ(hints, (std::vector<std::string>{"enraged", "elite"}));
    EXPECT_TRUE(map.settings.seenEnraged);
}

TEST_F(MapTest, ScreenToPositionAndLayout) {
    MapLayoutInput layout;
    layout.screenWidth = 1000;
    layout.screenHeight = 600;
    layout.bottomHeight = 100;
    map.Layout(layout);
    // (600 - 100 - 8) / 15 = 32, (1000 - 8) / 27 = 36: squares of 32.
    EXPECT_EQ(map.tileWidth, 32);
    // The view is centred in the space its squares leave over: (992 - 864) / 2 + 4 = 68 from the
    // left, and 4 + (492 - 480) / 2 = 10 from the top.
    EXPECT_EQ(map.viewX, (992 - 32 * 27) / 2 + 4);
    EXPECT_EQ(map.viewY, 4 + (492 - 32 * 15) / 2);
    int x = map.viewX + 13 * 32 + 1;
    int y = map.viewY + 7 * 32 + 1;
    EXPECT_EQ(map.ScreenToPosition(x, y, true), Start);
    EXPECT_EQ(map.ScreenToPosition(map.viewX - 1, y, true), (Position{0, 0, 0}));
    Put({100, 100, 9}, Ground);
    EXPECT_EQ(map.ScreenToPosition(x, y, false), (Position{100, 100, 7}));
    map.settings.screenSize = 0;
    EXPECT_FALSE(map.IsInsideView(map.viewX + 1, y));
}
