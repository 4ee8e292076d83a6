/*
 * Adds effects, missiles and use animations to an Animation, moves a fake clock and checks which
 * sprite shows, where, and when the record goes. Frame asks for one record's picture directly and
 * removes nothing, so a record can be looked at past its end. Render draws a floor and drops what
 * has ended there, which is how the tests see records expire. Time comes from the fixture's clock,
 * so a test must advance it before it looks again. The last tests place the tick just before its
 * 32-bit wrap.
 */
#include "FakeClock.h"
#include "WorldDrawing.h"

#include "engine/KWindow.h"
#include "world/ItemType.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint16_t LongEffect = 500;  // 7 phases beyond the first: sprites 500 to 507
constexpr uint16_t ShortEffect = 510; // 2 phases beyond the first: sprites 510 to 512
constexpr uint16_t Missile = 520;     // 1 phase beyond the first, four directions: 520 to 527
constexpr uint16_t RotatedMissile = 530;
constexpr uint16_t OneSetMissile = 540;
constexpr uint16_t Trailing = 550; // a missile that leaves LongEffect on its target

// Adds a type for each constant above and a picture for every id from 500 to 559, so that any
// sprite chosen in that range can be told by its texture. Tests share the fixture's list unless
// they make an Animation of their own.
class AnimationTest : public ::testing::Test, public WorldDrawing {
protected:
    AnimationTest() {
        types.Add(LongEffect).phases = 7;
        types.Add(ShortEffect).phases = 2;
        types.Add(Missile).phases = 1;
        types.Add(RotatedMissile, ItemFlag::RotatedMissile).phases = 1;
        types.Add(OneSetMissile, ItemFlag::OneFrameSetMissile).phases = 1;
        ItemType& trailing = types.Add(Trailing);
        // Used in two ways: a finished missile of this type leaves this effect, and a use
        // animation of this item shows its sprites.
        trailing.useAnimationItem = LongEffect;
        std::map<unsigned, Image> pictures;
        for (unsigned id = 500; id < 560; ++id)
            pictures[id] = SolidImage(32, 32, 0xff000000 | id);
        Sprites(pictures);
    }

    // GetFrame settles a missile's angle in the record, as drawing does.
    AnimationRecord& Last() { return const_cast<AnimationRecord&>(animations.GetRecords().back()); }

    // The sprite the record shows now, and where.
    std::string Frame(AnimationRecord& record) {
        int x = 0, y = 0, scale = 0;
        // Map square (87, 93) is drawn at (0, 0) with 32-pixel squares, so a record on (100, 100)
        // is at 13 x 32 = 416, 7 x 32 = 224.
        Texture* texture = animations.GetFrame(record, 0, 0, 32, 32, 87, 93, 0, 0, x, y, scale);
        if (!texture)
            return "none";
        // GetFrame gives a texture, not an id, so the id is found by comparing it with the store's
        // texture for each id the fixture added.
        for (unsigned id = 500; id < 560; ++id)
            if (window.GetSpriteStore()->GetTexture(id) == texture)
                return std::to_string(id) + "@" + std::to_string(x) + "," + std::to_string(y);
        return "none";
    }

    // Moves the window's tick forward to the value.
    void SetTick(uint32_t tick) {
        // The unsigned difference is the way forward even when the value is below the present
        // tick: from 100 to 0xffffff9c the clock runs on almost a whole round, never back.
        clock.AdvanceMilliseconds(static_cast<uint32_t>(tick - static_cast<uint32_t>(KWindow::GetTicks())));
    }

    // The sprites a floor shows now, without their places.
    std::vector<std::string> Rendered(Animation& list, int floor) {
        // Forgets earlier calls, so the list holds this drawing alone. Render also drops ended
        // records, which callers check afterwards.
        engine.Reset();
        list.Render(floor, true);
        std::vector<std::string> sprites = SpritesOf(engine.calls);
        for (std::string& sprite : sprites)
            sprite.erase(sprite.find('@'));
        return sprites;
    }

    FakeClock clock;
};

// One millisecond after this the 32-bit tick is 0 again.
constexpr uint32_t LastTickBeforeTheWrap = 0xffffffff;

} // namespace

// The cases fit 400 ms plus 50 for each phase above three, held at 800: 7 phases give 400 + 4 x 50
// = 600, and 11 already reach 800.
TEST(AnimationCycle, FourHundredMillisecondsUpToThreePhasesThenLonger) {
    struct Case {
        int phases;
        int ms;
    };
    for (Case c : {Case{0, 400}, Case{3, 400}, Case{4, 450}, Case{7, 600}, Case{11, 800}, Case{200, 800}})
        EXPECT_EQ(Animation::CycleLength(c.phases), c.ms) << c.phases;
}

