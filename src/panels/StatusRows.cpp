/*
 * Turns the player's figures into rows ready to draw, with one builder for each of the two tabs.
 * Skills and Stats push their rows in display order, from the top down; small helpers fill in
 * label, text, bar and tooltip, and the builder then adjusts the row it has just made where that
 * row differs. Nothing is kept between calls, so changed figures show once the rows are built
 * again.
 */
#include "panels/StatusRows.h"

#include "gui/StatusBars.h"
#include "stores/PlayerStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace StatusRows {

namespace {

// From this value on a number is shown in thousands.
constexpr int64_t ThousandsFrom = 10'000'000;
constexpr uint32_t SecondsPerHour = 3600;

const Color Green(0, 120, 0, 255);
const Color Olive(120, 120, 0, 255);

std::string Percent(int percent) {
    return std::to_string(percent) + "%";
}

std::string LeftToAdvance(int percent) {
    return std::to_string(100 - percent) + "% left to advance.";
}

// The stream's default form: 1.5, 2.
std::string DefaultForm(double value) {
    // A stream drops trailing zeros and keeps six significant digits, where std::to_string would
    // give 1.500000.
    std::ostringstream out;
    out << value;
    return out.str();
}

// The bonus goes into the text alone, never into the bar. barPercent is stored as given, NoBar
// included. Rows whose text is no plain number pass 0 as the value and replace the text
// afterwards.
StatusRow NumberRow(const std::string& label, int64_t value, int barPercent, int bonus, Color colour) {
    StatusRow row;
    row.label = label;
    row.text = ValueText(value, bonus);
    row.barPercent = barPercent;
    row.barColour = colour;
    return row;
}

// The order of the tests decides the text: paused wins over everything, even full stamina, and
// full stamina wins over recovering. The remaining time is mentioned only when none of these
// holds.
std::vector<std::string> StaminaTooltip(const AbilityFigures& figures) {
    std::string gain = "You gain " + std::to_string(figures.staminaBonus) + "% more experience";
    if (figures.staminaState == AbilityFigures::StaminaPaused)
        return {"You have paused the stamina boost.", "Gaining experience will not drain any stamina."};
    if (figures.stamina == 100)
        return {gain, "while you have stamina. It drains", "as your experience increases."};
    if (figures.staminaState == AbilityFigures::StaminaRecovering)
        return {gain, "while you have stamina. It will", "start to recover once you stop", "gaining experience."};
    // Hours are rounded up, with a floating-point division so that the fraction survives until
    // ceil: 5400 seconds are 1.5 hours and read "2 hours."
    std::string when = figures.staminaSeconds < SecondsPerHour
                           ? "one hour."
                           : DefaultForm(std::ceil(figures.staminaSeconds / double{SecondsPerHour})) + " hours.";
    return {gain, "while you have stamina. It will", "regenerate in about " + when};
}

// Only the generating state has a text of its own. Any other state gets the general explanation,
// which ends with the cap: 50 gives "or up to 50% by itself."
std::vector<std::string> TrainingTooltip(const AbilityFigures& figures) {
    if (figures.trainingState == AbilityFigures::TrainingGenerating)
        return {"You are currently generating training boost time. ",
                "Visit training grounds to consume gained training."};
    return {"Training is used to further boost skills.", "Visit training grounds to consume gained training.",
            "It generates while your experience is increasing", "or up to " + Percent(figures.trainingCap) + " by itself."};
}

// Level and bonus share the text while the progress feeds both bar and tooltip: level 40, bonus 5
// and 30 percent give "40 + 5", a bar of 30 and "70% left to advance."
StatusRow SkillRow(const std::string& label, int key, const SkillEntry& skill, Color colour) {
    StatusRow row = NumberRow(label, skill.level, skill.percent, skill.bonus, colour);
    row.tooltipKey = key;
    row.tooltip = {LeftToAdvance(skill.percent)};
    return row;
}

// A row without a bar: barPercent keeps its default NoBar, so the colour is left alone too.
StatusRow TextRow(int key, const std::string& label, const std::string& text, std::vector<std::string> tooltip) {
    StatusRow row;
    row.tooltipKey = key;
    row.tooltip = std::move(tooltip);
    row.label = label;
    row.text = text;
    return row;
}

// A bar's percentage of a value, full when there is no maximum.
// A percent from the server as a bar: no number shows as 0, and the bar never leaves 0..100.
int BarOf(float percent) {
    // The limits are applied before the cast, because converting a float outside the range of int
    // is undefined. The cast cuts the fraction off: 99.9 becomes 99.
    return std::isfinite(percent) ? static_cast<int>(std::clamp(percent, 0.0f, 100.0f)) : 0;
}

// The product is taken in 64 bits, since a value above about 21 million times 100 would overflow
// 32. The division truncates, and the result may pass 100: 150 of 200 gives 75, 300 of 200 gives
// 150.
int BarOf(int32_t value, int32_t maximum) {
    return maximum != 0 ? static_cast<int>(int64_t{value} * 100 / maximum) : 100;
}

} // namespace

