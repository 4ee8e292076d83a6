// The experience calculator: the level formula, the figures of the experience section, the kill
// tasks with the tracked bestiary monsters, the rows as drawn and the presses it takes.
#include "panels/ExperienceCalculator.h"

#include "GuiTestWindow.h"
#include "IsolatedConfig.h"
#include "gui/KGUI.h"
#include "settings/Options.h"
#include "stores/LibraryStore.h"
#include "stores/PlayerStore.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Levels 0 and 1 both begin at 0 experience. Level 1000 begins at 47 800 848 300, more than 32
// bits hold, so the formula has to work in 64 bits.
TEST(ExperienceFormulaTest, TheExperienceEachLevelBeginsAt) {
    struct Case {
        int level;
        uint64_t experience;
    };
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{2, 200}, Case{3, 900}, Case{100, 36770800}, Case{101, 37924400},
                   Case{1000, 47800848300}})
        EXPECT_EQ(ExperienceCalculator::NeededExperience(c.level), c.experience) << c.level;
}

struct ExperienceCalculatorTest : ::testing::Test {
    // At level 1 the next level is 2, which begins at 200, so the first test's 100 experience
    // leaves 100 to go.
    ExperienceCalculatorTest() {
        calculator.SetPlacement(Left, Top);
        player.level = 1;
    }
    // The thresholds are the bestiary stages. A task aims at the first one the kills have not
    // reached: 30 kills aim at 250, while 500 kills have passed them all and give no task.
    MonsterInfo Monster(const std::string& name, int kills) {
        MonsterInfo monster;
        monster.name = name;
        monster.kills = kills;
        monster.killsToUnlock = 25;
        monster.killsToFamiliar = 250;
        monster.killsToMaster = 500;
        return monster;
    }
    // The ids keep the order of the calculator's list, so one comparison checks sorting and
    // membership together. Tracked monsters appear with negative ids, apart from the server tasks'
    // positive ones.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const KillTask& task : calculator.GetTasks())
            ids.push_back(task.id);
        return ids;
    }
    // A call matches by its whole text: colour, position, size and the last arguments must all be
    // equal, so a bar one pixel off is not found.
    bool Drew(const std::string& call) const {
        std::vector<std::string> texts = test.engine.Texts();
        return std::find(texts.begin(), texts.end(), call) != texts.end();
    }

    static constexpr int Left = 50;
    static constexpr int Top = 20;
    GuiTestWindow test{1280, 720};
    IsolatedConfig config;
    Options options;
    PlayerStore player;
    LibraryStore library{nullptr, options};
    // Counted in seconds. The lambda given to the calculator reads this member at each call, so
    // adding to it moves the calculator's clock.
    int64_t now = 1'000'000;
    // Declared last because its constructor takes the members above, which must exist before it
    // and outlive it.
    ExperienceCalculator calculator{test.window, options, player, library, [this] { return now; }};
};

