// The rows of the "Abilities" window from the player's figures.
#include "panels/StatusRows.h"
#include "stores/PlayerStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Finds the first row with this label and returns a reference into the given vector, which must
// therefore outlive it; a temporary vector will do only within one full expression. A missing
// label throws with its name, so a renamed row shows up as a clear failure instead of a read past
// the end.
const StatusRow& Row(const std::vector<StatusRow>& rows, const std::string& label) {
    auto found = std::find_if(rows.begin(), rows.end(), [&](const StatusRow& row) { return row.label == label; });
    if (found == rows.end())
        throw std::runtime_error("no row " + label);
    return *found;
}

} // namespace

// Values are written in full up to 9'999'999; from 10'000'000 on they are cut to whole thousands
// without rounding, so 10'000'999 is still "10000k". A bonus follows with its sign set apart by
// spaces, and a bonus of zero is left out.
TEST(StatusRowsTest, ValueTextInThousandsAndWithBonus) {
    struct Case {
        int64_t value;
        int bonus;
        const char* text;
    };
    for (const Case& c : {Case{9'999'999, 0, "9999999"}, Case{10'000'000, 0, "10000k"}, Case{10'000'999, 0, "10000k"},
                          Case{12, -3, "12 - 3"}, Case{12, 4, "12 + 4"}, Case{12, 0, "12"}})
        EXPECT_EQ(StatusRows::ValueText(c.value, c.bonus), c.text);
    EXPECT_EQ(StatusRows::FormatFloat(2.0f), "2");
    EXPECT_EQ(StatusRows::FormatFloat(2.5f), "2.5");
    // -0.25 is exact in binary, so one decimal is a true tie, and the expected text takes the even
    // digit: -0.2, not -0.3.
    EXPECT_EQ(StatusRows::FormatFloat(-0.25f), "-0.2");
}

TEST(StatusRowsTest, SkillsTabRowsInOrderWithTheirBars) {
    PlayerStore player;
    player.health = 50;
    player.abilities.maxHealth = 200;
    player.mana = 7;
    player.abilities.maxMana = 0;
    player.level = 8;
    player.abilities.bonusLevel = 2;
    // The experience tooltip counts down from this: 100 - 37 gives the "63% left to advance"
    // expected below.
    player.abilities.levelPercent = 37;
    player.experience = 10'000'000;
    player.abilities.experienceRate = 1.5f;
    player.abilities.skills[AbilityFigures::Melee] = {12, 40, -3};
    player.abilities.skills[AbilityFigures::Brewing] = {3, 90, 0};
    player.pet.tamingLevel = 6;
    player.pet.tamingProgress = 25;
    std::vector<StatusRow> rows = StatusRows::Skills(player, 0);
    std::vector<std::string> labels;
    for (const StatusRow& row : rows)
        labels.push_back(row.label);
    // The whole list is compared, so adding, renaming or moving a row has to be matched here.
    EXPECT_EQ(labels, (std::vector<std::string>{"Health", "Mana", "Level", "Experience", "Stamina", "Training",
                                                "Magic Level", "Melee", "Distance", "Defending", "Fishing",
                                                "Gathering", "Brewing", "Taming"}));
    // 50 of 200 health is a quarter of the bar.
    EXPECT_EQ(Row(rows, "Health").barPercent, 25);
    EXPECT_EQ(Row(rows, "Mana").barPercent, 100) << "no maximum mana: a full bar";
    EXPECT_EQ(Row(rows, "Level").text, "8 (2)");
    // The level row goes without a bar although levelPercent is set; that figure appears in the
    // experience tooltip instead.
    EXPECT_EQ(Row(rows, "Level").barPercent, StatusRow::NoBar);
    EXPECT_EQ(Row(rows, "Experience").text, "10000k");
    EXPECT_EQ(Row(rows, "Experience").tooltip,
              (std::vector<std::string>{"63% left to advance.", "Your current experience rate is 1.5x."}));
    EXPECT_EQ(Row(rows, "Melee").text, "12 - 3");
    EXPECT_EQ(Row(rows, "Brewing").tooltip.back(), "Brewing skill boosts the strength of potions.");
    EXPECT_EQ(Row(rows, "Taming").text, "6");
    EXPECT_EQ(Row(rows, "Taming").barPercent, 25);
    EXPECT_TRUE(Row(rows, "Magic Level").dividerAbove);
    EXPECT_TRUE(Row(rows, "Fishing").dividerAbove);
    EXPECT_EQ(Row(rows, "Fishing").barColour.red, 120);
    EXPECT_EQ(Row(rows, "Melee").barColour.red, 0);
}

