#include "FakeClock.h"
#include "WorldDrawing.h"

#include "engine/KWindow.h"
#include "world/AmbientLight.h"
#include "world/ItemType.h"
#include "world/LightMap.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// The two light singletons follow the fixture's map while a test runs, and forget it after.
class LightTest : public ::testing::Test, public WorldDrawing {
protected:
    LightTest() {
        AmbientLight::GetInstance()->SetMap(&map);
        LightMap::Instance()->SetMap(&map);
        own->lightReach = 0;
    }
    ~LightTest() override {
        AmbientLight::GetInstance()->SetMap(nullptr);
        AmbientLight::GetInstance()->SetSources({});
        AmbientLight::GetInstance()->SetLevel(0);
        LightMap::Instance()->SetMap(nullptr);
        LightMap::Instance()->SetSources({});
    }

    AmbientLight& light = *AmbientLight::GetInstance();
    FakeClock clock;
};

} // namespace

TEST_F(LightTest, DaylightWithoutLightsIsInvisible) {
    light.SetSources({});
    light.SetLevel(0);
    // What was drawn before fades out over a few frames.
    for (int frame = 0; frame < 10; ++frame)
        light.Update();
    for (int x : {-8, 0, 30, 61})
        for (int y : {-8, 0, 20, 37})
            EXPECT_NEAR(light.DrawnDarkness(x, y), 0.0f, 1e-6f) << x << "," << y;
}

TEST_F(LightTest, AStaticLightIsBrightestAtItsCentreAndFadesToDarkness) {
    light.SetLevel(100);
    light.SetSources({{5, 5, 6, Color(255, 128, 0, 255)}});
    light.Rebuild();
    // The corner of cell (11, 11) is the centre of square (5, 5).
    EXPECT_FLOAT_EQ(light.StaticDarkness(11, 11), 0.12f);
    EXPECT_EQ(light.StaticColour(11, 11).Value(), Color(193, 97, 0, 255).Value());
    EXPECT_FLOAT_EQ(light.StaticDarkness(60, 11), 1.0f) << "far from the light";
    EXPECT_LT(light.StaticDarkness(14, 11), light.StaticDarkness(17, 11));
}

TEST_F(LightTest, OverlappingLightsSumButOnlyTheFourNearestCount) {
    light.SetLevel(100);
    light.SetSources({{5, 5, 6, Color()}});
    light.Rebuild();
    float one = light.StaticDarkness(13, 11);
    light.SetSources({{5, 5, 6, Color()}, {6, 5, 6, Color()}});
    light.Rebuild();
    float two = light.StaticDarkness(13, 11);
    EXPECT_LT(two, one);
    // Cell (19, 11) lies 128 pixels from four equal lights: each leaves a fraction of about 0.9.
    std::vector<StaticLight> lights(4, StaticLight{5, 5, 6, Color()});
    light.SetSources(lights);
    light.Rebuild();
    float byFour = light.StaticDarkness(19, 11);
    EXPECT_NEAR(byFour, 0.617f, 0.001f);
    lights.push_back({15, 5, 6, Color()});
    light.SetSources(lights);
    light.Rebuild();
    EXPECT_EQ(light.StaticDarkness(19, 11), byFour) << "a fifth, farther light is not among the four nearest";
    lights.back() = {9, 5, 6, Color()};
    light.SetSources(lights);
    light.Rebuild();
    EXPECT_LT(light.StaticDarkness(19, 11), byFour) << "a nearer fifth one takes the place of the farthest";
}

TEST_F(LightTest, ALightOfTheHighestLevelCostsOnlyTheCellsAFrameReads) {
    light.SetLevel(0);
    light.SetSources({});
    light.Rebuild();
    light.SetLevel(100);
    light.SetSources({{5, 5, 255, Color(255, 255, 255, 255)}});
    light.Rebuild();
    EXPECT_FLOAT_EQ(light.StaticDarkness(11, 11), 0.12f);
    // The whole read window is lit: the blur reaches three cells past the drawn ones.
    EXPECT_LT(light.StaticDarkness(AmbientLight::LastColumn + 3, AmbientLight::LastRow + 3), 0.5f);
    EXPECT_LT(light.StaticDarkness(AmbientLight::FirstCell, AmbientLight::FirstCell), 0.5f);
    // Cells no frame reads keep what they held: the rebuild never visited them.
    EXPECT_FLOAT_EQ(light.StaticDarkness(AmbientLight::LastColumn + 4, 0), 0.0f);
    EXPECT_FLOAT_EQ(light.StaticDarkness(0, AmbientLight::LastRow + 4), 0.0f);
    EXPECT_FLOAT_EQ(light.StaticDarkness(200, 200), 0.0f);
}

