/*
 * Checks single things and the helpers around them: steps between squares, labels, copying and
 * resetting, references that notice when a thing is gone, and the choice of sprite. Sprite tests
 * register item types through ScopedItemTypes, which empties the slots again when the test ends.
 * Animation depends on time as well, so that test holds a fake clock and moves it by hand.
 */
#include "FakeClock.h"
#include "engine/KWindow.h"
#include "ScopedItemTypes.h"
#include "world/Map.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Thing Item(uint32_t id) {
    Thing thing;
    thing.SetId(id);
    return thing;
}

} // namespace

// Directions 1 to 8 move by one square and the last argument turns the step round: direction 5
// leads from 100, 200 to 99, 201, or reversed to 101, 199. Numbers outside that range leave the
// position as it is.
TEST(Position, StepPositionMovesOneSquareAndKeepsTheFloor) {
    struct Case {
        int direction;
        int dx;
        int dy;
    };
    const Position p{100, 200, 9};
    for (Case c : {Case{1, 0, 1}, Case{2, -1, 0}, Case{3, 0, -1}, Case{4, 1, 0}, Case{5, -1, 1},
                   Case{6, -1, -1}, Case{7, 1, -1}, Case{8, 1, 1}, Case{0, 0, 0}, Case{9, 0, 0},
                   Case{-1, 0, 0}}) {
        EXPECT_EQ(Map::StepPosition(p, c.direction, false), (Position{100 + c.dx, 200 + c.dy, 9})) << c.direction;
        EXPECT_EQ(Map::StepPosition(p, c.direction, true), (Position{100 - c.dx, 200 - c.dy, 9})) << c.direction;
        // A step of 0, 0 has no direction to translate back.
        if (c.dx != 0 || c.dy != 0) {
            EXPECT_EQ(GetDirectionOf(c.dx, c.dy), c.direction);
        }
    }
}

TEST(Thing, LabelAndLabelNumber) {
    struct Case {
        std::string text;
        std::string label;
        int number;
    };
    // The label is what follows \x02, and the number needs \x01 in front as well: without \x02 the
    // whole text is the label and the number is 0. The literals are split because a hex escape
    // takes in following hex digits, so "\x0112" would be a single escape.
    for (const Case& c : {Case{"\x01" "12\x02word", "word", 12}, Case{"plain", "plain", 0},
                          Case{"\x01" "12 no end", "\x01" "12 no end", 0}, Case{"\x01\x02x", "x", 0},
                          Case{"a\x02" "b", "b", 0}, Case{"", "", 0}}) {
        Thing thing;
        thing.labelText = c.text;
        EXPECT_EQ(thing.GetLabel(), c.label) << c.text;
        EXPECT_EQ(thing.GetLabelNumber(), c.number) << c.text;
    }
}

TEST(Thing, ACopyOwnsItsOwnDetailsAndResetKeepsPlaceAndTime) {
    auto original = std::make_unique<Thing>();
    original->SetId(3031);
    original->SetCount(7);
    original->SetPosition({5, 6, 8});
    original->labelText = "gift";
    original->tag = 4;
    auto details = std::make_unique<EquipmentInfo>();
    details->melee = 3;
    original->SetDetails(std::move(details));

    Thing copy(*original);
    // The original goes first, so details that were merely shared would be lost to the copy too.
    original.reset();
    ASSERT_NE(copy.GetDetails(), nullptr);
    EXPECT_EQ(copy.GetDetails()->melee, 3);
    EXPECT_EQ(copy.GetId(), 3031u);
    EXPECT_EQ(copy.GetCount(), 7);
    EXPECT_EQ(copy.labelText, "gift");

    uint64_t created = copy.creationTime;
    copy.Reset();
    EXPECT_EQ(copy.GetId(), 0u);
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_EQ(copy.tag, -1);
    EXPECT_EQ(copy.GetDetails(), nullptr);
    EXPECT_EQ(copy.labelText, "");
    EXPECT_EQ(copy.GetPosition(), (Position{5, 6, 8}));
    EXPECT_EQ(copy.creationTime, created);
}

TEST(ThingRef, FindsAThingOnlyWhileItLives) {
    auto thing = std::make_unique<Thing>();
    ThingRef ref(thing.get());
    Thing copy(*thing);
    EXPECT_EQ(ref.Get(), thing.get());
    EXPECT_FALSE(ref.Refers(&copy));
    thing.reset();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(ThingRef().Get(), nullptr);
    EXPECT_EQ(ThingRef(&copy).Get(), &copy);
}

