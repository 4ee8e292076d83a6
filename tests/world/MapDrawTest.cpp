/*
 * Draws small scenes through the map and checks which sprites reach the recorded engine, read as
 * text entries made of a sprite id, an '@' and a place. The fixture registers item types that
 * differ in how they are drawn and gives solid pictures to them; a test then puts items and
 * creatures on squares, sets flags or targets, and calls DrawnSprites() for a frame. Entries stand
 * in drawing order, so their order counts as well as their presence. Several tests draw more than
 * one frame, since the map carries state between them.
 */
#include "FakeClock.h"
#include "WorldDrawing.h"

#include "world/ItemType.h"
#include "world/Thing.h"

#include <algorithm>

namespace {

constexpr uint16_t Lift = 1100;
constexpr uint16_t Plain = 1101;
constexpr uint16_t TopItem = 1102;
// Of the kind drawn with the grounds while its type has no flags.
constexpr uint16_t PlainGround = 1103;
// A top item whose type is of the ground kind.
constexpr uint16_t TopGround = 1104;
constexpr uint16_t Patterned = 1110; // sprites 1110 to 1113
// Registered just like Plain and given a picture too, so nothing but its id can keep it out of a
// frame.
constexpr uint16_t Hidden = 1117;
// Shown only through an animation of its own on its square.
constexpr uint16_t AnimationOnly = 5617;
// A look without a definition of its own: walking frames look + direction x 3 + frame.
constexpr int Look = 1200;
// A coloured look: its walking frames are compositions.
constexpr int ColouredLook = 806;

class MapDrawTest : public ::testing::Test, public WorldDrawing {
protected:
    MapDrawTest() {
        types.Add(Lift, ItemFlag::Elevates);
        types.Add(Plain);
        types.Add(TopItem, ItemFlag::Top);
        types.Add(PlainGround, 0, 5);
        types.Add(TopGround, ItemFlag::Top, GroundKind);
        // A pattern of 64 pixels spans two squares of 32 each way, which is why one id stands for
        // four sprites.
        types.AddGround(Patterned).patternSize = 64;
        types.Add(Hidden);
        types.Add(AnimationOnly).phases = 1;
        std::map<unsigned, Image> pictures;
        for (unsigned id : {unsigned(Ground), unsigned(Roof), unsigned(Lift), unsigned(Plain), unsigned(TopItem),
                            unsigned(PlainGround), unsigned(TopGround), unsigned(Patterned), Patterned + 1u, Patterned + 2u, Patterned + 3u,
                            unsigned(Hidden)})
            pictures[id] = SolidImage(32, 32, 0xff000000 | id);
        for (int look : {Look, ColouredLook})
            for (int sprite = look; sprite < look + 12; ++sprite)
                pictures[unsigned(sprite)] = SolidImage(32, 32, 0xff00ff00);
        Sprites(pictures);
        Outfit outfit;
        outfit.look = Look;
        own->SetOutfit(outfit);
        map.camera.showOwnCreature = false;
    }

    // Compares whole entries, so both the sprite and its place must match. How often or in which
    // order an entry was drawn has to be checked on the list itself.
    bool Drew(const std::vector<std::string>& drawn, const std::string& entry) {
        return std::find(drawn.begin(), drawn.end(), entry) != drawn.end();
    }

    FakeClock clock;
};

} // namespace

TEST_F(MapDrawTest, FloorsAboveThePlayerHideUnderARoof) {
    // One item per floor on a square away from the player, to see which floors are drawn.
    Position away{95, 96, 0};
    // Floor 0 gets an item as well, so the count of 7 below also shows that it stays undrawn in
    // the open. Equal x and y land on the same place on screen whatever the floor, which lets one
    // entry text count them all.
    for (int z = 0; z <= 7; ++z)
        Put({away.x, away.y, z}, Plain);
    auto floorsDrawn = [&] {
        std::vector<std::string> drawn = DrawnSprites();
        return std::count(drawn.begin(), drawn.end(), std::to_string(Plain) + "@" + At(away));
    };
    EXPECT_EQ(floorsDrawn(), 7) << "floors 7 to 1 in the open";
    Put({Start.x, Start.y, 6}, Roof);
    EXPECT_EQ(floorsDrawn(), 1) << "only the player's floor under a roof";
}

