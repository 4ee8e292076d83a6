/*
 * Checks which sprite a creature draws for its look, direction and walk frame, and when its sprite
 * layers are built. The fixture registers an animated item look and supplies plain pictures before
 * each test. A test then changes the creature or moves the fake clock, draws once, and compares
 * the last sprite recorded by the engine with the look's number plus an entry in its frames.
 */
#include "FakeClock.h"
#include "WorldDrawing.h"

#include "world/ItemType.h"

namespace {

// Looks without a definition of their own: 3 walking frames per direction from the look on.
constexpr int Look = 1200;
// An item type that animates a creature look, with 20 phases beyond the first.
constexpr uint16_t ItemLook = 1300;

class CreatureSpritesTest : public ::testing::Test, public WorldDrawing {
protected:
    CreatureSpritesTest() {
        Floor(95, 95, 105, 105);
        types.Add(ItemLook, ItemFlag::AnimatesCreatureLook).phases = 20;
        std::map<unsigned, Image> pictures;
        for (int sprite = Look; sprite < Look + 12; ++sprite)
            pictures[unsigned(sprite)] = SolidImage(32, 32, 0xff0000ff);
        // The pictures run to entry 69, past the last entry the item look test expects to see. An
        // empty draw at entry 64 therefore comes from the end of the cache and not from a missing
        // picture.
        for (int sprite = ItemLook; sprite < ItemLook + 70; ++sprite)
            pictures[unsigned(sprite)] = SolidImage(32, 32, 0xff00ff00);
        Sprites(pictures);
    }

    // The sprite the creature draws now, or "" when it draws nothing.
    std::string Shown(Creature& creature) {
        // Drops the calls of earlier draws, so that an empty result means this draw produced no
        // sprite.
        engine.Reset();
        creature.Draw(0, 0, 0, true, false, false);
        std::vector<std::string> drawn = SpritesOf(engine.calls);
        return drawn.empty() ? "" : drawn.back().substr(0, drawn.back().find('@'));
    }

    FakeClock clock;
};

} // namespace

TEST_F(CreatureSpritesTest, ThreeWalkingFramesAlternateOverAStep) {
    Creature* walker = AddCreature(40, {100, 102, 7});
    walker->SetSpeed(Creature::SpeedPerSquare);
    walker->SetDirection(DirectionSouth);
    EXPECT_EQ(walker->GetAnimationFrame(), 0) << "standing";
    walker->StartWalk();
    // The checks fall 200, 450, 700 and 950 ms after the start, each inside another quarter of a
    // second, well away from the moments when the frame changes.
    for (int expected : {1, 2, 1, 2}) {
        clock.AdvanceMilliseconds(200);
        walker->UpdateWalk(60);
        EXPECT_EQ(walker->GetAnimationFrame(), expected) << walker->GetWalkProgress();
        clock.AdvanceMilliseconds(50);
    }
    walker->FinishStep();
    EXPECT_EQ(walker->GetAnimationFrame(), 0);
}

TEST_F(CreatureSpritesTest, DirectionChoosesTheFrameSetAndDiagonalsLookSideways) {
    struct Case {
        int direction;
        int sprite;
    };
    Creature* creature = AddCreature(40, {100, 102, 7});
    Outfit outfit;
    outfit.look = Look;
    creature->SetOutfit(outfit);
    // The sets follow each other as south, west, north, east with three frames each, so north, the
    // third set, starts at 2 * 3 = 6. A diagonal uses the set of its west or east part.
    for (Case c : {Case{DirectionSouth, Look}, Case{DirectionWest, Look + 3}, Case{DirectionNorth, Look + 6},
                   Case{DirectionEast, Look + 9}, Case{DirectionSouthWest, Look + 3},
                   Case{DirectionNorthWest, Look + 3}, Case{DirectionNorthEast, Look + 9},
                   Case{DirectionSouthEast, Look + 9}}) {
        creature->SetDirection(c.direction);
        EXPECT_EQ(Shown(*creature), std::to_string(c.sprite)) << c.direction;
    }
}

