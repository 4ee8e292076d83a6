/*
 * Checks how creatures walk, look and are reused, on a small map with a clock the tests move by
 * hand. A walk begins with StartWalk, which puts the walker on the entered square at once and sets
 * a step proxy beside it for drawing. UpdateWalk then moves the progress from 0 to 1, and
 * FinishStep ends the step and takes the proxy away. Later tests compare TakeServerStep with that
 * sequence of calls, and a reused creature with a new one.
 */
#include "FakeClock.h"
#include "WorldFixture.h"
#include "world/CreatureFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

class CreatureTest : public ::testing::Test, public WorldFixture {
protected:
    // Ground lies from 95 to 105 on both axes, around the walkers' usual start at 100,102. Tests
    // that need squares without ground start beyond it.
    CreatureTest() { Floor(95, 95, 105, 105); }

    FakeClock clock;
};

} // namespace

TEST_F(CreatureTest, HealthPercent) {
    struct Case {
        int health;
        int max;
        int percent;
    };
    Creature creature;
    // The result is cut down to a whole number, so 1 of 3 gives 33, and kept within 0 to 100. A
    // maximum of zero or less gives 0 instead of a division, and INT32_MAX of 1 must reach 100
    // although multiplying it by 100 does not fit in 32 bits.
    for (Case c : {Case{50, 100, 50}, Case{1, 3, 33}, Case{5, 0, 0}, Case{-5, 10, 0}, Case{300, 100, 100},
                   Case{INT32_MAX, 1, 100}, Case{0, -1, 0}}) {
        creature.health = c.health;
        creature.maxHealth = c.max;
        EXPECT_EQ(creature.GetHealthPercent(), c.percent) << c.health << "/" << c.max;
    }
}

TEST_F(CreatureTest, AnyOutfitChangeDropsTheSprites) {
    std::function<void(Outfit&)> changes[] = {
        [](Outfit& o) { o.look = 11; },      [](Outfit& o) { o.secondValue = 1; },
        [](Outfit& o) { o.thirdValue = 1; }, [](Outfit& o) { o.colour1 = 1; },
        [](Outfit& o) { o.colour2 = 1; },    [](Outfit& o) { o.variant = 2; },
        [](Outfit& o) { o.colour3 = 1; },    [](Outfit& o) { o.colour4 = 1; },
        [](Outfit& o) { o.colour5 = 1; },    [](Outfit& o) { o.layerMask = 0x80; }};
    // Creature and outfit are made anew for each change, so the outfit differs from the one last
    // set in exactly one field. A field left out of the comparison would leave the old layers
    // standing and fail under its own index.
    for (size_t i = 0; i < std::size(changes); ++i) {
        Creature creature;
        Outfit outfit;
        creature.SetOutfit(outfit);
        creature.BuildSpriteLayers();
        creature.SetOutfit(outfit);
        EXPECT_TRUE(creature.AreLayersBuilt()) << "the same outfit keeps them";
        changes[i](outfit);
        creature.SetOutfit(outfit);
        EXPECT_FALSE(creature.AreLayersBuilt()) << "change " << i;
        EXPECT_EQ(creature.GetOutfit(), outfit);
    }
}

// The proxy's square takes the larger x and the larger y of the two squares, which need not be
// either of them. Going south-west from 100,102 to 99,103 it is 100,103, hence the offset 0,1.
TEST_F(CreatureTest, StepProxySquareForEveryDirection) {
    struct Case {
        int direction;
        int dx;
        int dy;
    };
    // The later of the two squares in drawing order.
    for (Case c : {Case{DirectionSouth, 0, 1}, Case{DirectionWest, 0, 0}, Case{DirectionNorth, 0, 0},
                   Case{DirectionEast, 1, 0}, Case{DirectionSouthWest, 0, 1}, Case{DirectionNorthWest, 0, 0},
                   Case{DirectionNorthEast, 1, 0}, Case{DirectionSouthEast, 1, 1}}) {
        Creature* walker = AddCreature(40, {100, 102, 7});
        walker->SetDirection(c.direction);
        walker->StartWalk();
        Creature* proxy = walker->GetStepProxy();
        ASSERT_NE(proxy, nullptr) << c.direction;
        EXPECT_EQ(proxy->GetPosition(), (Position{100 + c.dx, 102 + c.dy, 7})) << c.direction;
        EXPECT_TRUE(map.GetTile(proxy->GetPosition())->HasCreature(proxy));
        EXPECT_EQ(proxy->GetProxyOwner(), walker);
        // The proxy carries its walker's id as well, yet a lookup by id must still give the
        // walker.
        EXPECT_EQ(map.GetCreature(40), walker);
        EXPECT_EQ(walker->GetPosition(), Map::StepPosition({100, 102, 7}, c.direction, false));
        ThingRef proxyRef(proxy);
        // The tile is fetched before the removal, because afterwards the proxy can no longer be
        // asked for its position.
        Tile* proxySquare = map.GetTile(proxy->GetPosition());
        map.RemoveCreature(40);
        EXPECT_EQ(proxyRef.Get(), nullptr);
        EXPECT_TRUE(proxySquare->GetCreatureRefs().empty()) << "the proxy left its square, " << c.direction;
    }
}