TEST_F(MapDrawTest, ElevationLiftsWhatFollowsButNotTopItems) {
    struct Case {
        int lifts;
        int pixels;
    };
    // Each lifting item moves what follows by 8 pixels left and up, to at most 32: two give 16,
    // while five would give 40 and stay at 32.
    for (Case c : {Case{0, 0}, Case{2, 16}, Case{5, 32}}) {
        Position square{101 + c.lifts, 101, 7};
        for (int i = 0; i < c.lifts; ++i)
            Put(square, Lift);
        Put(square, Plain);
        Put(square, TopItem);
        std::vector<std::string> drawn = DrawnSprites();
        EXPECT_TRUE(Drew(drawn, std::to_string(Plain) + "@" + At(square, -c.pixels, -c.pixels))) << c.lifts;
        EXPECT_TRUE(Drew(drawn, std::to_string(TopItem) + "@" + At(square))) << c.lifts;
    }
}

TEST_F(MapDrawTest, AnItemOfThePlainGroundKindGoesWithTheGroundsWhileItsTypeHasNoFlags) {
    // Under it a lifting item: drawn with the grounds it stays flat, drawn after them it is lifted.
    struct Case {
        const char* name;
        uint32_t typeFlags;
        uint16_t detailFlags;
        int lift;
    };
    // The lift tells the passes apart: 0 when the item went with the grounds, 8 when the one
    // lifting item under it was drawn first.
    const Case cases[] = {
        {"no flags at all", 0, 0, 0},
        {"a type flag", ItemFlag::ClickFirst, 0, 8},
        {"only the item's own detail flags", 0, DetailFlag::Lootable, 0},
    };
    int column = 101;
    for (const Case& c : cases) {
        Position square{column++, 101, 7};
        // The type is shared by the squares of all cases, so this also changes how earlier squares
        // are drawn. Each case therefore looks for the entry of its own square alone.
        ItemTypes::GetInstance().Get(PlainGround)->flags = c.typeFlags;
        Put(square, Lift);
        Put(square, PlainGround);
        for (const auto& item : map.GetTile(square)->GetItems())
            if (item->GetId() == PlainGround)
                item->detailFlags = c.detailFlags;
        std::vector<std::string> drawn = DrawnSprites();
        EXPECT_TRUE(Drew(drawn, std::to_string(PlainGround) + "@" + At(square, -c.lift, -c.lift))) << c.name;
    }
}

// The type fits two passes at once, the grounds by its kind and the top items by its flag. Taking
// it in both would draw it twice, and taking it with the grounds would put it under the lifting
// item.
TEST_F(MapDrawTest, ATopItemOfTheGroundKindIsDrawnOnceWithTheTopItems) {
    Position square{102, 101, 7};
    Put(square, Ground);
    Put(square, Lift);
    Put(square, TopGround);
    std::vector<std::string> drawn = DrawnSprites();
    auto entry = [&](uint16_t id) { return std::to_string(id) + "@" + At(square); };
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), entry(Ground)), 1) << "the ground, with the grounds alone";
    // Must hold before the order is compared: a missing entry would give end(), which lies behind
    // the lifting item and would pass.
    ASSERT_EQ(std::count(drawn.begin(), drawn.end(), entry(TopGround)), 1);
    EXPECT_LT(std::find(drawn.begin(), drawn.end(), entry(Lift)), std::find(drawn.begin(), drawn.end(), entry(TopGround)))
        << "over the other items";
}

