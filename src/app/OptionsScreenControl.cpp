/*
 * Builds the screen settings page: a screen size toggle, selectors, four sliders and a box in one
 * column. The toggle and the sliders work on the Options object passed in, while the selectors and
 * the box reach Main's settings through the shared builders. Changes are stored as they happen.
 * The two health and mana sliders also depend on another setting, and Layout decides whether they
 * show.
 */
#include "app/OptionsScreenControl.h"

#include "app/OptionsPageControls.h"
#include "app/ScreenSizeToggle.h"
#include "gui/GUICheckbox.h"
#include "gui/GUILinearLayout.h"
#include "gui/GUISelector.h"
#include "gui/GUISlider.h"
#include "settings/Options.h"
#include "settings/Settings.h"

#include <functional>
#include <utility>

using namespace OptionsPage;

namespace {

constexpr int ToggleHeight = 140;
constexpr int ToggleMargin = 10;
// Index of "Hide" in the "Screen health & mana" choices; the two must stay in step for Layout to
// work.
constexpr int HiddenStats = 0;

} // namespace

OptionsScreenControl::OptionsScreenControl(Options& settings) : options(&settings) {
    GUILinearLayout* column = AddColumn(*this);
    // The handlers copy this pointer instead of capturing the page, so they need only the settings
    // object to stay alive.
    Options* stored = options;

    screenSizeToggle = new ScreenSizeToggle;
    screenSizeToggle->SetSize(ControlWidth, ToggleHeight);
    screenSizeToggle->SetMargin(ToggleMargin, 0, ToggleMargin, 0);
    screenSizeToggle->SetValue(options->GetScreenSize());
    screenSizeToggle->onChange = [stored](int value) { stored->SetScreenSize(value); };

    // Each slider spans the range its setting is held to when read.
    auto slider = [](const char* label, const Setting& setting, int value, std::function<void(int)> change) {
        return MakeSlider(label, setting.least, setting.most, value, std::move(change));
    };
    sizeSlider = slider("Health & mana size", Settings::ScreenStatsSize, options->GetScreenStatsSize(),
                        [stored](int value) { stored->SetScreenStatsSize(value); });
    distanceSlider = slider("Health & mana distance", Settings::ScreenStatsMargin, options->GetScreenStatsMargin(),
                            [stored](int value) { stored->SetScreenStatsMargin(value); });
    playerOpacitySlider =
        slider("Player Animation Opacity", Settings::PlayerAnimationOpacity, options->GetPlayerAnimationOpacity(),
               [stored](int value) { stored->SetPlayerAnimationOpacity(value); });
    otherOpacitySlider =
        slider("Other Animation Opacity", Settings::CreatureAnimationOpacity, options->GetCreatureAnimationOpacity(),
               [stored](int value) { stored->SetCreatureAnimationOpacity(value); });

    // The list's order is the order in which the controls join the column. Each selector stores
    // the index of its choice, so the order of the choices is part of the saved settings: a stored
    // 2 for "Loot messages" means "Log only", and inserting a choice before it would change what
    // existing settings mean.
    for (GUIControl* control : std::initializer_list<GUIControl*>{
             screenSizeToggle,
             MakeSettingSelector(BuffsId, "Buff display", {"Icons", "Bars"}, &Options::GetBuffs, &Options::SetBuffs),
             MakeSettingSelector(LootMessagesId, "Loot messages", {"Hide", "Log & screen", "Log only", "Screen only"},
                                 &Options::GetLootMessageDisplay, &Options::SetLootMessageDisplay),
             MakeSettingSelector(0, "Message style", {"Animated", "Static", "High Contrast"}, &Options::GetMessageType,
                                 &Options::SetMessageType),
             MakeSettingSelector(0, "Target style", {"Modern", "Classic"}, &Options::GetTargetStyle,
                                 &Options::SetTargetStyle),
             MakeSettingSelector(0, "Screen health & mana", {"Hide", "Arcs", "Bars"}, &Options::GetScreenStats,
                                 &Options::SetScreenStats),
             sizeSlider, distanceSlider, playerOpacitySlider, otherOpacitySlider,
             MakeSettingBox(ManaBarId, "Show inline mana bar", &Options::GetManaBar, &Options::SetManaBar),
             MakeSettingSelector(0, "Health & mana colors", {"Red & Blue", "Yellow & Cyan", "Blue & Orange", "High Contrast"},
                                 &Options::GetStatColors, &Options::SetStatColors)})
        column->AddChild(control, true);
}

// Size and distance mean nothing while the health and mana display is hidden, so both sliders are
// hidden with it. The setting is read again on each layout, so a change to the selector shows here
// with the next layout, not at the moment of the choice.
void OptionsScreenControl::Layout() {
    GUIControl::Layout();
    bool hidden = options->GetScreenStats() == HiddenStats;
    sizeSlider->SetFlag(GUIControlFlag::Hidden, hidden);
    distanceSlider->SetFlag(GUIControlFlag::Hidden, hidden);
}