TEST_F(CreatureTest, AWalkerStandsOnTheTileOfTheSquareItEntersAlone) {
    // On ground, on squares without tiles, and on the window's east column, whose eastern
    // neighbours lie off the window.
    const int eastColumn = Start.x - LocalPlayer::OriginColumn + Map::WindowSize - 1;
    const Position starts[] = {{100, 102, 7}, {120, 120, 7}, {eastColumn, 120, 7}};
    uint32_t id = 40;
    for (Position start : starts) {
        // The loop relies on the direction values running without a gap from DirectionSouth to
        // DirectionSouthEast.
        for (int direction = DirectionSouth; direction <= DirectionSouthEast; ++direction) {
            SCOPED_TRACE(testing::Message() << "from " << start.x << "," << start.y << " direction " << direction);
            Creature* walker = AddCreature(++id, start);
            walker->SetDirection(direction);
            walker->StartWalk();
            Position target = Map::StepPosition(start, direction, false);
            EXPECT_EQ(walker->GetPosition(), target);
            // The proxy's square gets a tile when it lies in the window; the walker stands on
            // the entered square's tile when there is one, and on no other around.
            Position later{std::max(start.x, target.x), std::max(start.y, target.y), start.z};
            Creature* proxy = walker->GetStepProxy();
            Tile* proxyTile = map.GetTile(later);
            // StartWalk may leave the walker without a proxy when the proxy's square is off the
            // window, so code that uses GetStepProxy during a step has to allow for null.
            ASSERT_EQ(proxy != nullptr, proxyTile != nullptr);
            if (proxy)
                EXPECT_TRUE(proxyTile->HasCreature(proxy));
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    Position square{start.x + dx, start.y + dy, start.z};
                    if (Tile* tile = map.GetTile(square))
                        EXPECT_EQ(tile->HasCreature(walker), square == target) << dx << "," << dy;
                }
            }
            map.RemoveCreature(id);
        }
    }
}

TEST_F(CreatureTest, EveryStepHasAFreshProxy) {
    Creature* walker = AddCreature(40, {100, 102, 7});
    walker->SetDirection(DirectionEast);
    std::vector<ThingRef> earlier;
    for (int step = 0; step < 3; ++step) {
        walker->StartWalk();
        Creature* proxy = walker->GetStepProxy();
        ASSERT_NE(proxy, nullptr) << step;
        // Checked after the next StartWalk, so a reference kept from an earlier step must not come
        // to life again when a new proxy stands on the map.
        for (const ThingRef& ref : earlier)
            EXPECT_EQ(ref.Get(), nullptr) << "a finished step's proxy is gone, step " << step;
        EXPECT_EQ(proxy->GetPosition(), (Position{101 + step, 102, 7}));
        EXPECT_EQ(proxy->GetWalkProgress(), 0.0f);
        EXPECT_EQ(proxy->elevationLevel, 0);
        EXPECT_TRUE(map.GetTile(proxy->GetPosition())->HasCreature(proxy));
        earlier.emplace_back(proxy);
        // Leaves a mark on this proxy. The next step expects level 0, so the mark shows up if a
        // proxy is used again without being cleared.
        proxy->elevationLevel = 2;
        walker->FinishStep();
        EXPECT_EQ(walker->GetStepProxy(), nullptr);
        EXPECT_FALSE(map.GetTile(proxy->GetPosition())->HasCreature(proxy));
    }
}

