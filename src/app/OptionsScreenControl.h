#pragma once
#include "gui/GUIControl.h"

class GUISlider;
class Options;
class ScreenSizeToggle;

// The options window's Screen page: the game screen's size, how buffs, loot messages, screen
// messages and the target mark show, health and mana on the game field, and the opacity of
// animations. Sliders write their settings every frame while shown; the size and distance
// sliders hide while health and mana are hidden.
class OptionsScreenControl : public GUIControl {
public:
    static constexpr int BuffsId = 396;
    static constexpr int LootMessagesId = 320;
    static constexpr int ManaBarId = 376;

    explicit OptionsScreenControl(Options& options);
    void Layout() override;

    Options* options;
    ScreenSizeToggle* screenSizeToggle = nullptr;
    GUISlider* sizeSlider = nullptr;
    GUISlider* distanceSlider = nullptr;
    GUISlider* playerOpacitySlider = nullptr;
    GUISlider* otherOpacitySlider = nullptr;
};