TEST_F(LightTest, LevelsPastFullDarknessAreFullDarkness) {
    light.SetSources({});
    light.SetLevel(215);
    light.Rebuild();
    EXPECT_FLOAT_EQ(light.StaticDarkness(0, 0), 1.0f);
}

TEST_F(LightTest, HugeLightsAndReachesAreSafe) {
    light.SetLevel(100);
    light.SetSources({{INT_MAX, INT_MIN, INT_MAX, Color(255, 255, 255, 255)}, {3, 3, 0, Color()}});
    light.Update();
    EXPECT_FLOAT_EQ(light.StaticDarkness(0, 0), 1.0f);
    LightMap::Instance()->SetSources({{INT_MAX, INT_MIN, INT_MAX, 0.5f}, {Start.x, Start.y, INT_MAX, 0.5f}});
    LightMap::Instance()->Compute();
}

TEST_F(LightTest, CreaturesLightUpToReachThirteen) {
    struct Case {
        int reach;
        bool lit;
    };
    light.SetSources({});
    light.SetLevel(100);
    Creature* torch = AddCreature(40, {95, 98, 7});
    for (Case c : {Case{13, true}, Case{14, false}, Case{0, false}, Case{1, true}}) {
        torch->lightReach = c.reach;
        light.Update();
        // The creature's square is (8, 5) from the origin: its centre is the corner of cell (17, 11).
        EXPECT_EQ(light.FrameDarkness(17, 11) < 1.0f, c.lit) << c.reach;
    }
}

TEST_F(LightTest, ACreatureLightReachesAsFarAsItsReachEachWay) {
    light.SetSources({});
    light.SetLevel(100);
    Creature* torch = AddCreature(40, {95, 98, 7});
    torch->lightReach = 5; // 80 units: cells 9 away are lit, cells 10 away are not
    struct Case {
        Position square;
        int x, y; // the cell whose corner is the square's centre
    };
    // Amid the drawn cells, past their top-left and near their right edge.
    for (Case c : {Case{{95, 98, 7}, 17, 11}, Case{{85, 91, 7}, -3, -3}, Case{{116, 108, 7}, 59, 31}}) {
        torch->SetPosition(c.square);
        light.Update();
        for (int away : {-10, -9, 9, 10}) {
            bool lit = std::abs(away) < 10;
            if (c.x + away >= AmbientLight::FirstCell && c.x + away <= AmbientLight::LastColumn) {
                EXPECT_EQ(light.FrameDarkness(c.x + away, c.y) < 1.0f, lit) << c.x << " " << away;
            }
            if (c.y + away >= AmbientLight::FirstCell && c.y + away <= AmbientLight::LastRow) {
                EXPECT_EQ(light.FrameDarkness(c.x, c.y + away) < 1.0f, lit) << c.y << " " << away;
            }
        }
        EXPECT_FLOAT_EQ(light.FrameDarkness(c.x, c.y), 0.15f);
    }
}

TEST_F(LightTest, BelowGroundTheLevelIsNearlyFullDarkness) {
    light.SetLevel(0);
    own->SetPosition({100, 100, 9});
    for (int frame = 0; frame < 20; ++frame) {
        light.Update();
        EXPECT_GE(light.GetRebuildLevel(), 96);
        EXPECT_LE(light.GetRebuildLevel(), 100);
    }
}

TEST_F(LightTest, AFrameDrawsInTwoBatches) {
    light.SetLevel(60);
    light.SetSources({{5, 5, 6, Color(255, 128, 0, 255)}});
    light.Update();
    engine.Reset();
    light.Update();
    // The recording engine takes batches triangle by triangle: 70 by 46 cells, 2 triangles each.
    EXPECT_EQ(engine.Texts("FillTriangle").size(), 2u * 2u * 70u * 46u);
    EXPECT_EQ(engine.Texts("SetBlendMode"), (std::vector<std::string>{"SetBlendMode(2)", "SetBlendMode(1)"}));
}

