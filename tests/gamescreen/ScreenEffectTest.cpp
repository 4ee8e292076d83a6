// The screen effects over the map view: when an effect runs, waits or goes, in which order they
// draw, and the earthquake's shaking of the map.
#include "gamescreen/ScreenEffect.h"

#include "FakeClock.h"
#include "GuiTestWindow.h"
#include "ReadFile.h"
#include "TempFolder.h"
#include "engine/Clock.h"
#include "gamescreen/BlackScreenEffects.h"
#include "gamescreen/EarthquakeScreenEffect.h"
#include "gamescreen/ProgressBarScreenEffect.h"
#include "gamescreen/TextOverlayScreenEffect.h"
#include "world/Map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// An effect that notes each draw in a shared log.
class NotingEffect : public ScreenEffect {
public:
    // The log is held by reference and must outlive the effect. Note the order of the times:
    // duration first, then delay.
    NotingEffect(std::vector<std::string>& log, std::string name, int layer, bool clears, int duration, int delay)
        : ScreenEffect(duration, delay), log(log), name(std::move(name)), layer(layer), clears(clears) {}
    // Logging from the destructor shows the exact moment and order in which a list lets its
    // effects go.
    ~NotingEffect() override { log.push_back("gone " + name); }
    void Draw(KWindow&, int, int, int, int) override { log.push_back(name); }
    int GetLayer() const override { return layer; }
    bool ClearsOthers() const override { return clears; }

private:
    std::vector<std::string>& log;
    std::string name;
    int layer;
    bool clears;
};

class ScreenEffectTest : public testing::Test {
protected:
    // The log is emptied first, so the result holds this draw only. Effects that end during the
    // draw appear in it too, as "gone" entries.
    std::vector<std::string> Drawn() {
        log.clear();
        list.Draw(test.window, 0, 0, 864, 480);
        return log;
    }

    FakeClock clock;
    GuiTestWindow test;
    std::vector<std::string> log;
    // Declared after the log, so it is destroyed before it: effects still in the list write their
    // "gone" entry from their destructors and need the log alive.
    ScreenEffectList list;
};

} // namespace

TEST_F(ScreenEffectTest, AnEffectWaitsForItsDelayRunsItsDurationAndGoes) {
    // It runs 1000 ms after a wait of 2000 ms, so it draws from 2000 up to and including 3000 and
    // is gone at 3001.
    list.Add(std::make_unique<NotingEffect>(log, "blackout", 0, false, 1000, 2000));
    EXPECT_EQ(Drawn(), std::vector<std::string>{});
    clock.AdvanceMilliseconds(2000);
    EXPECT_EQ(Drawn(), std::vector<std::string>{"blackout"});
    clock.AdvanceMilliseconds(1000);
    EXPECT_EQ(Drawn(), std::vector<std::string>{"blackout"}) << "the last millisecond still draws";
    clock.AdvanceMilliseconds(1);
    EXPECT_EQ(Drawn(), std::vector<std::string>{"gone blackout"});
    EXPECT_EQ(list.Size(), 0u);
}

TEST_F(ScreenEffectTest, LayersOrderTheDrawingAndAClearingEffectEndsTheOthers) {
    list.Add(std::make_unique<NotingEffect>(log, "text", 1000, false, 5000, 0));
    list.Add(std::make_unique<NotingEffect>(log, "fade", 0, false, 5000, 0));
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"fade", "text"}));
    // Drops the names left by the last draw, so that the next check sees only what Add itself
    // causes.
    log.clear();
    list.Add(std::make_unique<NotingEffect>(log, "progress", 0, true, 5000, 0));
    // The others are destroyed within Add, before any draw, and in layer order: "fade" goes first
    // although "text" was added first.
    EXPECT_EQ(log, (std::vector<std::string>{"gone fade", "gone text"}));
    EXPECT_EQ(Drawn(), std::vector<std::string>{"progress"});
}

TEST_F(ScreenEffectTest, EffectsOfOneLayerDrawInTheOrderTheyWereAdded) {
    // Layers are mixed on purpose. Layer 0 gives b, d, f, layer 500 gives e, g and layer 1000
    // gives a, c, h; a sort that did not keep equal layers in order would mix them up.
    const std::pair<const char*, int> added[] = {{"a", 1000}, {"b", 0}, {"c", 1000}, {"d", 0},
                                                 {"e", 500},  {"f", 0}, {"g", 500},  {"h", 1000}};
    for (const auto& [name, layer] : added)
        list.Add(std::make_unique<NotingEffect>(log, name, layer, false, 5000, 0));
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"b", "d", "f", "e", "g", "a", "c", "h"}));
}