TEST_F(CreatureTest, AGoneWalkersProxyStandsForTheNextWalkerAlone) {
    // Walkers that go, each after a step of its own, leave their proxies to the walkers that come;
    // more than the map keeps, so that some are deleted on the way.
    std::vector<ThingRef> gone;
    // Walkers with an even id finish their step before they go, and those with an odd id are
    // removed in the middle of it. Proxies in both states are thus left behind, each marked with
    // elevation 3.
    for (uint32_t id = 40; id < 40 + Map::MaxSpareProxies + 4; ++id) {
        Creature* walker = AddCreature(id, {100, 102, 7}, CreatureFlag::Npc);
        walker->SetDirection(DirectionNorth);
        walker->StartWalk();
        walker->StopWalk();
        walker->GetStepProxy()->elevationLevel = 3;
        gone.emplace_back(walker->GetStepProxy());
        if (id % 2 == 0)
            walker->FinishStep();
        map.RemoveCreature(id);
    }
    // This walker differs from the earlier ones in id, flags, direction and square, so anything a
    // proxy kept from its former owner would show in the checks below.
    Creature* next = AddCreature(90, {102, 102, 7}, CreatureFlag::Player);
    next->SetDirection(DirectionSouthEast);
    next->StartWalk();
    Creature* proxy = next->GetStepProxy();
    ASSERT_NE(proxy, nullptr);
    for (const ThingRef& ref : gone)
        EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(proxy->GetProxyOwner(), next);
    EXPECT_EQ(proxy->GetId(), 90u);
    EXPECT_EQ(proxy->GetDirection(), DirectionSouthEast);
    EXPECT_EQ(proxy->GetCreatureFlags(), CreatureFlag::Player);
    EXPECT_EQ(proxy->GetPosition(), (Position{103, 103, 7}));
    EXPECT_EQ(proxy->GetWalkProgress(), 0.0f);
    EXPECT_FALSE(proxy->IsIdle());
    EXPECT_EQ(proxy->elevationLevel, 0);
    EXPECT_TRUE(proxy->GetName().empty()) << "drawn as its walker";
    // These are the squares the earlier walkers used: 100,101 was entered going north, and 100,102
    // held the proxies. Removing a walker has to clear both.
    for (Position square : {Position{100, 101, 7}, Position{100, 102, 7}})
        EXPECT_FALSE(map.GetTile(square)->HasCreatures()) << square.y;
    EXPECT_TRUE(map.GetTile({103, 103, 7})->HasCreature(proxy));
}

TEST_F(CreatureTest, WalkOffsets) {
    struct Case {
        int direction;
        float progress;
        bool proxy;
        int dx;
        int dy;
    };
    // The picture belongs at the start plus progress times the step, and the offset leads there
    // from the drawn creature's own square. Going north at 0.25, the walker already stands one
    // square up and is drawn 32 * 0.75 = 24 pixels lower. Going east at 0.5, the proxy stands on
    // the entered square and is drawn 16 pixels to the left.
    for (Case c : {Case{DirectionWest, 0, false, 32, 0}, Case{DirectionWest, 0, true, 0, 0},
                   Case{DirectionEast, 0, false, -32, 0}, Case{DirectionEast, 0.5f, true, -16, 0},
                   Case{DirectionNorth, 0.25f, false, 0, 24}, Case{DirectionSouthWest, 0.5f, false, 16, -16},
                   Case{DirectionNorthWest, 0.5f, true, -16, -16}, Case{DirectionSouth, 1, false, 0, 0}}) {
        Creature* walker = AddCreature(41, {100, 102, 7});
        walker->SetDirection(c.direction);
        // One square a second.
        walker->SetSpeed(150);
        // Smooth side steps take longer than a second, which would break the link between the
        // milliseconds below and the progress for the diagonal cases.
        map.settings.smoothSidestep = false;
        walker->StartWalk();
        clock.AdvanceMilliseconds(static_cast<int64_t>(c.progress * 1000));
        walker->UpdateWalk(60);
        const Creature* drawn = c.proxy ? walker->GetStepProxy() : walker;
        // No case expects 99, so an offset that was not written is noticed.
        int dx = 99;
        int dy = 99;
        drawn->GetWalkOffset(dx, dy, 32);
        EXPECT_EQ(dx, c.dx) << c.direction << " " << c.progress << " " << c.proxy;
        EXPECT_EQ(dy, c.dy) << c.direction << " " << c.progress << " " << c.proxy;
        map.RemoveCreature(41);
        map.settings = WorldSettings{};
    }
    // A creature that is not walking on a map must still write its offset, replacing the 5 with 0.
    Creature loose;
    loose.SetDirection(0);
    int dx = 5;
    int dy = 6;
    loose.GetWalkOffset(dx, dy, 32);
    EXPECT_EQ(dx, 0);
}