TEST_F(LightTest, LightAreasDrawOnlyNearbyAndThePatternMovesWithTheWorld) {
    struct Case {
        int radius;
        bool computed;
    };
    std::map<unsigned, Image> pattern;
    for (unsigned id = LightMap::FirstPatternSprite; id < LightMap::FirstPatternSprite + 64; ++id)
        pattern[id] = SolidImage(32, 32, 0xffffffff);
    Sprites(pattern);
    LightMap& areas = *LightMap::Instance();
    int originX = Start.x - LocalPlayer::OriginColumn;
    for (Case c : {Case{1, false}, Case{2, true}}) {
        areas.SetSources({{originX + 20, Start.y, c.radius, 0.5f}});
        engine.Reset();
        areas.Compute();
        EXPECT_EQ(!engine.Texts("DrawTextureColored").empty(), c.computed) << c.radius;
    }
    EXPECT_GT(areas.GetValue(20, 7), areas.GetValue(0, 7)) << "stronger near the area";
    // The sprite of a world square stays with it when the player moves one square east.
    auto spriteAt = [&](int column) {
        for (const auto& call : engine.calls)
            if (call.op == "DrawTextureColored" &&
                call.args.find(", " + std::to_string(32 * column + map.viewX) + ", " + std::to_string(map.viewY) + ",") !=
                    std::string::npos)
                return call.texture;
        return static_cast<const Texture*>(nullptr);
    };
    const Texture* before = spriteAt(5);
    ASSERT_NE(before, nullptr);
    own->MoveTo(Start, {Start.x + 1, Start.y, Start.z});
    engine.Reset();
    areas.Compute();
    EXPECT_EQ(spriteAt(4), before);
}

TEST_F(LightTest, ACreatureLightDarkensEachCellByItsWholeDistanceOverTheReach) {
    light.SetSources({});
    light.SetLevel(100);
    Creature* torch = AddCreature(40, {95, 98, 7});
    torch->lightReach = 7;
    const int originX = own->GetPosition().x - LocalPlayer::OriginColumn;
    const int originY = own->GetPosition().y - LocalPlayer::OriginRow;
    // Squares amid the cells, at their edge and far beyond them.
    for (Position square : {Position{95, 98, 7}, Position{86, 92, 7}, Position{117, 109, 7}, Position{400, 98, 7}}) {
        torch->SetPosition(square);
        light.Update();
        const double centreX = 16.0 * (square.x - originX) + 8, centreY = 16.0 * (square.y - originY) + 8;
        for (int x = AmbientLight::FirstCell; x <= AmbientLight::LastColumn; ++x)
            for (int y = AmbientLight::FirstCell; y <= AmbientLight::LastRow; ++y) {
                float f = static_cast<float>(std::trunc(std::hypot(8.0 * x - centreX, 8.0 * y - centreY)) / 112.0);
                float expected = f < 1.0f ? std::max(f, 0.15f) : 1.0f;
                ASSERT_EQ(light.FrameDarkness(x, y), expected) << square.x << ": " << x << "," << y;
            }
    }
}

TEST_F(LightTest, TheLightAreasFieldKeptFromTheLastFrameFollowsItsAreasAndThePlayer) {
    LightMap& areas = *LightMap::Instance();
    const int originX = Start.x - LocalPlayer::OriginColumn;
    auto field = [&] {
        areas.Compute();
        std::vector<float> values;
        for (int i = LightMap::FirstPoint; i <= LightMap::LastColumn; ++i)
            for (int j = LightMap::FirstPoint; j <= LightMap::LastRow; ++j)
                values.push_back(areas.GetValue(i, j));
        return values;
    };
    areas.SetSources({{originX + 12, Start.y, 3, 0.3f}});
    const std::vector<float> dim = field();
    EXPECT_EQ(field(), dim) << "the same areas, the same field";
    areas.SetSources({{originX + 12, Start.y, 3, 0.9f}});
    const size_t nearArea =
        static_cast<size_t>((12 - LightMap::FirstPoint) * LightMap::Rows + 7 - LightMap::FirstPoint);
    EXPECT_GT(field()[nearArea], dim[nearArea]) << "a brighter area";
    areas.SetSources({{originX + 12, Start.y, 3, 0.3f}});
    EXPECT_EQ(field(), dim);
    // One square east the field is that of the area one square nearer.
    own->MoveTo(Start, {Start.x + 1, Start.y, Start.z});
    const std::vector<float> moved = field();
    EXPECT_NE(moved, dim);
    own->MoveTo({Start.x + 1, Start.y, Start.z}, Start);
    areas.SetSources({{originX + 11, Start.y, 3, 0.3f}});
    EXPECT_EQ(field(), moved);
}