TEST_F(AnimationTest, EffectFramesShareItsDuration) {
    struct Case {
        uint16_t id;
        int duration;
        std::vector<int> framesAt; // the frame shown at 0, 1, 2, ... times the step
        int step;
    };
    // Eight frames share 600 ms, 75 each. Three share 400, 133.3 each, so steps of 134 land just
    // after each change: 134, 268 and 402. The last look in both cases is at or past the end,
    // where the last frame stays.
    for (Case c : {Case{LongEffect, 600, {0, 1, 2, 3, 4, 5, 6, 7, 7}, 75}, Case{ShortEffect, 400, {0, 1, 2, 2}, 134}}) {
        // Given EffectMs, Add takes the duration from the type's phases, so LongEffect gets 600.
        animations.Add(100, 100, 7, c.id, Animation::EffectMs, 0, 0, 0);
        EXPECT_EQ(Last().duration, c.duration);
        for (int frame : c.framesAt) {
            EXPECT_EQ(Frame(Last()), std::to_string(c.id + frame) + "@416,224") << c.id;
            clock.AdvanceMilliseconds(c.step);
        }
    }
}

TEST_F(AnimationTest, TheEffectsOfOneMessageStartTogetherEachAsLongAsItsPhasesAsk) {
    clock.AdvanceMilliseconds(1234);
    // The fixture adds no type for 9999; its record must still be made, with the plain EffectMs as
    // its duration.
    const Animation::EffectOrder orders[] = {{100, 101, LongEffect, 1}, {102, 103, ShortEffect, 0}, {104, 105, 9999, 0}};
    animations.AddEffects(orders, 6);
    const AnimationRecords& records = animations.GetRecords();
    ASSERT_EQ(records.size(), 3u);
    const int durations[] = {600, Animation::EffectMs, Animation::EffectMs};
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].kind, AnimationRecord::Effect);
        EXPECT_EQ(records[i].id, static_cast<uint32_t>(orders[i].id));
        EXPECT_EQ((std::vector<int>{records[i].x, records[i].y, records[i].z}),
                  (std::vector<int>{orders[i].x, orders[i].y, 6}));
        EXPECT_EQ(records[i].byPlayer, orders[i].byPlayer);
        // All three carry the tick of the call, which is what makes them start together.
        EXPECT_EQ(records[i].start, static_cast<uint32_t>(KWindow::GetTicks()));
        EXPECT_EQ(records[i].duration, durations[i]);
    }
}

TEST_F(AnimationTest, MissilesFlyTheirDistanceAndTurnTowardsTheTarget) {
    struct Case {
        uint16_t id;
        unsigned sprite; // at the start
        float angle;
    };
    // A direction's set has two sprites here, so + 6 is the first sprite of the fourth set (3 x
    // 2). The angle is that of 4 down over 3 across, 53.13 degrees; the one-set missile stays at
    // its first set whatever the direction.
    for (Case c : {Case{Missile, Missile + 6u, AnimationRecord::NotRotated},
                   Case{RotatedMissile, RotatedMissile + 6u, 53.13f},
                   Case{OneSetMissile, OneSetMissile, AnimationRecord::NotRotated}}) {
        // Three squares east and four south: 350 ms.
        animations.AddMissile({100, 100, 7}, {103, 104, 7}, c.id, 0, {}, 0);
        // The reference holds because nothing is added before the end of this pass; the next pass
        // fetches it anew.
        AnimationRecord& missile = Last();
        EXPECT_EQ(missile.duration, 350);
        EXPECT_EQ(Frame(missile), std::to_string(c.sprite) + "@416,224") << c.id;
        EXPECT_NEAR(missile.angle, c.angle, 0.01) << c.id;
        // Half of 350 ms: 1.5 squares across and 2 down, so 416 + 48 = 464 and 224 + 64 = 288, and
        // the second of two frames begins.
        clock.AdvanceMilliseconds(175);
        EXPECT_EQ(Frame(missile), std::to_string(c.sprite + 1) + "@464,288") << "half way, second frame";
        clock.AdvanceMilliseconds(500);
        EXPECT_EQ(Frame(missile), std::to_string(c.sprite + 1) + "@512,352") << "held at the target";
    }
}