// On these squares an odd x adds 1 to the sprite and an odd y adds 2, counted in world
// coordinates: (101, 103) gives 1110 + 1 + 2 = 1113.
TEST_F(MapDrawTest, PatternGroundsTileTheWorld) {
    struct Case {
        Position square;
        unsigned sprite;
    };
    for (Case c : {Case{{100, 102, 7}, Patterned}, Case{{101, 102, 7}, Patterned + 1u},
                   Case{{100, 103, 7}, Patterned + 2u}, Case{{101, 103, 7}, Patterned + 3u}})
        Put(c.square, Patterned);
    std::vector<std::string> drawn = DrawnSprites();
    for (Case c : {Case{{100, 102, 7}, Patterned}, Case{{101, 102, 7}, Patterned + 1u},
                   Case{{100, 103, 7}, Patterned + 2u}, Case{{101, 103, 7}, Patterned + 3u}})
        EXPECT_TRUE(Drew(drawn, std::to_string(c.sprite) + "@" + At(c.square))) << c.square.x << "," << c.square.y;
}

TEST_F(MapDrawTest, ATileSpriteFollowsEveryListOfItsSquareAtTheElevationThen) {
    Position square{103, 101, 7};
    Put(square, Lift);
    // The sprite borrows Plain's picture. No item of that id lies on the square, so the entries
    // counted below come from the tile sprite. A duration of 0 means it has no end.
    map.AddTileSprite(square.x, square.y, square.z, Plain, 0, "");
    std::vector<std::string> drawn = DrawnSprites();
    // After the grounds, then after the other items (lifted by one), the creatures and the top items.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), std::to_string(Plain) + "@" + At(square)), 1);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), std::to_string(Plain) + "@" + At(square, -8, -8)), 3);
}

TEST_F(MapDrawTest, SomeItemsAreNeverDrawn) {
    Put({101, 101, 7}, Hidden);
    for (const std::string& entry : DrawnSprites())
        EXPECT_NE(entry.substr(0, entry.find('@')), std::to_string(Hidden));
}

TEST_F(MapDrawTest, AnAnimationOnlyItemGetsItsOwnAnimationWhateverElseRunsOnItsSquare) {
    struct Case {
        const char* name;
        bool otherEffect;
    };
    int column = 101;
    for (Case c : {Case{"alone", false}, Case{"beside another effect", true}}) {
        Position square{column++, 101, 7};
        Put(square, AnimationOnly);
        // This record lies on the same square under another id. If the map took just any animation
        // there for the item's own, the item would get none.
        if (c.otherEffect)
            animations.Add(square.x, square.y, square.z, Plain, 5000, 0, 0, 0);
        auto itsOwn = [&] {
            const AnimationRecords& records = animations.GetRecords();
            return std::count_if(records.begin(), records.end(), [&](const AnimationRecord& r) {
                return r.id == AnimationOnly && Position{r.x, r.y, r.z} == square;
            });
        };
        // The first frame has to start the animation, and the second has to find it running
        // instead of adding another. The clock stands still between them, so it cannot have run
        // out.
        for (int frame = 0; frame < 2; ++frame) {
            DrawnSprites();
            EXPECT_EQ(itsOwn(), 1) << c.name << ", frame " << frame;
        }
    }
}

TEST_F(MapDrawTest, TheAttackTargetIsDrawnAfterEverySquareOfItsFloor) {
    Creature* target = AddCreature(50, {98, 98, 7});
    target->SetOutfit(own->GetOutfit());
    Put({110, 105, 7}, Plain);
    auto order = [&] {
        std::vector<std::string> drawn = DrawnSprites();
        auto creature = std::find(drawn.begin(), drawn.end(), std::to_string(Look) + "@" + At({98, 98, 7}, -8, -8));
        auto item = std::find(drawn.begin(), drawn.end(), std::to_string(Plain) + "@" + At({110, 105, 7}));
        EXPECT_NE(creature, drawn.end());
        EXPECT_NE(item, drawn.end());
        return creature < item;
    };
    EXPECT_TRUE(order()) << "in square order while not targeted";
    map.SetTargets(50, 0);
    EXPECT_FALSE(order()) << "after the last square once it is the attack target";
}

TEST_F(MapDrawTest, TheOwnCreatureFollowsTheCameraFlags) {
    struct Case {
        bool show;
        bool cameraMode;
        bool drawn;
    };
    for (Case c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        map.camera.showOwnCreature = c.show;
        map.camera.cameraMode = c.cameraMode;
        EXPECT_EQ(Drew(DrawnSprites(), std::to_string(Look) + "@" + At(Start, -8, -8)), c.drawn)
            << c.show << c.cameraMode;
    }
}

