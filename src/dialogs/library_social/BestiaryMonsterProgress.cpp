/*
 * Builds the progress part of a monster page once and refills it from a monster's record on each
 * SetMonster. The record's kill count is held against its three thresholds: ReachedStage picks the
 * bar's text and fill and the lit stage buttons, while each tooltip compares with its own
 * threshold. The boxes work the other way and pass the player's clicks out through onKillCounter
 * and onBattleWindow, either of which may be empty.
 */
#include "dialogs/library_social/BestiaryMonsterProgress.h"

#include "dialogs/library_social/BestiaryStages.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUIProgressBar.h"
#include "gui/GUIText.h"

#include <string>

namespace {

constexpr int StageTop = 0;
constexpr int FirstStageLeft = 36;
constexpr int StageSize = 32;
constexpr int StageStep = 48;
constexpr int BarTop = 42;
constexpr int BarWidth = 200;
constexpr int BarHeight = 24;
constexpr int KillsTop = 76;
constexpr int KillCounterTop = 100;
constexpr int BattleTop = 120;
constexpr int BoxWidth = 100;
constexpr int BoxHeight = 20;

struct KillRow {
    int icon;
    const char* tooltip;
};

// Same order as killTexts, which SetMonster fills by fixed index: 0 total, 1 enraged, 2 elite.
constexpr KillRow KillRows[] = {{14475, "Total kills"}, {14477, "Enraged kills"}, {14480, "Elite kills"}};

// The top is an offset within the part; the box's place is built from the part's own x and y, like
// that of the other children.
GUICheckbox* AddBox(GUIControl& part, const char* label, int top) {
    auto* box = new GUICheckbox;
    box->label = label;
    box->SetRect(part.x, part.y + top, BoxWidth, BoxHeight);
    part.AddChild(box, true);
    return box;
}

// A count equal to the threshold has reached it: with killsToFamiliar at 100, 99 kills give the
// instruction and 100 give "Familiar".
std::string StageTooltip(int stage, const MonsterInfo& monster) {
    switch (stage) {
    case 0:
        return monster.kills >= monster.killsToUnlock
                   ? "Unlocked"
                   : "Kill this monster to unlock basic stats & common loot.";
    case 1:
        return monster.kills >= monster.killsToFamiliar
                   ? "Familiar"
                   : "Kill " + std::to_string(monster.killsToFamiliar) +
                         " monsters to become familiar and unlock rare loot.";
    default:
        return monster.kills >= monster.killsToMaster
                   ? "Mastered"
                   : "Kill " + std::to_string(monster.killsToMaster) +
                         " monsters to become a master and unlock very rare loot.";
    }
}

// Whole percent, cut towards zero: 1 of 3 gives 33. The division is done in double, as an integer
// one would give 0 for a count below the threshold. A threshold of zero or less gives 0 instead of
// a division by zero.
int Percent(int32_t kills, int32_t of) {
    return of > 0 ? static_cast<int>(static_cast<double>(kills) / of * 100.0) : 0;
}

} // namespace

BestiaryMonsterProgress::BestiaryMonsterProgress() {
    SetSize(Width, BattleTop + BoxHeight);
    for (size_t i = 0; i < stageButtons.size(); ++i) {
        auto* button = new GUIButton;
        // The three buttons start at 36, 84 and 132.
        button->SetRect(x + FirstStageLeft + static_cast<int>(i) * StageStep, y + StageTop, StageSize,
                        StageSize);
        AddChild(button, true);
        stageButtons[i] = button;
    }
    bar = new GUIProgressBar;
    bar->SetRect(x, y + BarTop, BarWidth, BarHeight);
    bar->SetTooltipText("Progress to next tier");
    AddChild(bar, true);
    for (size_t i = 0; i < killTexts.size(); ++i) {
        auto* text = new GUIText;
        text->SetAutoSize(false);
        // Three columns of 200 / 3 = 66, so the texts start at 0, 66 and 132.
        text->SetRect(x + static_cast<int>(i) * (BarWidth / 3), y + KillsTop, BarWidth / 3, BarHeight);
        text->SetIcon(KillRows[i].icon);
        text->SetTooltipText(KillRows[i].tooltip);
        AddChild(text, true);
        killTexts[i] = text;
    }
    killCounterBox = AddBox(*this, "Show kill counter", KillCounterTop);
    killCounterBox->onLeftPress = [this] {
        // The state is read from the box when the press arrives, and the function is looked up
        // then too, so it may be set after construction.
        if (onKillCounter)
            onKillCounter(killCounterBox->checked);
    };
    battleBox = AddBox(*this, "Show in battle window", BattleTop);
    battleBox->onLeftPress = [this] {
        if (onBattleWindow)
            onBattleWindow(battleBox->checked);
    };
}

void BestiaryMonsterProgress::SetMonster(const MonsterInfo& monster, bool tracked, bool shownInBattle) {
    int32_t kills = monster.kills;
    int stage = ReachedStage(monster);
    switch (stage) {
    case 0:
        bar->SetText("Kill to unlock");
        bar->percent = 0;
        break;
    case 1:
        bar->SetText(std::to_string(kills) + "/" + std::to_string(monster.killsToFamiliar));
        bar->percent = Percent(kills, monster.killsToFamiliar);
        break;
    case 2:
        // Counted from the first kill, not from the familiar threshold, so the bar falls back when
        // a stage is reached: with thresholds of 100 and 600, the 100th kill shows 100/600 and 16
        // percent.
        bar->SetText(std::to_string(kills) + "/" + std::to_string(monster.killsToMaster));
        bar->percent = Percent(kills, monster.killsToMaster);
        break;
    default:
        bar->SetText("Mastered");
        bar->percent = 100;
        break;
    }
    killTexts[0]->text = std::to_string(kills);
    killTexts[1]->text = std::to_string(monster.enragedKills);
    // The limit itself is enough to show a text. A monster worth 150 experience shows its enraged
    // kills and hides the elite ones; the total has no such limit.
    killTexts[1]->SetFlag(GUIControlFlag::Hidden, monster.experience < EnragedExperience);
    killTexts[2]->text = std::to_string(monster.eliteKills);
    killTexts[2]->SetFlag(GUIControlFlag::Hidden, monster.experience < EliteExperience);
    for (size_t i = 0; i < stageButtons.size(); ++i) {
        GUIButton* button = stageButtons[i];
        // The stage is also the number of buttons to light: at stage 2, buttons 0 and 1 are lit
        // and button 2 is not.
        int sprite = static_cast<int>(i) < stage ? StageReached : StageMissing;
        button->normalSprite = button->hoverSprite = button->pressedSprite = button->disabledSprite = sprite;
        button->SetTooltipText(StageTooltip(static_cast<int>(i), monster));
    }
    killCounterBox->checked = tracked;
    battleBox->checked = shownInBattle;
}