TEST_F(ScreenEffectTest, AnEarthquakeShakesTheMapWhileItRuns) {
    Map map;
    // Runs 100 ms after a delay of 50. The effect works on the local map, which dies before the
    // fixture's list, so it must be gone by the end of the test.
    list.Add(std::make_unique<EarthquakeScreenEffect>(map, 100, 50));
    Drawn();
    EXPECT_FALSE(map.shaking) << "before its start";
    clock.AdvanceMilliseconds(50);
    Drawn();
    EXPECT_TRUE(map.shaking);
    // This makes 151 ms, one past the last drawn millisecond at 150.
    clock.AdvanceMilliseconds(101);
    Drawn();
    EXPECT_FALSE(map.shaking) << "gone with its end";
    EXPECT_EQ(list.Size(), 0u);
}

// Each run is a process of its own, forked from the same start; the second reaches its earthquake
// seven seconds later, as a player who logs in later would.
TEST_F(ScreenEffectTest, TwoRunsThatShakeTheMapAlikeDrawTheSameOffsets) {
    // The program's clock starts before either run reaches the game.
    Clock::Start();
    TempFolder folder;
    // Runs in the forked child, whose changes to the clock and the list never reach the parent.
    // The offsets therefore travel back through a file.
    auto shake = [&](int laterMs, const std::string& file) {
        clock.AdvanceMilliseconds(laterMs);
        Map map;
        MapLayoutInput input{1000, 700};
        map.Layout(input);
        // The view laid out before the effect exists is the zero point for the offsets.
        Map::Rect still = map.GetViewRect();
        // Kind 3 is the earthquake. Its 1000 ms outlast the ten frames of 20 ms, so it shakes
        // throughout.
        list.Add(ScreenEffect::Create(3, 1000, 0, {}, map));
        std::string offsets;
        for (int frame = 0; frame < 10; ++frame) {
            list.Draw(test.window, 0, 0, 864, 480);
            // Laid out again after the draw, so that the view takes in what the effect has just
            // done to the map.
            map.Layout(input);
            Map::Rect shaken = map.GetViewRect();
            offsets += std::to_string(shaken.left - still.left) + "," + std::to_string(shaken.top - still.top) + " ";
            clock.AdvanceMilliseconds(20);
        }
        // The unnamed stream closes at the end of this statement. A named one would not be
        // destroyed by std::exit and could lose its buffered text.
        std::ofstream(file) << offsets;
        std::exit(0);
    };
    // The style is a global flag of the test program, so it is kept here and put back below for
    // the tests that follow.
    std::string style = GTEST_FLAG_GET(death_test_style);
    // The fast style forks right here, so both children share the started clock and the folder.
    // The threadsafe style would run the test again from its beginning in a new process.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(shake(0, folder.File("first")), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(shake(7000, folder.File("second")), testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
    std::string first = ReadFile(folder.File("first"));
    // A digit from 1 to 4 proves that some offset was not zero. Without this check, two runs that
    // never shook would compare as equal.
    EXPECT_NE(first.find_first_of("1234"), std::string::npos) << "the view shook: " << first;
    EXPECT_EQ(ReadFile(folder.File("second")), first);
}

TEST_F(ScreenEffectTest, TimesAcrossTheTickCountersWrap) {
    // Just before the tick counter wraps.
    clock.AdvanceMilliseconds(int64_t{0xFFFFFFFF} - static_cast<uint32_t>(Clock::Now()) - 10);
    // The counter stands at 0xFFFFFFF5, so the end 100 ms later wraps round to 0x59. Comparing the
    // two as plain unsigned numbers would take the fade as already over.
    list.Add(std::make_unique<NotingEffect>(log, "fade", 0, false, 100, 0));
    clock.AdvanceMilliseconds(50);
    EXPECT_EQ(Drawn(), std::vector<std::string>{"fade"});
    clock.AdvanceMilliseconds(100);
    EXPECT_EQ(Drawn(), std::vector<std::string>{"gone fade"});
}