TEST_F(CreatureTest, WalkTimeFollowsSpeedGroundAndSideSteps) {
    struct Case {
        const char* name;
        float speed;
        uint16_t ground;
        int direction;
        bool smooth;
        int doneAfterMs;
    };
    const Case cases[] = {
        {"speed 150", 150, Ground, DirectionEast, true, 1000},
        {"half-speed ground", 150, SlowGround, DirectionEast, true, 2000},
        {"double-speed ground", 150, FastGround, DirectionEast, true, 500},
        {"smooth side step", 150, Ground, DirectionSouthEast, true, 2500},
        {"plain side step", 150, Ground, DirectionSouthEast, false, 1000},
        {"speed 300", 300, Ground, DirectionEast, true, 500},
    };
    // Timer movement goes by the clock and the other mode by the frame rate passed in. Frames 10
    // ms apart at a rate of 100 describe the same time, so both modes must meet the same figures.
    for (bool timer : {true, false}) {
        for (const Case& c : cases) {
            Creature* walker = AddCreature(42, {100, 102, 7});
            // The ground of the square being entered sets the pace. It is laid anew for each case,
            // since several cases enter the same square.
            Put(Map::StepPosition({100, 102, 7}, c.direction, false), c.ground);
            map.settings.timerMovement = timer;
            map.settings.smoothSidestep = c.smooth;
            walker->SetSpeed(c.speed);
            walker->SetDirection(c.direction);
            walker->StartWalk();
            // 100 frames a second, 10 ms apart.
            int elapsed = 0;
            // The limit of 10,000 ms ends the loop if a step never completes; the longest case
            // needs 2,500 ms.
            while (walker->GetWalkProgress() < 1.0f && elapsed < 10000) {
                clock.AdvanceMilliseconds(10);
                elapsed += 10;
                walker->UpdateWalk(100.0f);
            }
            EXPECT_NEAR(elapsed, c.doneAfterMs, 10) << c.name << (timer ? " timer" : " frames");
            // Held at the end of the step until the server confirms it.
            walker->UpdateWalk(100.0f);
            EXPECT_EQ(walker->GetWalkProgress(), 1.0f);
            EXPECT_NE(walker->GetStepProxy(), nullptr);
            walker->FinishStep();
            EXPECT_EQ(walker->GetStepProxy(), nullptr);
            EXPECT_TRUE(walker->IsIdle());
            map.RemoveCreature(42);
        }
    }
}

TEST_F(CreatureTest, ZeroSpeedsAndFrameRatesStillEndAStep) {
    types.AddGround(1010, 0);
    Creature* walker = AddCreature(43, {100, 102, 7});
    Put({101, 102, 7}, 1010);
    walker->SetSpeed(0);
    EXPECT_EQ(walker->GetSpeed(), 1.0f);
    walker->SetDirection(DirectionEast);
    walker->StartWalk();
    map.settings.timerMovement = false;
    // A frame rate of 0 must still give some progress, but not the whole step at once, which an
    // unguarded division by zero could lead to.
    walker->UpdateWalk(0.0f);
    float progress = walker->GetWalkProgress();
    EXPECT_GT(progress, 0.0f);
    EXPECT_LT(progress, 1.0f);
    // Speed 1 on 1 % ground: 15,000 seconds a square.
    map.settings.timerMovement = true;
    // Speed 150 crosses a square in one second, so speed 1 needs 150 seconds, and ground at 1 %
    // makes that 100 times as long. Both zeros set above count as 1.
    clock.AdvanceMilliseconds(15000LL * 1000);
    walker->UpdateWalk(0.0f);
    EXPECT_EQ(walker->GetWalkProgress(), 1.0f);
}