std::string ValueText(int64_t value, int bonus) {
    // The division cuts off the rest instead of rounding: 12,345,678 reads "12345k", while
    // 9,999,999 is still written out. Negative values stay below the limit and are written in
    // full.
    std::string text = value >= ThousandsFrom ? std::to_string(value / 1000) + "k" : std::to_string(value);
    // The sign is written apart from the number, so -3 on 40 reads "40 - 3". Widening before the
    // negation keeps the smallest int from overflowing.
    if (bonus > 0)
        text += " + " + std::to_string(bonus);
    else if (bonus < 0)
        text += " - " + std::to_string(-int64_t{bonus});
    return text;
}

std::string FormatFloat(float value) {
    char text[64];
    // The fraction is tested before rounding, so 2.04 still gets a decimal and reads "2.0", while
    // 2 reads "2". Infinity and NaN take the other branch and print as words.
    if (std::isfinite(value) && value != std::trunc(value))
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    else
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
}

std::vector<StatusRow> Skills(const PlayerStore& player, int statColors) {
    const AbilityFigures& figures = player.abilities;
    std::vector<StatusRow> rows;
    // The health and mana bars are computed from value and maximum, whereas the rows below receive
    // a finished percentage.
    rows.push_back(NumberRow("Health", player.health, BarOf(player.health, figures.maxHealth), 0,
                             Color::FromValue(StatusBarFrameColor(statColors, false))));
    rows.push_back(NumberRow("Mana", player.mana, BarOf(player.mana, figures.maxMana), 0,
                             Color::FromValue(StatusBarFrameColor(statColors, true))));
    StatusRow level = NumberRow("Level", player.level, StatusRow::NoBar, 0, Color());
    // The text is replaced as a whole: level 120 with a bonus level of 3 reads "120 (3)".
    if (figures.bonusLevel >= 1)
        level.text = std::to_string(player.level) + " (" + std::to_string(figures.bonusLevel) + ")";
    rows.push_back(level);

    // Experience is unsigned, so it is capped at the largest signed value before the cast;
    // otherwise a huge figure would turn negative.
    StatusRow experience = NumberRow("Experience", static_cast<int64_t>(std::min<uint64_t>(player.experience, INT64_MAX)),
                                     figures.levelPercent, 0, Green);
    // 0 is a real key here, as NoTooltip is -1.
    experience.tooltipKey = 0;
    experience.tooltip = {LeftToAdvance(figures.levelPercent),
                          "Your current experience rate is " + DefaultForm(figures.experienceRate) + "x."};
    rows.push_back(experience);

    // The 0 is a filler: the percentage replaces the text on the next line.
    StatusRow stamina = NumberRow("Stamina", 0, figures.stamina, 0, Green);
    stamina.text = Percent(figures.stamina);
    stamina.tooltipKey = 99;
    stamina.tooltip = StaminaTooltip(figures);
    stamina.faint = figures.staminaState == AbilityFigures::StaminaPaused;
    stamina.stamina = true;
    rows.push_back(stamina);

    // A figure that is not finite becomes 0 once, for bar and text alike. Only the bar is limited
    // afterwards: 130.5 fills it to 100 but still reads "130.5%".
    float trainingPercent = std::isfinite(figures.trainingPercent) ? figures.trainingPercent : 0.0f;
    StatusRow training = NumberRow("Training", 0, BarOf(trainingPercent), 0, Green);
    training.text = FormatFloat(trainingPercent) + "%";
    training.tooltipKey = 999;
    training.tooltip = TrainingTooltip(figures);
    rows.push_back(training);

    const auto& skills = figures.skills;
    SkillEntry magic{figures.magicLevel, figures.magicLevelPercent, figures.magicLevelBonus};
    // The magic level is stored in separate fields, so it is packed into a SkillEntry to go
    // through the same helper as the other skills.
    rows.push_back(SkillRow("Magic Level", 1, magic, Green));
    // rows.back() is the row just pushed, so such adjustments must come before the next push.
    rows.back().dividerAbove = true;
    rows.push_back(SkillRow("Melee", 2, skills[AbilityFigures::Melee], Green));
    rows.push_back(SkillRow("Distance", 3, skills[AbilityFigures::Distance], Green));
    rows.push_back(SkillRow("Defending", 4, skills[AbilityFigures::Defending], Green));
    rows.push_back(SkillRow("Fishing", 5, skills[AbilityFigures::Fishing], Olive));
    rows.back().dividerAbove = true;
    rows.push_back(SkillRow("Gathering", 6, skills[AbilityFigures::Gathering], Olive));
    rows.push_back(SkillRow("Brewing", 8, skills[AbilityFigures::Brewing], Olive));
    rows.back().tooltip.push_back("Brewing skill boosts the strength of potions.");
    // Taming comes from the pet record, and its bonus is fixed at 0, so no bonus is ever shown.
    rows.push_back(SkillRow("Taming", 9, {player.pet.tamingLevel, player.pet.tamingProgress, 0}, Olive));
    rows.back().tooltip.push_back("Taming skill boosts the leveling of pets.");
    return rows;
}