TEST(ThingRef, AGoneThingStaysGoneWhenItsPlaceServesAnother) {
    std::vector<ThingRef> gone;
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<Thing>> things(4);
        for (auto& thing : things)
            thing = std::make_unique<Thing>();
        // Things freed at the end of a round may give their memory to those of the next. By the
        // third round eight old references are checked while four new things live, so comparing
        // addresses alone would not be enough.
        for (const ThingRef& ref : gone)
            EXPECT_EQ(ref.Get(), nullptr) << round;
        for (auto& thing : things) {
            EXPECT_EQ(ThingRef(thing.get()).Get(), thing.get());
            gone.emplace_back(thing.get());
        }
    }
}

TEST(Thing, SpriteIndexOfStacks) {
    ScopedItemTypes types;
    types.Add(100, ItemFlag::Stackable);
    types.Add(200, ItemFlag::Stackable | ItemFlag::NotStackable);
    types.Add(300);
    struct Case {
        uint32_t id;
        int count;
        int sprite;
    };
    // Counts up to 4 move the sprite on one by one, 5 to 19 share the fifth and 20 or more the
    // sixth. Types that are not stackable, or are marked as not, keep the base sprite, as does the
    // unregistered 19500.
    for (Case c : {Case{100, 0, 100}, Case{100, 1, 100}, Case{100, 2, 101}, Case{100, 3, 102}, Case{100, 4, 103},
                   Case{100, 5, 104}, Case{100, 19, 104}, Case{100, 20, 105}, Case{100, 100, 105},
                   Case{200, 20, 200}, Case{300, 20, 300}, Case{19500, 20, 19500}})
        EXPECT_EQ(Thing::GetSpriteIndex(c.id, c.count, nullptr), c.sprite) << c.id << " x" << c.count;
}

TEST(Thing, SpriteIndexOfAnimations) {
    FakeClock clock;
    ScopedItemTypes types;
    // Four phases at 4 per second: 250 ms each.
    ItemType& looping = types.Add(400);
    looping.phases = 3;
    looping.phaseSpeed = 4;
    // Three phases, no speed: the cycle lasts a second, 333 ms a phase.
    ItemType& oneShot = types.Add(500, ItemFlag::OneShotAnimation);
    oneShot.phases = 2;
    ItemType& stackAnimated = types.Add(600, ItemFlag::Stackable | ItemFlag::NotStackable);
    stackAnimated.phases = 1;
    stackAnimated.phaseSpeed = 1;

    // A one-shot animation runs from the thing's own creation: at 400 ms it is in its second
    // phase, 400 / 333 = 1, and after the last phase it stays there.
    Thing fresh = Item(500);
    EXPECT_EQ(Thing::GetSpriteIndex(500, 1, &fresh), 500);
    clock.AdvanceMilliseconds(400);
    EXPECT_EQ(Thing::GetSpriteIndex(500, 1, &fresh), 501);
    clock.AdvanceMilliseconds(10000);
    EXPECT_EQ(Thing::GetSpriteIndex(500, 1, &fresh), 502);

    // Looping animations share one clock: two items of a type show the same phase.
    uint64_t now = static_cast<uint32_t>(KWindow::GetTicks());
    int expected = 400 + static_cast<int>(now / 250 % 4);
    EXPECT_EQ(Thing::GetSpriteIndex(400, 1, &fresh), expected);
    EXPECT_EQ(Thing::GetSpriteIndex(400, 1, nullptr), expected);
    clock.AdvanceMilliseconds(250);
    EXPECT_EQ(Thing::GetSpriteIndex(400, 1, nullptr), 400 + (expected - 400 + 1) % 4);

    // The count of 20 adds nothing here, so the result is the bare phase. With two phases of a
    // second each, moving on 1000 ms must swap them.
    int phase = Thing::GetSpriteIndex(600, 20, nullptr) - 600;
    EXPECT_TRUE(phase == 0 || phase == 1);
    clock.AdvanceMilliseconds(1000);
    EXPECT_EQ(Thing::GetSpriteIndex(600, 20, nullptr) - 600, 1 - phase);
}
