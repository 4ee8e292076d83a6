#pragma once
#include "gui/GUIControl.h"
#include "stores/LibraryRecords.h"

#include <array>
#include <functional>

class GUIButton;
class GUICheckbox;
class GUIProgressBar;
class GUIText;

// A monster page's progress: the three stage buttons, the bar to the next stage, the total,
// enraged and elite kills, and the "Show kill counter" and "Show in battle window" boxes, whose
// clicks go to the page's functions with the box's new state.
class BestiaryMonsterProgress : public GUIControl {
public:
    static constexpr int Width = 230;
    static constexpr int StageReached = 12127;
    static constexpr int StageMissing = 12128;
    // The experience from which enraged and elite kills are shown.
    static constexpr int EnragedExperience = 20;
    static constexpr int EliteExperience = 200;

    BestiaryMonsterProgress();

    // Sets the boxes without calling their functions.
    void SetMonster(const MonsterInfo& monster, bool tracked, bool shownInBattle);

    std::function<void(bool tracked)> onKillCounter;
    std::function<void(bool shown)> onBattleWindow;

    GUIButton* GetStageButton(int index) const { return stageButtons[static_cast<size_t>(index)]; }
    GUIProgressBar* GetBar() const { return bar; }
    GUIText* GetKillText(int index) const { return killTexts[static_cast<size_t>(index)]; }
    GUICheckbox* GetKillCounterBox() const { return killCounterBox; }
    GUICheckbox* GetBattleBox() const { return battleBox; }

private:
    std::array<GUIButton*, 3> stageButtons{};
    GUIProgressBar* bar;
    std::array<GUIText*, 3> killTexts{};
    GUICheckbox* killCounterBox;
    GUICheckbox* battleBox;
};