// The maximum is left at its default here, and 30 health must still give 100 percent.
TEST(StatusRowsTest, AHealthWithoutMaximumIsAFullBarRatherThanADivisionByZero) {
    PlayerStore player;
    player.health = 30;
    EXPECT_EQ(Row(StatusRows::Skills(player, 0), "Health").barPercent, 100);
}

// The bar and the text part ways: the bar is cut to a whole number and held to 0 to 100, while the
// text keeps the real figure, so 250 fills the bar but reads "250%". Values that are not finite
// count as 0 in both. 3e9 is beyond a 32-bit int, so it must be limited before it is converted.
TEST(StatusRowsTest, ATrainingPercentThatIsNoNumberOrOutOfRangeIsHeldToTheBar) {
    struct Case {
        float percent;
        int bar;
        const char* text;
    };
    const Case cases[] = {
        {42.5f, 42, "42.5%"},
        {std::nanf(""), 0, "0%"},
        {std::numeric_limits<float>::infinity(), 0, "0%"},
        {-std::numeric_limits<float>::infinity(), 0, "0%"},
        {-5, 0, "-5%"},
        {250, 100, "250%"},
        {3e9f, 100, "3000000000%"},
    };
    for (const Case& c : cases) {
        PlayerStore player;
        player.abilities.trainingPercent = c.percent;
        std::vector<StatusRow> rows = StatusRows::Skills(player, 0);
        const StatusRow& training = Row(rows, "Training");
        EXPECT_EQ(training.barPercent, c.bar) << c.percent;
        EXPECT_EQ(training.text, c.text) << c.percent;
    }
}

// State 3 has its own closing line and is drawn faint. In state 0 below full stamina the time
// decides: under 3600 seconds reads "one hour", and from there the hours are rounded up, so 3600
// gives 1 and 3601 gives 2.
TEST(StatusRowsTest, StaminaTooltipByStateAndTime) {
    struct Case {
        int percent;
        int state;
        uint32_t seconds;
        std::string last;
        bool faint;
    };
    for (const Case& c : {Case{40, 3, 0, "Gaining experience will not drain any stamina.", true},
                          Case{100, 0, 0, "as your experience increases.", false},
                          Case{40, 1, 0, "gaining experience.", false},
                          Case{40, 0, 3599, "regenerate in about one hour.", false},
                          Case{40, 0, 3600, "regenerate in about 1 hours.", false},
                          Case{40, 0, 3601, "regenerate in about 2 hours.", false}}) {
        PlayerStore player;
        player.abilities.stamina = c.percent;
        player.abilities.staminaState = c.state;
        player.abilities.staminaSeconds = c.seconds;
        player.abilities.staminaBonus = 50;
        // The row is copied because the vector it comes from is a temporary that is gone after
        // this statement; a reference would dangle.
        StatusRow stamina = Row(StatusRows::Skills(player, 0), "Stamina");
        EXPECT_EQ(stamina.tooltip.back(), c.last) << c.state << " " << c.seconds;
        EXPECT_EQ(stamina.faint, c.faint);
        EXPECT_EQ(stamina.text, std::to_string(c.percent) + "%");
        if (c.state != 3)
            EXPECT_EQ(stamina.tooltip.front(), "You gain 50% more experience");
    }
}

// 189 is the last width with the short labels and 190 the first with the long ones. Row throws on
// an unknown label, so each lookup also checks the wording. The archer's list is one row longer.
TEST(StatusRowsTest, StatsTabLabelsByWidthAndVocation) {
    CombatStatistics combat;
    combat.attack = 12;
    combat.magicResistance = 4.5f;
    combat.manaSteal = 3;
    combat.dodge = 1.25f;
    combat.baseDodge = 2;
    std::vector<StatusRow> narrow = StatusRows::Stats(combat, 1, 189);
    EXPECT_EQ(Row(narrow, "Attack").text, "12.0");
    EXPECT_EQ(Row(narrow, "Magic Resist").text, "4.5%");
    EXPECT_EQ(Row(narrow, "Physical Resist").text, "0%");
    EXPECT_EQ(Row(narrow, "Mana Steal").text, "3p");
    // The tooltip quotes baseDodge, 2, and not the dodge figure of 1.25.
    EXPECT_EQ(Row(narrow, "Dodge").tooltip.back(), "It is calculated from Defending level and a Base Dodge of 2%.");
    EXPECT_EQ(narrow.size(), 15u) << "no Areal Arrow but for archers";
    std::vector<StatusRow> wide = StatusRows::Stats(combat, StatusRows::ArcherVocation, 190);
    EXPECT_EQ(Row(wide, "Magic Resistance").tooltipKey, 2);
    EXPECT_EQ(Row(wide, "Areal Arrow").tooltipKey, 10);
    EXPECT_EQ(wide.size(), 16u);
}