TEST_F(CreatureTest, StartWalkDuringAStepDoesNothing) {
    Creature* walker = AddCreature(44, {100, 102, 7});
    walker->SetDirection(DirectionEast);
    walker->StartWalk();
    walker->StartWalk();
    // The first call already moved the walker to 101. A second move would put it on 102, a square
    // ahead of the step being drawn.
    EXPECT_EQ(walker->GetPosition(), (Position{101, 102, 7}));
}

TEST_F(CreatureTest, StepTests) {
    Creature* walker = AddCreature(45, {100, 102, 7});
    EXPECT_TRUE(walker->CanStep(DirectionEast));
    Put({101, 102, 7}, Wall);
    EXPECT_FALSE(walker->CanStep(DirectionEast));
    // This level stays set for the checks that follow, so the blocker two squares away stops even
    // a walker that may pass walls.
    walker->walkThroughLevel = 3;
    EXPECT_TRUE(walker->CanStep(DirectionEast));
    // A step blocker two squares away stops the step only while the next square holds a creature.
    types.Add(297);
    Put({100, 104, 7}, 297);
    EXPECT_TRUE(walker->CanStep(DirectionSouth));
    AddCreature(46, {100, 103, 7}, 0x200000);
    EXPECT_FALSE(walker->CanStep(DirectionSouth));
    // Off the window there is no square to step on.
    Creature* edge = AddCreature(47, {137, 100, 7});
    EXPECT_FALSE(edge->CanStep(DirectionEast));
}

namespace {

// What a square shows of a walker among bystanders: its creature list, in order, as the walker
// ('w'), its step proxy ('p') or another creature ('o').
std::string SquareRoles(Map& map, Position square, const Creature& walker) {
    std::string roles;
    if (Tile* tile = map.GetTile(square)) {
        for (const ThingRef& ref : tile->GetCreatureRefs()) {
            const Thing* thing = ref.Get();
            if (!thing)
                roles += '-';
            else if (thing == &walker)
                roles += 'w';
            else
                roles += thing == walker.GetStepProxy() ? 'p' : 'o';
        }
    } else {
        roles = "no tile";
    }
    return roles;
}

} // namespace

