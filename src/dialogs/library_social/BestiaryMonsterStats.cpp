/*
 * Shows a monster's four figures as icon rows that are made once and refilled by SetMonster. The
 * icons come from a table and the texts from an array built on each call, matched by index only,
 * so both must keep the same order.
 */
#include "dialogs/library_social/BestiaryMonsterStats.h"

#include "dialogs/library_social/BestiaryStages.h"
#include "gui/GUIText.h"

#include <string>

namespace {

struct StatRow {
    int icon;
    const char* tooltip;
};

constexpr StatRow StatRows[] = {
    {14335, "Health points"},
    {14416, "Experience points"},
    {14419, "Defense points"},
    {14415, "Damage points"},
};

std::string Range(int32_t low, int32_t high) {
    return std::to_string(low) + "-" + std::to_string(high);
}

} // namespace

BestiaryMonsterStats::BestiaryMonsterStats() {
    // Four rows of 24, at 0, 24, 48 and 72, make a height of 96.
    SetSize(Width, RowHeight * 4);
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* row = new GUIText;
        row->SetIcon(StatRows[i].icon);
        row->SetTooltipText(StatRows[i].tooltip);
        row->SetPosition(x, y + static_cast<int>(i) * RowHeight);
        AddChild(row, true);
        rows[i] = row;
    }
}

void BestiaryMonsterStats::SetMonster(const MonsterInfo& monster) {
    bool locked = IsLocked(monster);
    const std::string texts[] = {std::to_string(monster.health), std::to_string(monster.experience),
                                 Range(monster.defenseMin, monster.defenseMax),
                                 Range(monster.damageMin, monster.damageMax)};
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i]->text = locked ? "?" : texts[i];
        // Fitted again after each change, since a text's width differs between "?" and a real
        // figure.
        rows[i]->FitToText();
    }
}