TEST_F(LightTest, AnEffectsLightShrinksAlongItsRunAcrossTheWrapOfTheTick) {
    constexpr uint16_t Glow = 1300;
    types.Add(Glow, ItemFlag::GivesLight);
    light.SetSources({});
    light.SetLevel(100);
    // Two cells from the centre of the effect's square, (8, 5) from the origin.
    auto darknessAfter = [&](uint32_t startTick, int elapsed) {
        clock.AdvanceMilliseconds(static_cast<uint32_t>(startTick - static_cast<uint32_t>(KWindow::GetTicks())));
        animations.Add(95, 98, 7, Glow, 400, 0, 0, 0);
        clock.AdvanceMilliseconds(elapsed);
        light.Update();
        animations.Render(7, false);
        clock.AdvanceMilliseconds(1000);
        animations.Render(7, false);
        return light.FrameDarkness(19, 11);
    };
    float halfWay = darknessAfter(0x7fffff9c, 200);
    EXPECT_GT(halfWay, darknessAfter(0x7fffff9c, 0)) << "dimmer half way";
    EXPECT_EQ(darknessAfter(0xffffff9c, 200), halfWay) << "begun before the wrap, half way after it";
    EXPECT_TRUE(animations.GetRecords().empty());
}

TEST_F(LightTest, AnAnimationGivesNoLightBeforeItBegins) {
    constexpr uint16_t Glow = 1300;
    types.Add(Glow, ItemFlag::GivesLight);
    light.SetSources({});
    light.SetLevel(100);
    // The squares' centres are the corners of the cells: (95, 98) is cell (17, 11), (101, 98) cell
    // (29, 11).
    struct Case {
        const char* name;
        uint32_t startTick;
        int x; // the cell of the square the record waits on
    };
    for (Case c : {Case{"delayed effect", 1000, 17}, Case{"delayed across the wrap", 0xffffff9c, 17},
                   Case{"chained missile", 1000, 29}}) {
        clock.AdvanceMilliseconds(static_cast<uint32_t>(c.startTick - static_cast<uint32_t>(KWindow::GetTicks())));
        int wait = 0;
        if (c.x == 17) {
            wait = 500;
            animations.Add(95, 98, 7, Glow, 400, wait, 0, 0);
        } else {
            // The first flight, over six squares, takes 420 ms; the chained one leaves (101, 98) then.
            animations.AddMissile({95, 98, 7}, {101, 98, 7}, Glow, 0, {{104, 98, 7}}, 0);
            wait = 420;
        }
        clock.AdvanceMilliseconds(100);
        light.Update();
        EXPECT_FLOAT_EQ(light.FrameDarkness(c.x, 11), 1.0f) << c.name << ": dark while waiting";
        clock.AdvanceMilliseconds(static_cast<uint32_t>(wait - 100));
        light.Update();
        EXPECT_FLOAT_EQ(light.FrameDarkness(c.x, 11), 0.15f) << c.name << ": lit once begun";
        clock.AdvanceMilliseconds(2000);
        animations.Render(7, false);
        EXPECT_TRUE(animations.GetRecords().empty()) << c.name;
    }
}

TEST_F(LightTest, LevelsPastFullDarknessSpreadTheLightsAsFullDarknessDoes) {
    light.SetSources({{5, 5, 6, Color(255, 128, 0, 255)}});
    light.SetLevel(100);
    light.Rebuild();
    std::vector<float> full;
    for (int x = 11; x <= 30; ++x)
        full.push_back(light.StaticDarkness(x, 11));
    light.SetLevel(255);
    light.Rebuild();
    for (int x = 11; x <= 30; ++x)
        EXPECT_EQ(light.StaticDarkness(x, 11), full[static_cast<size_t>(x - 11)]) << x;
}

