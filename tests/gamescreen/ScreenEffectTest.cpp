// The screen effects over the map view: when an effect runs, waits or goes, in which order they
// draw, and the earthquake's shaking of the map.
#include "gamescreen/ScreenEffect.h"

#include "FakeClock.h"
#include "GuiTestWindow.h"
#include "engine/Clock.h"
#include "gamescreen/EarthquakeScreenEffect.h"
#include "world/Map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An effect that notes each draw in a shared log.
class NotingEffect : public ScreenEffect {
public:
    NotingEffect(std::vector<std::string>& log, std::string name, int layer, bool clears, int duration, int delay)
        : ScreenEffect(duration, delay), log(log), name(std::move(name)), layer(layer), clears(clears) {}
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
    std::vector<std::string> Drawn() {
        log.clear();
        list.Draw(test.window, 0, 0, 864, 480);
        return log;
    }

    FakeClock clock;
    GuiTestWindow test;
    std::vector<std::string> log;
    ScreenEffectList list;
};

} // namespace

TEST_F(ScreenEffectTest, AnEffectWaitsForItsDelayRunsItsDurationAndGoes) {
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
    log.clear();
    list.Add(std::make_unique<NotingEffect>(log, "progress", 0, true, 5000, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"gone fade", "gone text"}));
    EXPECT_EQ(Drawn(), std::vector<std::string>{"progress"});
}

TEST_F(ScreenEffectTest, AnEarthquakeShakesTheMapWhileItRuns) {
    Map map;
    list.Add(std::make_unique<EarthquakeScreenEffect>(map, 100, 50));
    Drawn();
    EXPECT_FALSE(map.shaking) << "before its start";
    clock.AdvanceMilliseconds(50);
    Drawn();
    EXPECT_TRUE(map.shaking);
    clock.AdvanceMilliseconds(101);
    Drawn();
    EXPECT_FALSE(map.shaking) << "gone with its end";
    EXPECT_EQ(list.Size(), 0u);
}

TEST_F(ScreenEffectTest, TimesAcrossTheTickCountersWrap) {
    // Just before the tick counter wraps.
    clock.AdvanceMilliseconds(int64_t{0xFFFFFFFF} - static_cast<uint32_t>(Clock::Now()) - 10);
    list.Add(std::make_unique<NotingEffect>(log, "fade", 0, false, 100, 0));
    clock.AdvanceMilliseconds(50);
    EXPECT_EQ(Drawn(), std::vector<std::string>{"fade"});
    clock.AdvanceMilliseconds(100);
    EXPECT_EQ(Drawn(), std::vector<std::string>{"gone fade"});
}
