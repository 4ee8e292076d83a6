#pragma once

// Every setting the client keeps in talvrin.ini: where it lives, its type and the value its
// getter gives while the key is absent. Options' getters and setters, the options window and
// the tests all read this one table. Values that are not plain numbers (the desktop folder of
// "sspath", empty texts and lists) have fallback 0 here; the getter says what it gives.
// A number with a range (the options window's slider gives it) is held to that range when read,
// whatever the file says, as the drawing code computes with it.

#include <climits>

enum class SettingType { Bool, Int, String, List };

struct Setting {
    SettingType type;
    const char* section;
    const char* key;
    int fallback;
    int least = INT_MIN;
    int most = INT_MAX;
};

namespace Settings {

// Interface tab.
inline constexpr Setting Theme{SettingType::Int, "options", "theme", 0};
// The first font of the font registry, "Modern".
inline constexpr Setting Font{SettingType::Int, "options", "font", 14553};
// Read without a presence test: every value below 1 gives the fallback.
inline constexpr Setting Skin{SettingType::Int, "options", "skin", 14557};
inline constexpr Setting StatBarPosition{SettingType::Int, "options", "statbarposition", 0};
inline constexpr Setting ForceWindowsRight{SettingType::Bool, "options", "forcewindowsright", 1};
inline constexpr Setting AutoOpenTab{SettingType::Bool, "options", "autoopentab", 1};
inline constexpr Setting ExperienceCalculator{SettingType::Bool, "options", "experiencecalculator", 1};
inline constexpr Setting LootIndicator{SettingType::Bool, "options", "loot_indicator", 1};
inline constexpr Setting LatencyIndicator{SettingType::Bool, "options", "latency_indicator", 0};

// Screen tab.
inline constexpr Setting ScreenSize{SettingType::Int, "options", "screen_size", 2};
inline constexpr Setting Buffs{SettingType::Int, "options", "buffs", 0};
inline constexpr Setting LootMessageDisplay{SettingType::Int, "options", "lootmessagedisplay", 1};
inline constexpr Setting MessageType{SettingType::Int, "options", "message_type", 0};
inline constexpr Setting TargetStyle{SettingType::Int, "options", "targetstyle", 0};
inline constexpr Setting ScreenStats{SettingType::Int, "options", "screen_stats", 0};
inline constexpr Setting ScreenStatsSize{SettingType::Int, "options", "screen_stats_size", 50, 20, 90};
inline constexpr Setting ScreenStatsMargin{SettingType::Int, "options", "screen_stats_margin", 20, 0, 100};
inline constexpr Setting PlayerAnimationOpacity{SettingType::Int, "options", "player_animation_opacity", 255, 0, 255};
inline constexpr Setting CreatureAnimationOpacity{SettingType::Int, "options", "creature_animation_opacity",
                                                  255, 0, 255};
inline constexpr Setting ManaBar{SettingType::Bool, "options", "mana_bar", 0};
inline constexpr Setting StatColors{SettingType::Int, "options", "stat_colors", 0};

// System tab and the frame-rate field.
// As the key's name says, "true" keeps the squares at 32 pixels; absent, the game field scales.
// Options::GetDontResize answers the other way round (see there).
inline constexpr Setting DontResize{SettingType::Bool, "options", "dontresize", 0};
inline constexpr Setting TimerMovement{SettingType::Bool, "options", "timermovement", 1};
inline constexpr Setting FloorFading{SettingType::Bool, "options", "floorfading", 1};
inline constexpr Setting SmoothSidestep{SettingType::Bool, "options", "smoothsidestep", 1};
inline constexpr Setting HealthWarning{SettingType::Bool, "options", "healthwarning", 1};
// Absent means the player has not been asked yet.
inline constexpr Setting CrashReporting{SettingType::Bool, "options", "crash_reporting", 0};
inline constexpr Setting EngineBackend{SettingType::Int, "options", "engine_backend", 0};
// 0 or less reads 0 (no limit); above 1000 reads 1000.
inline constexpr Setting FpsLimit{SettingType::Int, "options", "fpslimit", 0};
// Where crash reports go; empty sends nothing (reports are then only kept on disk).
inline constexpr Setting CrashReportAddress{SettingType::String, "options", "crash_report_address", 0};

// Mouse tab.
inline constexpr Setting SmartCursor{SettingType::Bool, "options", "smartcursor", 0};
inline constexpr Setting EnableMenu{SettingType::Bool, "options", "enablemenu", 0};
inline constexpr Setting HoverAnimations{SettingType::Bool, "options", "hover_animations", 1};
inline constexpr Setting HoverCursor{SettingType::Bool, "options", "hovercursor", 1};
inline constexpr Setting GameTooltips{SettingType::Bool, "options", "game_tooltips", 1};
inline constexpr Setting MonsterTooltips{SettingType::Bool, "options", "monster_tooltips", 1};
inline constexpr Setting PlayerTooltips{SettingType::Bool, "options", "player_tooltips", 1};

// Hotkeys tab.
inline constexpr Setting CooldownAnimations{SettingType::Bool, "options", "cooldown_animations", 1};
inline constexpr Setting DiagonalWalking{SettingType::Bool, "hotkeys", "diagonal_walking", 1};
inline constexpr Setting Spacebar{SettingType::Int, "hotkeys", "spacebar", 1};

// Changed outside the options window. The three window keys are read together: while
// "windowwidth" is absent the window is 1000 by 700 and maximized.
inline constexpr Setting WindowWidth{SettingType::Int, "options", "windowwidth", 1000};
inline constexpr Setting WindowHeight{SettingType::Int, "options", "windowheight", 700};
inline constexpr Setting WindowMaximized{SettingType::Bool, "options", "windowmaximized", 1};
// Absent: the user's desktop folder.
inline constexpr Setting ScreenshotPath{SettingType::String, "options", "sspath", 0};
inline constexpr Setting GameProxy{SettingType::String, "options", "gameproxy", 0};
inline constexpr Setting AutoFollow{SettingType::Bool, "options", "autofollow", 0};
inline constexpr Setting ExpandedHotkeys{SettingType::Bool, "options", "expandedhotkeys", 0};
inline constexpr Setting LockedHotkeys{SettingType::Bool, "options", "lockedhotkeys", 0};
inline constexpr Setting BestiaryTasks{SettingType::List, "options", "bestiary_tasks", 0};
inline constexpr Setting MoneyCounter{SettingType::Int, "options", "money_counter", 0};
inline constexpr Setting SeenElite{SettingType::Bool, "options", "seenelite", 0};
inline constexpr Setting SeenEnraged{SettingType::Bool, "options", "seenenraged", 0};
// Kept by the login store.
inline constexpr Setting RememberLogin{SettingType::Bool, "options", "rememberlogin", 1};

// Battle window.
inline constexpr Setting BattleAscending{SettingType::Bool, "battle", "ascending", 1};
inline constexpr Setting BattleOrder{SettingType::Int, "battle", "order", 0};
inline constexpr Setting BattleIgnore{SettingType::List, "battle", "ignore", 0};

// Window layout; the options window writes it directly into the main file.
inline constexpr Setting LeftBarWidth{SettingType::Int, "windows", "leftbarwidth", 165};

inline constexpr const Setting* All[] = {
    &Theme,
    &Font,
    &Skin,
    &StatBarPosition,
    &ForceWindowsRight,
    &AutoOpenTab,
    &ExperienceCalculator,
    &LootIndicator,
    &LatencyIndicator,
    &ScreenSize,
    &Buffs,
    &LootMessageDisplay,
    &MessageType,
    &TargetStyle,
    &ScreenStats,
    &ScreenStatsSize,
    &ScreenStatsMargin,
    &PlayerAnimationOpacity,
    &CreatureAnimationOpacity,
    &ManaBar,
    &StatColors,
    &DontResize,
    &TimerMovement,
    &FloorFading,
    &SmoothSidestep,
    &HealthWarning,
    &CrashReporting,
    &EngineBackend,
    &FpsLimit,
    &CrashReportAddress,
    &SmartCursor,
    &EnableMenu,
    &HoverAnimations,
    &HoverCursor,
    &GameTooltips,
    &MonsterTooltips,
    &PlayerTooltips,
    &CooldownAnimations,
    &DiagonalWalking,
    &Spacebar,
    &WindowWidth,
    &WindowHeight,
    &WindowMaximized,
    &ScreenshotPath,
    &GameProxy,
    &AutoFollow,
    &ExpandedHotkeys,
    &LockedHotkeys,
    &BestiaryTasks,
    &MoneyCounter,
    &SeenElite,
    &SeenEnraged,
    &RememberLogin,
    &BattleAscending,
    &BattleOrder,
    &BattleIgnore,
    &LeftBarWidth,
};

} // namespace Settings