// The tick counter's signed distance reaches about 24.8 days: a server's longer wait and run are
// held within it rather than read as already past.
TEST_F(ScreenEffectTest, ADelayAndDurationBeyondTheCountersHalfRunAsLongAsItCanHold) {
    constexpr int longest = 0x7FFFFFFF;
    list.Add(std::make_unique<NotingEffect>(log, "long", 0, false, longest, 0));
    // Delay and duration together come to 4294967294 ms, about twice what the signed distance
    // holds, so the run is cut short.
    list.Add(std::make_unique<NotingEffect>(log, "late", 0, false, longest, longest));
    // Each half is 1073741824, and their sum 2147483648 is just one more than the longest.
    list.Add(std::make_unique<NotingEffect>(log, "half", 0, false, longest / 2 + 1, longest / 2 + 1));
    EXPECT_EQ(Drawn(), std::vector<std::string>{"long"});
    // Waiting effects count in the size although they do not draw.
    EXPECT_EQ(list.Size(), 3u);
    clock.AdvanceMilliseconds(longest / 2 + 1);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"long", "half"}));
    // Now exactly 2147483647 ms have passed: "late" has just reached its start, and the other two
    // are at their last millisecond.
    clock.AdvanceMilliseconds(longest / 2);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"long", "late", "half"}));
    clock.AdvanceMilliseconds(1);
    // Ended effects leave the list during a draw, so the size falls only after this call.
    Drawn();
    EXPECT_EQ(list.Size(), 0u);
}

TEST_F(ScreenEffectTest, TheServersKindsBuildTheirEffectsAndOthersNone) {
    Map map;
    EXPECT_NE(dynamic_cast<BlackoutScreenEffect*>(ScreenEffect::Create(0, 10, 0, {}, map).get()), nullptr);
    EXPECT_NE(dynamic_cast<FadeInScreenEffect*>(ScreenEffect::Create(1, 10, 0, {}, map).get()), nullptr);
    EXPECT_NE(dynamic_cast<EarthquakeScreenEffect*>(ScreenEffect::Create(3, 10, 0, {}, map).get()), nullptr);
    // An unknown kind gives a null pointer, which a caller has to expect.
    EXPECT_EQ(ScreenEffect::Create(5, 10, 0, {"a"}, map), nullptr);

    std::unique_ptr<ScreenEffect> text = ScreenEffect::Create(2, 10, 0, {"one", "two"}, map);
    ASSERT_NE(dynamic_cast<TextOverlayScreenEffect*>(text.get()), nullptr);
    EXPECT_EQ(static_cast<TextOverlayScreenEffect&>(*text).GetLines(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(text->GetLayer(), 1000);

    // The texts of a progress bar are, in order, the percent, the title and the label.
    std::unique_ptr<ScreenEffect> full = ScreenEffect::Create(4, 10, 0, {"150", "Title", "Label"}, map);
    auto* bar = dynamic_cast<ProgressBarScreenEffect*>(full.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetPercent(), 100) << "the percent is limited to 100";
    EXPECT_EQ(bar->GetTitle(), "Title");
    EXPECT_EQ(bar->GetLabel(), "Label");
    EXPECT_TRUE(bar->ClearsOthers());
    // With neither a readable percent nor the other two texts, a bar is still built.
    std::unique_ptr<ScreenEffect> notANumber = ScreenEffect::Create(4, 10, 0, {"x"}, map);
    auto* none = dynamic_cast<ProgressBarScreenEffect*>(notANumber.get());
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetPercent(), 0) << "a percent that is no number";
}

TEST_F(ScreenEffectTest, ATextOverlayKeepsItsFirstLinesCutToTheLongestLength) {
    const std::string longest(TextOverlayScreenEffect::MaxLineLength, 'x');
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        std::vector<std::string> lines;
    };
    std::vector<std::string> many;
    // Running up to and including MaxLines makes one line too many. The expected list below
    // therefore leaves out the last.
    for (size_t i = 0; i <= TextOverlayScreenEffect::MaxLines; ++i)
        many.push_back(std::to_string(i));
    const Case cases[] = {
        {"no texts", {}, {}},
        {"one line too long", {longest + "yz", "b"}, {longest, "b"}},
        {"a line of the longest length", {longest}, {longest}},
        {"one line too many", many, std::vector<std::string>(many.begin(), many.end() - 1)},
    };
    Map map;
    for (const Case& c : cases) {
        std::unique_ptr<ScreenEffect> effect = ScreenEffect::Create(2, 10, 0, c.texts, map);
        ASSERT_NE(dynamic_cast<TextOverlayScreenEffect*>(effect.get()), nullptr) << c.name;
        EXPECT_EQ(static_cast<TextOverlayScreenEffect&>(*effect).GetLines(), c.lines) << c.name;
    }
}