TEST_F(MapDrawTest, ACrowdArrivingAtOnceComposesOverSeveralFrames) {
    Outfit coloured;
    coloured.look = ColouredLook;
    // Five more than one frame may build, so a second frame is needed and has just five left to
    // do.
    const int crowd = Map::MaxSpriteBuildsPerFrame + 5;
    for (int i = 0; i < crowd; ++i)
        AddCreature(static_cast<uint32_t>(100 + i), {90 + i % 20, 95 + i / 20, 7})->SetOutfit(coloured);
    map.camera.showOwnCreature = false;
    int builds = Creature::GetSpriteBuildCount();
    DrawnSprites();
    EXPECT_EQ(Creature::GetSpriteBuildCount(), builds + Map::MaxSpriteBuildsPerFrame);
    // Creatures built in the first frame keep their sprites, so this frame has room for the rest
    // and the total comes to one build for each.
    DrawnSprites();
    EXPECT_EQ(Creature::GetSpriteBuildCount(), builds + crowd);
    // Outside the map's frame nothing is held back.
    own->ResetSprites();
    // Asking twice is the point, not the width: the first call after the reset builds the sprites,
    // and the second must reuse them.
    EXPECT_EQ(own->GetSpriteWidth(), own->GetSpriteWidth());
    EXPECT_EQ(Creature::GetSpriteBuildCount(), builds + crowd + 1);
}

// Time passing alone must not make a standing creature build or compose again. The counts hold
// only while the ten added creatures and the own one fit into the first frame's allowance,
// Map::MaxSpriteBuildsPerFrame; with a lower bound, builds would spill into the later frames.
TEST_F(MapDrawTest, SteadyFramesBuildNoCreatureSpritesAgain) {
    Outfit coloured;
    coloured.look = ColouredLook;
    for (uint32_t id = 60; id < 70; ++id)
        AddCreature(id, {90 + int(id) - 60, 99, 7})->SetOutfit(coloured);
    map.camera.showOwnCreature = true;
    int before = OutfitLooks::GetInstance()->GetCompositionCount();
    DrawnSprites();
    ASSERT_GT(OutfitLooks::GetInstance()->GetCompositionCount(), before) << "the first frame composes";
    int builds = Creature::GetSpriteBuildCount();
    int compositions = OutfitLooks::GetInstance()->GetCompositionCount();
    for (int frame = 0; frame < 3; ++frame) {
        clock.AdvanceMilliseconds(40);
        DrawnSprites();
    }
    EXPECT_EQ(Creature::GetSpriteBuildCount(), builds);
    EXPECT_EQ(OutfitLooks::GetInstance()->GetCompositionCount(), compositions);
    own->ResetSprites();
    DrawnSprites();
    EXPECT_EQ(Creature::GetSpriteBuildCount(), builds + 1) << "a reset builds once more";
}