TEST_F(CreatureSpritesTest, ASizeQueryAfterAResetBuildsTheCachesAgain) {
    Creature* creature = AddCreature(40, {100, 102, 7});
    Outfit outfit;
    outfit.look = Look;
    creature->SetOutfit(outfit);
    // The count is shared by all creatures, so only its growth from here tells anything. Width and
    // height together may add one build.
    int builds = Creature::GetSpriteBuildCount();
    EXPECT_EQ(creature->GetSpriteWidth(), 32);
    EXPECT_EQ(creature->GetSpriteHeight(), 32);
    EXPECT_EQ(Creature::GetSpriteBuildCount(), builds + 1);
    creature->ResetSprites();
    EXPECT_FALSE(creature->AreLayersBuilt());
    EXPECT_EQ(creature->GetSpriteWidth(), 32);
    EXPECT_EQ(Creature::GetSpriteBuildCount(), builds + 2);
}

TEST_F(CreatureSpritesTest, ItemLooksRunOnTheTickAndEntriesPastTheCacheDrawNothing) {
    Creature* creature = AddCreature(40, {100, 102, 7});
    Outfit outfit;
    outfit.look = ItemLook;
    creature->SetOutfit(outfit);
    // 21 frames per direction at 150 ms: facing west, entries 21 to 41.
    creature->SetDirection(DirectionWest);
    int phase = static_cast<int>(static_cast<uint32_t>(KWindow::GetTicks()) / 150 % 21);
    EXPECT_EQ(Shown(*creature), std::to_string(ItemLook + 21 + phase));
    // Facing east the entries start at 63, the last one the cache holds.
    creature->SetDirection(DirectionEast);
    // Moves on to phase 0 from whatever phase the clock was in: at phase 4, 17 more phases reach
    // 21, which wraps to 0. One phase later the entry is 64, beyond the cache.
    clock.AdvanceMilliseconds(150 * (21 - phase));
    EXPECT_EQ(Shown(*creature), std::to_string(ItemLook + 63));
    clock.AdvanceMilliseconds(150);
    EXPECT_EQ(Shown(*creature), "");
}

TEST_F(CreatureSpritesTest, AnItemLookOfOnePhaseKeepsTheSecondLayerAndOfMorePhasesTakesItsFrames) {
    // Looks without a definition walk in 3 frames a direction, as does an item of 3 phases; the
    // second layers, one a direction, follow the frames.
    constexpr int Directions = 4;
    constexpr int FirstSecondLayer = Directions * 3;
    struct Case {
        uint16_t item;
        int phases;
        bool secondLayer;
    };
    // The values 0 and 1 keep the second layer. With 2 phases beyond the first, the item has 3
    // frames per direction and no second layer. Each case has its own item type and creature id,
    // so none meets the caches of another.
    for (Case c : {Case{ItemLook + 1, 0, true}, Case{ItemLook + 2, 1, true}, Case{ItemLook + 3, 2, false}}) {
        types.Add(c.item, ItemFlag::AnimatesCreatureLook).phases = static_cast<uint8_t>(c.phases);
        Creature* creature = AddCreature(40 + c.item, {100, 102, 7});
        Outfit outfit;
        outfit.look = c.item;
        creature->SetOutfit(outfit);
        creature->BuildSpriteLayers();
        const SpriteCache& frames = creature->GetWalkingFrames();
        // The last walking frame has a picture in each case, so a missing second layer is not just
        // a lack of pictures.
        EXPECT_NE(frames.Get(FirstSecondLayer - 1).texture, nullptr) << c.phases;
        for (int d = 0; d < Directions; ++d)
            EXPECT_EQ(frames.Get(FirstSecondLayer + d).texture != nullptr, c.secondLayer)
                << c.phases << " " << d;
    }
}

TEST_F(CreatureSpritesTest, ANamelessProxyDrawsItsWalker) {
    Creature* walker = AddCreature(40, {100, 102, 7});
    Outfit outfit;
    outfit.look = Look;
    walker->SetOutfit(outfit);
    walker->SetDirection(DirectionSouth);
    walker->StartWalk();
    ASSERT_NE(walker->GetStepProxy(), nullptr);
    EXPECT_EQ(Shown(*walker->GetStepProxy()), Shown(*walker));
    // Without a name a creature is drawn through its proxy owner; with neither there is nothing to
    // draw.
    Creature orphan;
    EXPECT_EQ(Shown(orphan), "") << "nameless without an owner";
}