TEST_F(ScreenEffectTest, ABlackoutAndAFadeFillTheViewWithBlackWhileTheyRun) {
    // Resetting the recorded calls first makes each count cover a single draw.
    auto fills = [this] {
        test.engine.Reset();
        list.Draw(test.window, 0, 0, 100, 50);
        return test.engine.Texts("FillRect");
    };
    list.Add(std::make_unique<BlackoutScreenEffect>(1000, 2000));
    EXPECT_TRUE(fills().empty()) << "before its delay";
    clock.AdvanceMilliseconds(2000);
    std::vector<std::string> black = fills();
    // Stops the test here if nothing was filled, since the next line reads the first entry.
    ASSERT_EQ(black.size(), 1u);
    EXPECT_NE(black[0].find(HexColor(0xff000000)), std::string::npos) << black[0];
    // Ends the blackout, so that the single fill expected further down can only come from the
    // fade.
    clock.AdvanceMilliseconds(1001);
    EXPECT_TRUE(fills().empty());

    list.Add(std::make_unique<FadeInScreenEffect>(1000, 0));
    clock.AdvanceMilliseconds(500);
    std::vector<std::string> half = fills();
    ASSERT_EQ(half.size(), 1u);
    // Halfway through its 1000 ms the alpha is half of 255, and 127.5 cut to a whole number is
    // 0x7f.
    EXPECT_NE(half[0].find(HexColor(0x7f000000)), std::string::npos) << half[0];
}

TEST_F(ScreenEffectTest, NoMoreThanTheBoundRunTheFirstAddedGoingFirst) {
    // The first effect sits in the highest layer and draws last, yet it must go first: the bound
    // goes by age, not by layer. Three more than the bound push out 0, 1 and 2.
    for (size_t i = 0; i < ScreenEffectList::MaxEffects + 3; ++i)
        list.Add(std::make_unique<NotingEffect>(log, std::to_string(i), i == 0 ? 1000 : 0, false, 100000, 0));
    EXPECT_EQ(list.Size(), ScreenEffectList::MaxEffects);
    EXPECT_EQ(log, (std::vector<std::string>{"gone 0", "gone 1", "gone 2"}));
}

TEST_F(ScreenEffectTest, EndedEffectsGoWhereverTheyLieAmongTheBoundsWorth) {
    // Some effects end early among long ones, after enough came before them that the oldest went
    // by the bound some number of times; the short ones must go wherever they lie, the others
    // keep their order.
    struct Case {
        size_t goneByTheBound;
        std::vector<size_t> shortOnes;
    };
    const size_t bound = ScreenEffectList::MaxEffects;
    // The short ones are counted among the effects left after the bound has done its work: {7, {0,
    // 1, 2}} means the effects named 7, 8 and 9. Index 30 needs MaxEffects to be at least 31.
    const Case cases[] = {{0, {0}},      {0, {bound - 1}},  {7, {0, 1, 2}}, {7, {bound - 8, bound - 7}},
                          {31, {5, 30}}, {bound, {bound - 1}}, {45, {0, 9, 18, 27}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goneByTheBound);
        ScreenEffectList effects;
        std::vector<std::string> names;
        for (size_t i = 0; i < c.goneByTheBound + bound; ++i) {
            // The comparison comes first because the subtraction below is unsigned and would wrap
            // for a smaller i.
            bool early = i >= c.goneByTheBound &&
                         std::count(c.shortOnes.begin(), c.shortOnes.end(), i - c.goneByTheBound) != 0;
            std::string name = std::to_string(i);
            effects.Add(std::make_unique<NotingEffect>(log, name, 0, false, early ? 10 : 100000, 0));
            if (i >= c.goneByTheBound && !early)
                names.push_back(name);
        }
        ASSERT_EQ(effects.Size(), bound);
        // One millisecond past the short run of 10. The clock stood still while the effects were
        // added, so they all started together.
        clock.AdvanceMilliseconds(11);
        // Forgets the entries of effects that went by the bound.
        log.clear();
        effects.Draw(test.window, 0, 0, 864, 480);
        std::vector<std::string> gone;
        for (size_t index : c.shortOnes)
            gone.push_back("gone " + std::to_string(c.goneByTheBound + index));
        // Ended effects are removed before the others draw, so their "gone" entries come first, in
        // the order they were added.
        names.insert(names.begin(), gone.begin(), gone.end());
        EXPECT_EQ(log, names);
        EXPECT_EQ(effects.Size(), bound - c.shortOnes.size());
    }
}