// The 32-bit tick wraps: a removed item's fade and a target marker started just before the wrap
// run on across it as if nothing happened.
TEST_F(MapDrawTest, FadesAndMarkersRunOnAcrossTheTickWrap) {
    constexpr unsigned AttackMarker = 3210;
    std::map<unsigned, Image> pictures;
    for (unsigned id : {unsigned(Ground), unsigned(Plain)})
        pictures[id] = SolidImage(32, 32, 0xff000000 | id);
    for (unsigned frame = 0; frame < 8; ++frame)
        pictures[AttackMarker + frame] = SolidImage(32, 32, 0xffff0000);
    Sprites(pictures);
    const Position square{102, 100, 7};
    Tile* tile = Put(square, Ground);
    Creature* target = AddCreature(50, {98, 98, 7});
    target->SetOutfit(own->GetOutfit());
    map.settings.targetStyle = 1;
    auto markers = [&] {
        std::vector<std::string> drawn;
        for (const std::string& entry : DrawnSprites())
            if (entry.rfind("32", 0) == 0)
                drawn.push_back(entry.substr(0, entry.find('@')));
        return drawn;
    };

    // 100 ms before the wrap.
    clock.AdvanceMilliseconds(static_cast<uint32_t>(0xffffff9cu - static_cast<uint32_t>(KWindow::GetTicks())));
    tile->fadeItem = Plain;
    // Fade and marker both start at tick 0xffffff9c. After 160 ms the tick reads 60, and only
    // 32-bit subtraction that wraps gives 60 - 0xffffff9c = 160; a signed comparison of wider
    // values would put the start far in the future.
    tile->fadeStart = static_cast<uint32_t>(KWindow::GetTicks());
    map.SetTargets(50, 0);
    clock.AdvanceMilliseconds(160);
    EXPECT_TRUE(Drew(DrawnSprites(), std::to_string(Plain) + "@" + At(square))) << "fading 160 ms after";
    // Eight frames of 50 ms fit both checks: 160 / 50 = 3 gives 3213, and 500 / 50 = 10, less one
    // round of 8, gives 3212.
    EXPECT_EQ(markers(), std::vector<std::string>{"3213"}) << "the fourth frame, 160 ms in";
    clock.AdvanceMilliseconds(340);
    EXPECT_FALSE(Drew(DrawnSprites(), std::to_string(Plain) + "@" + At(square))) << "gone 500 ms after";
    EXPECT_EQ(markers(), std::vector<std::string>{"3212"}) << "500 ms in: the third frame of the next round";
}

// A server may name a creature 0, which is also what the targets read while nothing is targeted:
// that creature gets no frame or marker until the player targets another one.
TEST_F(MapDrawTest, ACreatureWithIdZeroIsNotMarkedWhileNothingIsTargeted) {
    constexpr unsigned FirstMarker = 3201; // the marked, attack and follow markers' frames
    constexpr unsigned LastMarker = 3225;
    std::map<unsigned, Image> pictures;
    for (unsigned id = FirstMarker; id <= LastMarker; ++id)
        pictures[id] = SolidImage(32, 32, 0xffff0000);
    Sprites(pictures);
    const Position zeroSquare{98, 98, 7};
    const Position otherSquare{103, 101, 7};
    AddCreature(0, zeroSquare);
    AddCreature(50, otherSquare);
    // What marks a square: marker sprites drawn at it, or a frame's top line along it.
    auto marks = [&](Position square) {
        int found = 0;
        std::string corner = At(square);
        for (const std::string& entry : SpritesOf(engine.calls)) {
            // Entries that start with '?' carry no number and would make stoul throw. For the
            // others it stops reading at the '@'.
            unsigned sprite = entry[0] == '?' ? 0 : static_cast<unsigned>(std::stoul(entry));
            if (sprite >= FirstMarker && sprite <= LastMarker && entry.substr(entry.find('@') + 1) == corner)
                ++found;
        }
        for (const auto& call : engine.calls)
            if (call.op == "FillRect" && call.args.find(", " + corner + ", 32, 1,") != std::string::npos)
                ++found;
        return found;
    };
    struct Case {
        const char* state;
        int targetStyle;
        uint32_t attack;
        uint32_t follow;
        uint32_t marked;
        bool otherMarked;
    };
    const Case cases[] = {
        {"nothing targeted, frames", 0, 0, 0, 0, false},
        {"nothing targeted, markers", 1, 0, 0, 0, false},
        {"another attacked and followed, frames", 0, 50, 50, 0, true},
        {"another marked, markers", 1, 0, 0, 50, true},
    };
    for (const Case& c : cases) {
        map.settings.targetStyle = c.targetStyle;
        map.SetTargets(c.attack, c.follow);
        map.markedCreature = c.marked;
        // The returned list is not needed here; marks() reads the calls that this frame leaves in
        // engine.calls.
        DrawnSprites();
        EXPECT_EQ(marks(zeroSquare), 0) << c.state;
        EXPECT_EQ(marks(otherSquare) > 0, c.otherMarked) << c.state;
    }
}