TEST_F(CreatureTest, AServerStepInOnePassLeavesWhatTheStepCallsLeave) {
    // Twin walkers, each with bystanders on the square east and south of it (one, or enough to
    // fill those squares); one takes the server's steps in one pass, the other through the calls
    // that pass stands for.
    constexpr int Apart = 12;
    uint32_t id = 100;
    auto stepTwins = [&](int startX, size_t bystanders, bool settled, int first, int second) {
        const uint32_t firstId = id + 1;
        const Position start{startX, 92, 7};
        Creature* called = AddCreature(++id, start);
        Creature* passed = AddCreature(++id, {start.x, start.y + Apart, start.z});
        for (Creature* walker : {called, passed}) {
            Position p = walker->GetPosition();
            for (size_t n = 0; n < bystanders; ++n) {
                AddCreature(++id, {p.x + 1, p.y, p.z});
                AddCreature(++id, {p.x, p.y + 1, p.z});
            }
            // Leaves the walker in an unfinished step south with its proxy still standing, so the
            // next server step has to end that one first.
            if (!settled) {
                walker->SetDirection(DirectionSouth);
                walker->StartWalk();
                walker->StopWalk();
            }
        }
        for (int direction : {first, second}) {
            // FinishStep comes first because StartWalk does nothing during a step, and the
            // direction must be set before StartWalk picks the square from it.
            called->FinishStep();
            called->SetDirection(direction);
            called->StartWalk();
            called->StopWalk();
            passed->TakeServerStep(direction);
            // The clock stands still while both twins take the same step, so their start times can
            // be compared exactly. It moves between steps so that a time left over from the first
            // would differ.
            clock.AdvanceMilliseconds(7);
        }
        const Position at = called->GetPosition();
        EXPECT_EQ(passed->GetPosition(), (Position{at.x, at.y + Apart, at.z}));
        EXPECT_EQ(passed->GetDirection(), called->GetDirection());
        EXPECT_EQ(passed->GetWalkProgress(), called->GetWalkProgress());
        EXPECT_EQ(passed->IsIdle(), called->IsIdle());
        EXPECT_EQ(passed->GetDiagonalStepTime(), called->GetDiagonalStepTime());
        EXPECT_EQ(passed->walkClockStart, called->walkClockStart);
        ASSERT_EQ(passed->GetStepProxy() != nullptr, called->GetStepProxy() != nullptr);
        if (const Creature* proxy = called->GetStepProxy()) {
            const Creature* twin = passed->GetStepProxy();
            Position p = proxy->GetPosition();
            EXPECT_EQ(twin->GetPosition(), (Position{p.x, p.y + Apart, p.z}));
            EXPECT_EQ(twin->GetDirection(), proxy->GetDirection());
            EXPECT_EQ(twin->GetProxyOwner(), passed);
            EXPECT_EQ(twin->GetId(), passed->GetId());
        }
        // Two steps lead at most 2 squares away, so a reach of 3 covers each square the walkers,
        // proxies and bystanders can be on.
        for (int dx = -3; dx <= 3; ++dx) {
            for (int dy = -3; dy <= 3; ++dy) {
                const Position square{start.x + dx, start.y + dy, start.z};
                EXPECT_EQ(SquareRoles(map, {square.x, square.y + Apart, square.z}, *passed),
                          SquareRoles(map, square, *called))
                    << dx << "," << dy;
            }
        }
        // A walk over the next frames runs alike.
        for (int frame = 0; frame < 3; ++frame) {
            clock.AdvanceMilliseconds(150);
            called->UpdateWalk(60);
            passed->UpdateWalk(60);
            EXPECT_EQ(passed->GetWalkProgress(), called->GetWalkProgress()) << frame;
        }
        // Ids are handed out in sequence, so this range is exactly what the round added. The next
        // round needs these squares empty for its bystander counts to hold.
        for (uint32_t gone = firstId; gone <= id; ++gone)
            map.RemoveCreature(gone);
    };
    // Every pair of directions, from a settled walker or one in a step, on open ground and on the
    // window's east column, whose eastern squares have no tile.
    const int eastColumn = Start.x + Map::WindowSize - 1 - 2 * LocalPlayer::OriginColumn;
    for (int startX : {110, eastColumn})
        for (size_t bystanders : {size_t{1}, Tile::MaxCreatures - 1, Tile::MaxCreatures})
            for (bool settled : {true, false})
                for (int first = DirectionSouth; first <= DirectionSouthEast; ++first)
                    for (int second = DirectionSouth; second <= DirectionSouthEast; ++second) {
                        SCOPED_TRACE(testing::Message()
                                     << "x " << startX << ", " << bystanders << " bystanders"
                                     << (settled ? ", settled" : ", in a step") << ", directions " << first
                                     << " then " << second);
                        stepTwins(startX, bystanders, settled, first, second);
                    }
}

TEST_F(CreatureTest, TheOwnCreaturesServerStepCarriesTheWindowAlong) {
    // Every square keeps its tile while the window follows the own creature; a step the client
    // began on its own is taken again after the server's.
    const Position marked{102, 100, 7};
    Put(marked, Ground);
    const size_t items = map.GetTile(marked)->GetItems().size();
    own->TakeServerStep(DirectionEast);
    EXPECT_EQ(own->GetPosition(), (Position{101, 100, 7}));
    EXPECT_TRUE(own->IsIdle());
    // Without this the following StartWalk would be ignored, and there would be no step of the
    // client's own to take again.
    own->FinishStep();
    own->StartWalk();
    // The client is ahead at 102,100 after its own step east from 101,100. The server's step south
    // counts from 101,100 and gives 101,101; the step east is then repeated and ends at 102,101,
    // still under way.
    own->TakeServerStep(DirectionSouth);
    EXPECT_EQ(own->GetPosition(), (Position{102, 101, 7}));
    EXPECT_EQ(own->GetDirection(), DirectionEast);
    EXPECT_FALSE(own->IsIdle());
    EXPECT_EQ(map.GetLocalPlayer().GetOriginX(), 102 - LocalPlayer::OriginColumn);
    EXPECT_EQ(map.GetLocalPlayer().GetOriginY(), 101 - LocalPlayer::OriginRow);
    ASSERT_NE(map.GetTile(marked), nullptr);
    // The window has moved twice by now. The same number of items shows that the square kept its
    // contents and not merely some tile.
    EXPECT_EQ(map.GetTile(marked)->GetItems().size(), items);
    EXPECT_TRUE(map.GetTile(own->GetPosition())->HasCreature(own));
    EXPECT_FALSE(map.GetTile(Start)->HasCreature(own));
}