TEST_F(ExperienceCalculatorTest, TheRateAndTheTimeLeftFollowTheExperienceGained) {
    player.SetExperience(100);
    EXPECT_EQ(calculator.startExperience, 100u) << "the first experience starts tracking";
    // Tracking begins one second before the clock, so the time passed is not zero even at the
    // first value.
    EXPECT_EQ(calculator.startTime, 999'999u);
    ExperienceCalculator::Figures figures = calculator.ComputeFigures();
    EXPECT_EQ(figures.perHour, "0");
    EXPECT_EQ(figures.toAdvance, "100");
    EXPECT_EQ(figures.timeLeft, "-") << "no rate, no time";

    // With the second already counted this makes 3600 seconds, and 3700 - 100 = 3600 gained gives
    // 3 600 an hour.
    now += 3599;
    player.SetExperience(3700);
    EXPECT_EQ(calculator.startExperience, 100u) << "later values go on counting";
    player.level = 2;
    figures = calculator.ComputeFigures();
    EXPECT_EQ(figures.perHour, "3 600");
    EXPECT_EQ(figures.toAdvance, "-2 800") << "past the level of 900";

    // Level 101 begins at 37 924 400, which leaves 37 920 700. At 3600 an hour that is 10533.53
    // hours, and the 31.67 minutes are cut to 31.
    player.level = 100;
    figures = calculator.ComputeFigures();
    EXPECT_EQ(figures.toAdvance, "37 920 700");
    EXPECT_EQ(figures.timeLeft, "10533:31");

    // 50 is below the start of 100. An unsigned subtraction would wrap to an enormous gain, so a
    // loss has to be caught and end as 0.
    player.SetExperience(50);
    EXPECT_EQ(calculator.ComputeFigures().perHour, "0") << "a loss is no negative rate";
}

// Experience values a server may send that no player reaches: the rate and the time left stay in
// a range their texts can show.
TEST_F(ExperienceCalculatorTest, FarFetchedExperienceGivesFiguresInASoundRange) {
    // 2^63 is the first value a signed 64-bit number cannot hold.
    constexpr uint64_t Half = uint64_t{1} << 63;
    struct Case {
        const char* name;
        uint64_t first;
        uint64_t later;
        int64_t seconds;
        int32_t level;
        const char* perHour;
        const char* timeLeft;
    };
    // One point in 36 000 001 seconds reads as 0 an hour but is not nil, so a time shows and stops
    // at 1000000:00. In the last case 2^62 - 1 points in one second would give an hourly rate
    // beyond 64 bits, and it stops at 2^60.
    const Case cases[] = {
        {"a level a lifetime away", 1, 2, 36'000'000, 65534, "0", "1000000:00"},
        {"far past the level", Half - 10, Half, 360'000, 1, "0", "00:00"},
        {"a little past the level", 100, 3700, 3599, 2, "3 600", "00:00"},
        {"a rate beyond any reach", 1, uint64_t{1} << 62, 0, 1, "1 152 921 504 606 846 976", "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.level = c.level;
        // The expected figures need each case to count from its own first value, so the 0 has to
        // end the tracking of the case before.
        player.SetExperience(0);
        player.SetExperience(c.first);
        now += c.seconds;
        player.SetExperience(c.later);
        ExperienceCalculator::Figures figures = calculator.ComputeFigures();
        EXPECT_EQ(figures.perHour, c.perHour);
        EXPECT_EQ(figures.timeLeft, c.timeLeft);
    }
}

TEST_F(ExperienceCalculatorTest, TasksSortByKillsLeftWithTheTrackedMonstersAmongThem) {
    calculator.SetTask({7, 2, 10, "Rat", "Tobin"});
    calculator.SetTask({8, 0, 3, "Wolf", "Tobin"});
    library.SetMonsters({Monster("Bat", 30), Monster("Boar", 500), Monster("Crow", 3)}, false);
    library.SetMonsterTracked("Bat", true);
    library.SetMonsterTracked("Boar", true);
    library.SetMonsterTracked("Crow", true);
    library.SetMonsterTracked("Ghost", true);
    // Crow: 22 left to 25; Bat: 220 left to 250; Boar has every stage, Ghost no record.
    EXPECT_EQ(Ids(), (std::vector<int>{8, 7, -2, -1}));
    // With 30 kills Bat has passed 25, so its total is the next threshold, 250, and not the last
    // one, 500.
    const KillTask& bat = calculator.GetTasks().back();
    EXPECT_EQ(bat.total, 250);
    EXPECT_EQ(bat.description, "Bestiary");
    // Id 7 is already listed, so this replaces the Rat task instead of adding one. It still comes
    // first, now with 1 kill left.
    calculator.SetTask({7, 9, 10, "Rat", "Tobin"});
    calculator.RemoveTask(8);
    EXPECT_EQ(Ids(), (std::vector<int>{7, -2, -1}));
    library.SetMonsterTracked("Crow", false);
    EXPECT_EQ(Ids(), (std::vector<int>{7, -1}));
}

TEST_F(ExperienceCalculatorTest, RowsShowProgressDoneAndForbiddenTasks) {
    calculator.SetTask({1, 10, 10, "Rat", "Tobin"});
    calculator.SetTask({2, 1, 4, "Cow", "Do Not Kill them"});
    test.engine.Reset();
    calculator.Draw();
    // The closed experience section is just its 15-pixel header. The rows start below it, 30
    // pixels apart, each bar 2 pixels in.
    int rowY = Top + 15;
    // The finished task first (nothing left), in gold with the full bar of the line colour.
    EXPECT_TRUE(Drew("FillRect(0x64ffffff, 52, " + std::to_string(rowY + 2) + ", 239, 21, 0, false)"));
    // The forbidden one, red, its bar the part not yet killed: 239 - ceil(239 / 4 * 1).
    EXPECT_TRUE(Drew("FillRect(0xb40000ff, 52, " + std::to_string(rowY + 32) + ", 179, 21, 0, false)"));
    // Area 0 is the experience header; the task rows count on from 1 in the order drawn.
    auto lines = [&](int area) { return test.gui.tooltipAreas.at({ExperienceCalculator::TooltipOwner, area}).lines; };
    EXPECT_EQ(lines(0), std::list<std::string>{"Level progress"});
    EXPECT_EQ(lines(1), std::list<std::string>{"Return to Tobin to finish this task."});
    EXPECT_EQ(lines(2), std::list<std::string>{"Do not kill this monster."});
}

TEST_F(ExperienceCalculatorTest, PressesOpenSectionsResetAndUntrack) {
    player.SetExperience(500);
    calculator.SetTask({4, 0, 5, "Rat", "Tobin"});
    library.SetMonsters({Monster("Bat", 0)}, false);
    library.SetMonsterTracked("Bat", true);
    EXPECT_FALSE(calculator.OnClick(Left - 1, Top + 5, true)) << "beside it";
    EXPECT_TRUE(calculator.OnClick(Left + 100, Top + 5, false));
    EXPECT_TRUE(calculator.experienceOpen) << "either button opens the section";
    now += 100;
    player.SetExperience(900);
    int section = Top + 15;
    EXPECT_TRUE(calculator.OnClick(Left + 120, section + 70, true));
    EXPECT_EQ(calculator.startExperience, 900u) << "Reset tracks from now";
    EXPECT_EQ(calculator.startTime, static_cast<uint64_t>(now - 1));

    // The open section is 83 pixels high, and the rows follow it. Rat with 5 kills left comes
    // before Bat with 25, so the bat's row begins at rows + 30.
    int rows = section + 83;
    EXPECT_TRUE(calculator.OnClick(Left + 10, rows + 5, false)) << "a server task's row";
    EXPECT_EQ(calculator.GetTasks().size(), 2u);
    EXPECT_TRUE(calculator.OnClick(Left + 10, rows + 35, false)) << "the tracked bat's row";
    EXPECT_FALSE(library.GetTrackedMonsters().contains("Bat"));
    EXPECT_EQ(calculator.GetTasks().size(), 1u);
    EXPECT_FALSE(calculator.OnClick(Left + 10, rows + 40, true)) << "below the last row";
    // A press with true on a row closes the list. The header of the closed list then lies where
    // the first row was, so the same point opens it again.
    EXPECT_TRUE(calculator.OnClick(Left + 10, rows + 5, true));
    EXPECT_FALSE(calculator.tasksOpen);
    EXPECT_TRUE(calculator.OnClick(Left + 10, rows + 5, false)) << "the closed list's header";
    EXPECT_TRUE(calculator.tasksOpen);

    options.SetExperienceCalculator(false);
    EXPECT_FALSE(calculator.OnClick(Left + 100, Top + 5, true)) << "switched off";
}

} // namespace