std::vector<StatusRow> Stats(const CombatStatistics& combat, int vocation, int windowWidth) {
    // Attack and defense keep their decimal even when whole: 12 reads "12.0" here, but "12%"
    // through floatPercent.
    auto fixed = [](float value) {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
        return std::string(text);
    };
    auto floatPercent = [](float value) { return FormatFloat(value) + "%"; };
    bool longLabels = windowWidth >= LongLabelWidth;
    std::vector<StatusRow> rows;
    // The keys are fixed per figure and do not follow the row order, so a row that is left out
    // shifts no other row's tooltip.
    rows.push_back(TextRow(18, "Attack", fixed(combat.attack),
                           {"Attack points increase damage by physical attacks and some spells."}));
    rows.push_back(TextRow(1, "Defense", fixed(combat.defense), {"Defense points reduce damage from physical attacks."}));
    rows.push_back(TextRow(2, longLabels ? "Magic Resistance" : "Magic Resist", floatPercent(combat.magicResistance),
                           {"Magic Resistance reduces damage from spell attacks.",
                            "Resistance added by equipment is capped at 35%."}));
    rows.push_back(TextRow(3, longLabels ? "Physical Resistance" : "Physical Resist",
                           floatPercent(combat.physicalResistance),
                           {"Physical Resistance reduces damage from physical attacks."}));
    rows.push_back(TextRow(4, "Critical Hit Boost", Percent(combat.criticalHitBoost),
                           {"Critical Hit Boost increases the damage of inflicted Critical Hits."}));
    rows.push_back(TextRow(19, "Critical Hit Expertise", floatPercent(combat.criticalHitExpertise),
                           {"Critical Hit Expertise raises the chance of inflicting Critical Hits."}));
    rows.push_back(TextRow(5, "Health Steal", floatPercent(combat.healthSteal),
                           {"Health Steal recovers health from the target when attacking."}));
    rows.push_back(TextRow(15, "Mana Steal", std::to_string(combat.manaSteal) + "p",
                           {"Mana Steal recovers mana points when attacking."}));
    rows.push_back(TextRow(6, "Speed Boost", Percent(combat.speedBoost), {"Speed Boost increases movement speed."}));
    rows.push_back(TextRow(7, "Dodge", floatPercent(combat.dodge),
                           {"Dodge increases the chance of avoiding damage from an attack.",
                            "It is calculated from Defending level and a Base Dodge of " + FormatFloat(combat.baseDodge) +
                                "%."}));
    if (vocation == ArcherVocation)
        rows.push_back(TextRow(10, "Areal Arrow", Percent(combat.arealArrow),
                               {"Areal Arrow increases the chance of shooting projectiles with areal damage."}));
    rows.push_back(TextRow(16, "Healing", Percent(combat.healing), {"Healing boosts the strength of healing spells."}));
    rows.push_back(TextRow(8, "Experience Boost", Percent(combat.experienceBoost),
                           {"Experience Boost increases experience gained."}));
    rows.push_back(TextRow(9, "Stamina Boost", Percent(combat.staminaBoost), {"Stamina Boost reduces stamina consumption."}));
    rows.push_back(TextRow(12, "Loot Boost", floatPercent(combat.lootBoost), {"Loot Boost increases the loot rate of items."}));
    rows.push_back(TextRow(13, "Gold Boost", Percent(combat.goldBoost), {"Gold Boost increases the loot rate of gold."}));
    return rows;
}

} // namespace StatusRows