// With no distance the duration is 0, so the place and frame must come out without dividing by it.
TEST_F(AnimationTest, AMissileOntoItsOwnSquareStandsThere) {
    animations.AddMissile({100, 100, 7}, {100, 100, 7}, Missile, 0, {}, 0);
    EXPECT_EQ(Last().duration, 0);
    EXPECT_EQ(Frame(Last()), std::to_string(Missile) + "@416,224");
    clock.AdvanceMilliseconds(10);
    animations.Render(7, true);
    EXPECT_TRUE(animations.GetRecords().empty());
}

// The chained missiles are added at once but start 350 ms later, when the first one lands. They
// count as not the player's, although the call passes 1.
TEST_F(AnimationTest, ChainsLeaveTheFirstTargetWhenTheFirstMissileArrives) {
    animations.AddMissile({100, 100, 7}, {103, 104, 7}, Missile, 0, {{103, 100, 7}, {100, 104, 7}}, 1);
    const auto& records = animations.GetRecords();
    ASSERT_EQ(records.size(), 3u);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(records[i].x, 103);
        EXPECT_EQ(records[i].y, 104);
        EXPECT_EQ(records[i].start, records[0].start + 350);
        EXPECT_EQ(records[i].byPlayer, 0);
    }
    EXPECT_EQ(records[1].targetY, 100);
    EXPECT_EQ(records[2].targetX, 100);
}

TEST_F(AnimationTest, AFinishedMissileLeavesItsEffectOnTheTarget) {
    animations.AddMissile({100, 100, 7}, {103, 104, 7}, Trailing, 0, {}, 1);
    // One millisecond past the flight of 350. Render then removes the missile and adds its effect,
    // which keeps the player's mark and takes its duration from LongEffect's phases.
    clock.AdvanceMilliseconds(351);
    animations.Render(7, true);
    ASSERT_EQ(animations.GetRecords().size(), 1u);
    const AnimationRecord& effect = animations.GetRecords().front();
    EXPECT_EQ(effect.kind, AnimationRecord::Effect);
    EXPECT_EQ(effect.id, LongEffect);
    EXPECT_EQ(effect.x, 103);
    EXPECT_EQ(effect.y, 104);
    EXPECT_EQ(effect.duration, 600);
    EXPECT_EQ(effect.byPlayer, 1);
}

TEST_F(AnimationTest, OpacityZeroHidesButStillExpires) {
    map.settings.creatureAnimationOpacity = 0;
    animations.Add(100, 100, 7, LongEffect, Animation::EffectMs, 0, 0, 0);
    // Differs from the one above in the last argument alone, which marks it as the player's; the
    // opacity setting does not hide that one.
    animations.Add(100, 100, 7, LongEffect, Animation::EffectMs, 0, 0, 1);
    engine.Reset();
    animations.Render(7, true);
    EXPECT_EQ(engine.Texts("DrawTexture").size(), 1u) << "only the player's";
    clock.AdvanceMilliseconds(601);
    animations.Render(7, true);
    EXPECT_TRUE(animations.GetRecords().empty());
}

TEST_F(AnimationTest, FloorsNeverDrawnKeepOnlyTheNewestRecords) {
    // Floor 3 is not rendered, so nothing expires. The duration serves as a serial number: the
    // first ten, 0 to 9, are pushed out and 10 is left in front.
    for (size_t i = 0; i < Animation::MaxRecords + 10; ++i)
        animations.Add(100, 100, 3, LongEffect, static_cast<int>(i), 0, 0, 0);
    const auto& records = animations.GetRecords();
    ASSERT_EQ(records.size(), Animation::MaxRecords);
    EXPECT_EQ(records.front().duration, 10) << "the oldest went first";
    EXPECT_EQ(records.back().duration, static_cast<int>(Animation::MaxRecords + 9));
}