namespace {

// Everything a creature shows of itself, as text.
std::string Describe(Creature& c) {
    const Position p = c.GetPosition();
    std::ostringstream out;
    out << "id " << c.GetId() << ", count " << c.GetCount() << ", tier " << int{c.GetTier()} << ", tag " << c.tag
        << ", created " << c.creationTime << ", texts " << c.ownerText << "|" << c.labelText << "|" << c.thirdText
        << ", detail flags " << c.detailFlags << ", details " << (c.GetDetails() != nullptr) << ", at " << p.x << ","
        << p.y << "," << p.z << ", name " << c.GetName() << ", outfit " << FormatOutfitText(c.GetOutfit())
        << ", layers " << c.AreLayersBuilt() << ", direction " << c.GetDirection() << ", flags "
        << c.GetCreatureFlags() << ", speed " << c.GetSpeed() << ", progress " << c.GetWalkProgress() << ", idle "
        << c.IsIdle() << ", diagonal " << c.GetDiagonalStepTime() << ", proxy " << (c.GetStepProxy() != nullptr)
        << ", spare proxy " << (c.ReleaseSpareProxy() != nullptr) << ", proxy of " << (c.GetProxyOwner() != nullptr)
        << ", on a map " << c.CanStep(DirectionEast) << ", health " << c.health << "/" << c.maxHealth << ", level "
        << c.level << ", reborn " << c.rebornCount << ", elevation " << c.elevationLevel << ", walk-through "
        << c.walkThroughLevel << ", light " << c.lightReach << ", glow " << c.glowOn << " " << c.glowColour.Value()
        << " " << int{c.glowSize} << ", silhouette " << c.silhouette << ", walk clock " << c.walkClockStart
        << ", action " << c.actionStart;
    return out.str();
}

} // namespace

TEST_F(CreatureTest, ARemovedCreatureServesAsANewOneWithNothingOfItsFormerSelf) {
    // Each value set from here on is meant to differ from that of a new creature, so that one
    // which survives the removal shows in the text compared at the end.
    Creature* old = AddCreature(50, {101, 102, 7}, CreatureFlag::Player);
    old->SetTier(3);
    old->SetCount(5);
    old->tag = 9;
    old->creationTime = 77;
    old->ownerText = "owner";
    old->labelText = "label";
    old->thirdText = "third";
    old->detailFlags = DetailFlag::Marked;
    old->SetDetails(std::make_unique<EquipmentInfo>());
    Outfit outfit;
    outfit.look = 11;
    outfit.colour1 = 3;
    old->SetOutfit(outfit);
    old->BuildSpriteLayers();
    old->SetSpeed(77);
    old->health = 5;
    old->maxHealth = 6;
    old->level = 7;
    old->rebornCount = 8;
    old->elevationLevel = 2;
    old->walkThroughLevel = 3;
    old->lightReach = 9;
    old->glowOn = true;
    old->glowColour = Color(1, 2, 3, 4);
    old->glowSize = 5;
    old->silhouette = true;
    old->actionStart = 99;
    old->SetDirection(DirectionSouthEast);
    old->StartWalk();
    // The first step is ended and a second begun, so the creature goes with both a past diagonal
    // step time and a proxy still on the map.
    old->FinishStep();
    clock.AdvanceMilliseconds(500);
    old->StartWalk();
    clock.AdvanceMilliseconds(50);
    old->UpdateWalk(60);
    old->walkClockStart = 1234;
    ASSERT_NE(old->GetStepProxy(), nullptr);
    ASSERT_NE(old->GetDiagonalStepTime(), 0u);
    const ThingRef gone(old);
    const ThingRef goneProxy(old->GetStepProxy());

    map.RemoveCreature(50);
    EXPECT_EQ(gone.Get(), nullptr);
    EXPECT_EQ(goneProxy.Get(), nullptr);
    std::unique_ptr<Creature> reused = map.TakeCreature();
    ASSERT_EQ(reused.get(), old) << "the removed creature serves again";
    // The object now serves again at the same address, but references to its former self must stay
    // empty, or their holders would take the new creature for the old one.
    EXPECT_EQ(gone.Get(), nullptr);
    Creature fresh;
    // Comparing texts makes a failure print both descriptions, where the value that was not reset
    // can be read off.
    EXPECT_EQ(Describe(*reused), Describe(fresh));
}