TEST_F(LightTest, TheDrawnLightIsBlurredAlongXThenYAndSmoothedWithTheLastFrame) {
    light.SetSources({});
    light.SetLevel(100);
    // The last frame is full darkness without colour.
    for (int frame = 0; frame < 500 && !light.IsAtRest(); ++frame)
        light.Update();
    ASSERT_TRUE(light.IsAtRest());
    // Two creatures of reach 1 (16 units): one amid the cells at cell (17, 11), one at cell (-7, -7)
    // beside the first drawn column and row. Around each, this frame's darkness is 0.15 at the
    // centre, 0.5 a cell away straight, 0.6875 (11 / 16) diagonally and 1 further out.
    Creature* torches[] = {AddCreature(40, {95, 98, 7}), AddCreature(41, {83, 89, 7})};
    for (Creature* torch : torches)
        torch->lightReach = 1;
    light.Update();
    ASSERT_FLOAT_EQ(light.FrameDarkness(17, 11), 0.15f);
    ASSERT_FLOAT_EQ(light.FrameDarkness(18, 11), 0.5f);
    ASSERT_FLOAT_EQ(light.FrameDarkness(18, 12), 0.6875f);
    ASSERT_FLOAT_EQ(light.FrameDarkness(19, 11), 1.0f);
    struct DarknessCase {
        int x, y;
        float blurred;
    };
    // Along X the centre row gives (1 + 4·0.5 + 6·0.15 + 4·0.5 + 1) / 16 = 0.43125, the rows beside
    // it (1 + 4·0.6875 + 6·0.5 + 4·0.6875 + 1) / 16 = 0.65625, the rows further out 1; then along Y
    // (1 + 4·0.65625 + 6·0.43125 + 4·0.65625 + 1) / 16. At the grid's edge the cells beyond repeat
    // cell -8: along X weights 11, 4 and 1 on cells -8, -7 and -6 give 0.640625 in row -8 and
    // 0.4125 in row -7, and along Y (11·0.640625 + 4·0.4125 + 0.640625) / 16.
    for (DarknessCase c : {DarknessCase{17, 11, 0.61484375f}, DarknessCase{-8, -8, 0.58359375f}}) {
        // Smoothed with the last frame's full darkness: 0.9 of this frame, 0.1 of the last.
        EXPECT_NEAR(light.DrawnDarkness(c.x, c.y), 0.9f * c.blurred + 0.1f, 1e-5f) << c.x << "," << c.y;
    }
    // A red light of level 1 on square (8, 5) colours only its own cell (17, 11): 160 · (1 − 2·0.12)
    // = 121. Along X, then along Y, each shifted right by 4: 121·6 >> 4 = 45 and 45·6 >> 4 = 16 at
    // the centre, 121·4 >> 4 = 30 and 30·6 >> 4 = 11 one cell east, 45·4 >> 4 = 11 one south, 30·4
    // >> 4 = 7 diagonally, 121 >> 4 = 7 and 7·6 >> 4 = 2 two east. Smoothed with the last frame's
    // 0 and rounded: int(0.9·16 + 0.5) = 14, int(0.9·11 + 0.5) = 10, int(0.9·7 + 0.5) = 6,
    // int(0.9·2 + 0.5) = 2.
    for (Creature* torch : torches)
        torch->lightReach = 0;
    light.SetSources({{8, 5, 1, Color(160, 0, 0, 255)}});
    light.Update();
    ASSERT_EQ(light.StaticColour(17, 11).red, 121);
    struct ColourCase {
        int x, y;
        int red;
    };
    for (ColourCase c : {ColourCase{17, 11, 14}, ColourCase{18, 11, 10}, ColourCase{17, 12, 10}, ColourCase{18, 12, 6},
                         ColourCase{19, 11, 2}, ColourCase{20, 11, 0}}) {
        EXPECT_EQ(light.DrawnColour(c.x, c.y).Value(), Color(static_cast<uint8_t>(c.red), 0, 0, 255).Value())
            << c.x << "," << c.y;
    }
}
