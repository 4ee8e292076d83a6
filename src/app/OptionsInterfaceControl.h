#pragma once
#include "gui/GUIControl.h"

// The options window's Interface page: theme, font and skin (applied to the whole GUI at once),
// the statistic bars' place, the left column and five switches of the game's interface.
class OptionsInterfaceControl : public GUIControl {
public:
    static constexpr int ThemeId = 404;
    static constexpr int FontId = 405;
    static constexpr int SkinId = 238;
    static constexpr int StatBarsId = 332;
    static constexpr int DualInterfaceId = 176;
    static constexpr int WindowsRightId = 177;
    static constexpr int AutoOpenTabId = 178;
    static constexpr int ExperienceId = 192;
    static constexpr int LootIndicatorId = 406;
    static constexpr int LatencyId = 371;
    // The left column's width while "Enable dual interface" is ticked.
    static constexpr int DualInterfaceWidth = 165;

    // Builds the page at the origin from Main's settings.
    OptionsInterfaceControl();
};