TEST_F(AnimationTest, AUseAnimationStandsInForItsItemOnItsSquareWhileItsRecordLasts) {
    const Position square{100, 100, 7};
    auto shown = [&](Position at, int item) {
        int sprite = animations.GetUseAnimationSprite(at, item);
        return sprite >= LongEffect && sprite <= LongEffect + 7;
    };
    // A new one waits for the start of its type's phase cycle.
    auto add = [&] {
        // The start may lie ahead, and until then nothing is shown, so the clock is moved to it.
        // The maximum keeps a start already reached from giving a negative step.
        animations.AddUseAnimation(square, Trailing);
        clock.AdvanceMilliseconds(std::max<int64_t>(int64_t{Last().start} - KWindow::GetTicks(), 0));
    };
    EXPECT_FALSE(shown(square, Trailing)) << "none added";
    add();
    EXPECT_TRUE(shown(square, Trailing));
    EXPECT_FALSE(shown({101, 100, 7}, Trailing)) << "another square";
    EXPECT_FALSE(shown(square, Missile)) << "another item";

    // Pushed out of the full list by effects of a floor never drawn.
    for (size_t i = 0; i + 1 < Animation::MaxRecords; ++i)
        animations.Add(100, 100, 3, LongEffect, 1000, 0, 0, 0);
    // The list is now exactly full with the use animation as its oldest record, so one more effect
    // pushes it out.
    EXPECT_TRUE(shown(square, Trailing)) << "still among the newest";
    animations.Add(100, 100, 3, LongEffect, 1000, 0, 0, 0);
    EXPECT_FALSE(shown(square, Trailing)) << "the oldest went first";

    // Finished by drawing its floor, then a new one on the same square.
    add();
    EXPECT_TRUE(shown(square, Trailing));
    // Longer than the animation's 875 ms, so drawing floor 7 removes the record.
    clock.AdvanceMilliseconds(2000);
    animations.Render(7, true);
    EXPECT_FALSE(shown(square, Trailing));
    add();
    EXPECT_TRUE(shown(square, Trailing)) << "shown again after the last one went";

    // Ended by the clock alone, with no floor drawn.
    clock.AdvanceMilliseconds(2000);
    // Nothing is rendered after the clock moves, so the record must leave the list without a
    // drawing.
    EXPECT_FALSE(shown(square, Trailing));
    EXPECT_TRUE(std::none_of(animations.GetRecords().begin(), animations.GetRecords().end(),
                             [](const AnimationRecord& r) { return r.kind == AnimationRecord::UseAnimation; }));
}

TEST_F(AnimationTest, EffectsKeepTheirTimeAcrossTheWrapOfTheTick) {
    struct Case {
        const char* what;
        int delay;
        int after; // milliseconds after the record was added, 100 before the wrap
        std::vector<std::string> drawn;
        bool kept;
    };
    // The first runs 200 ms and the third 450 - 300 = 150 ms, both in the third frame of 75 ms. In
    // the second the start has wrapped to 200 while the tick is still near the maximum, so a plain
    // comparison would take it as begun.
    const Case cases[] = {
        {"begun before the wrap, running after it", 0, 200, {std::to_string(LongEffect + 2)}, true},
        {"delayed past the wrap, waiting before it", 300, 50, {}, true},
        {"delayed past the wrap, running after it", 300, 450, {std::to_string(LongEffect + 2)}, true},
        {"ended after the wrap", 0, 701, {}, false},
    };
    for (const Case& c : cases) {
        // A list of its own per case, so no record of an earlier case is counted.
        Animation list;
        list.SetMap(&map);
        SetTick(LastTickBeforeTheWrap - 99);
        list.Add(100, 100, 7, LongEffect, Animation::EffectMs, c.delay, 0, 0);
        clock.AdvanceMilliseconds(c.after);
        EXPECT_EQ(Rendered(list, 7), c.drawn) << c.what;
        EXPECT_EQ(list.GetRecords().size(), c.kept ? 1u : 0u) << c.what;
    }
}

TEST_F(AnimationTest, AUseAnimationRunsItsTimeWhereverTheTickWraps) {
    const Position square{100, 100, 7};
    // Seven phases of 125 ms, added in turn from well before the wrap to just before it.
    for (uint32_t early = 1000; early >= 100; early -= 100) {
        Animation list;
        list.SetMap(&map);
        SetTick(LastTickBeforeTheWrap - early);
        list.AddUseAnimation(square, Trailing);
        // A copy, because the record leaves the list once it has ended and its duration is still
        // compared after that.
        const AnimationRecord record = list.GetRecords().back();
        ASSERT_EQ(record.duration, 875);
        // The unsigned difference gives the wait also when the start lies past the wrap and is a
        // smaller number than the tick.
        clock.AdvanceMilliseconds(static_cast<uint32_t>(record.start - static_cast<uint32_t>(KWindow::GetTicks())));
        // Looked at every 100 ms from the start: shown up to 800, gone at 900, as 875 lies
        // between.
        for (int elapsed = 0; elapsed < 1000; elapsed += 100) {
            bool shown = list.GetUseAnimationSprite(square, Trailing) != 0;
            EXPECT_EQ(shown, elapsed < record.duration) << "from " << early << " before the wrap, at " << elapsed;
            clock.AdvanceMilliseconds(100);
        }
    }
}
