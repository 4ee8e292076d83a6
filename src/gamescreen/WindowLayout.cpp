/*
 * Carries the window layout between the "windows" section of the ini file and a WindowLayout. One
 * table, with a row for each saved side window, drives both directions: reading builds the key
 * names from a row's prefix and applies its limits or first-run place, and writing walks the same
 * rows. A row's index is also the index into layout.windows, so the table must keep the order of
 * SavedSideWindow. The zoom, inventory, chat, column, spell box and fight mode keys stand outside
 * the table and are handled one by one.
 */
#include "gamescreen/WindowLayout.h"

#include "panels/BattleWindow.h"
#include "panels/Friends.h"
#include "panels/Minimap.h"
#include "panels/MinimapControl.h"
#include "panels/SideColumn.h"
#include "settings/IniFile.h"

#include <algorithm>

namespace {

// How a side window's saved keys are read.
struct SideWindowRule {
    // Joined directly with the field name: "minimap" and "x" make "minimapx". Changing a prefix
    // loses the places players have already saved under it.
    const char* prefix;
    // Heights read are held to these limits; a window whose height is not read has fixedHeight.
    bool readsHeight;
    // Used only with readsHeight, and minHeight must not exceed maxHeight, as std::clamp requires.
    int minHeight;
    int maxHeight;
    int fixedHeight;
    bool readsMinimized;
    // Without a saved x the window goes to the right edge, at this y; -1: to (0, 0) as any.
    int rightEdgeY;
};

// In the order of SavedSideWindow.
constexpr SideWindowRule Rules[] = {
    {"minimap", true, 175, 300, 0, true, -1},
    {"actions", false, 0, 0, 189, true, -1},
    {"inventory", false, 0, 0, 238, true, -1},
    {"status", true, 119, 407, 0, true, 0},
    {"friends", true, Friends::MinHeight, Friends::MaxHeight, 0, true, 119},
    {"fishing", false, 0, 0, 90, true, -1},
    {"pet", false, 0, 0, 90, true, -1},
    {"battle", true, 208, BattleWindow::MaxHeight, 0, true, -1},
    {"hunt", true, 120, 500, 0, false, -1},
    {"partya", true, 120, 500, 0, false, -1},
};
// Compares only the number of rows. Two rows in the wrong order still compile and would exchange
// the saved places of their windows.
static_assert(std::size(Rules) == static_cast<size_t>(SavedSideWindow::Count));

constexpr const char* MinimapZoomKey = "minimapzoom2";
// The map's own zoom limits in saved steps: a zoom of 0 or below would divide by zero and never
// double back.
constexpr int MinMinimapQuarterZoom = static_cast<int>(MinimapControl::MinZoom * Minimap::SavedZoomFactor);
// Both casts drop a fraction, so the limits are whole saved steps.
constexpr int MaxMinimapQuarterZoom = static_cast<int>(MinimapControl::MaxZoom * Minimap::SavedZoomFactor);
constexpr const char* InventoryMinorKey = "inventoryminor";
constexpr const char* ChatHeightKey = "chath";
constexpr const char* LeftBarKey = "leftbarwidth";
constexpr const char* RightBarKey = "rightbarwidth";
constexpr const char* SpellBoxSizeKey = "spellboxsize";
constexpr const char* SpellBoxPositionKey = "spellboxposition";
constexpr int MinSpellBoxSize = 52;
constexpr int MaxSpellBoxSize = 94;
constexpr int MaxSpellBoxPosition = 3;
constexpr const char* FightModeKey = "fightmode";

std::string Key(const SideWindowRule& rule, const char* field) {
    return std::string(rule.prefix) + field;
}

// Only the x key decides whether a place counts as saved. For a right-edge window without it, a
// saved y or minimized state is ignored too, while width and height are still read.
SideWindowPlacement ReadPlacement(const IniFile& ini, const SideWindowRule& rule, int windowWidth) {
    SideWindowPlacement placement;
    bool saved = ini.HasKey(WindowsSection, Key(rule, "x"));
    if (rule.rightEdgeY >= 0 && !saved) {
        // The right column is as new until the saved width is applied.
        placement.x = windowWidth - SideColumn::InitialWidth;
        placement.y = rule.rightEdgeY;
    } else {
        // Held to PositionLimit, so that a damaged value cannot overflow the later sums of place
        // and size.
        placement.x = std::clamp(ini.GetInt(WindowsSection, Key(rule, "x")), -WindowLayout::PositionLimit,
                                 WindowLayout::PositionLimit);
        placement.y = std::clamp(ini.GetInt(WindowsSection, Key(rule, "y")), -WindowLayout::PositionLimit,
                                 WindowLayout::PositionLimit);
        // Rows without readsMinimized come up open whatever the file holds, although the key is
        // written for them as well.
        placement.minimized = rule.readsMinimized && ini.GetBool(WindowsSection, Key(rule, "minimized"));
    }
    placement.width = std::clamp(ini.GetInt(WindowsSection, Key(rule, "width")), WindowLayout::MinWindowWidth,
                                 WindowLayout::MaxWindowWidth);
    // For the status window a saved 90 becomes 119 and a saved 500 becomes 407; the actions window
    // gets 189 whatever was saved.
    placement.height = rule.readsHeight
                           ? std::clamp(ini.GetInt(WindowsSection, Key(rule, "height")), rule.minHeight, rule.maxHeight)
                           : rule.fixedHeight;
    return placement;
}

} // namespace

WindowLayout ReadWindowLayout(const IniFile& ini, int windowWidth) {
    WindowLayout layout;
    for (size_t i = 0; i < std::size(Rules); ++i)
        layout.windows[i] = ReadPlacement(ini, Rules[i], windowWidth);
    // The test keeps "not saved" apart from a number: the optional stays empty, and
    // WriteWindowLayout then adds no zoom key.
    if (ini.HasKey(WindowsSection, MinimapZoomKey))
        layout.minimapQuarterZoom =
            std::clamp(ini.GetInt(WindowsSection, MinimapZoomKey), MinMinimapQuarterZoom, MaxMinimapQuarterZoom);
    layout.inventoryMinor = ini.GetBool(WindowsSection, InventoryMinorKey);
    layout.chatHeight =
        std::clamp(ini.GetInt(WindowsSection, ChatHeightKey), WindowLayout::MinChatHeight, WindowLayout::MaxChatHeight);
    layout.leftBarWidth = ini.GetInt(WindowsSection, LeftBarKey);
    layout.rightBarWidth = ini.GetInt(WindowsSection, RightBarKey);
    // The size key stands for the pair, so a position without a size is ignored. A saved size of
    // 100 becomes 94 and a position of 7 becomes 3.
    if (ini.HasKey(WindowsSection, SpellBoxSizeKey)) {
        layout.spellBoxSize = std::clamp(ini.GetInt(WindowsSection, SpellBoxSizeKey), MinSpellBoxSize, MaxSpellBoxSize);
        layout.spellBoxPosition = std::clamp(ini.GetInt(WindowsSection, SpellBoxPositionKey), 0, MaxSpellBoxPosition);
    }
    // Three states are kept: on, off and not saved.
    if (ini.HasKey(WindowsSection, FightModeKey))
        layout.fightMode = ini.GetBool(WindowsSection, FightModeKey);
    return layout;
}

// Writes the values as they are held; limits are applied on the next read. An empty optional
// leaves a key already in the file untouched.
void WriteWindowLayout(IniFile& ini, const WindowLayout& layout) {
    for (size_t i = 0; i < std::size(Rules); ++i) {
        const SideWindowRule& rule = Rules[i];
        const SideWindowPlacement& placement = layout.windows[i];
        ini.SetInt(WindowsSection, Key(rule, "x"), placement.x);
        ini.SetInt(WindowsSection, Key(rule, "y"), placement.y);
        // Written here, between the minimap's y and width, and not after the loop, to keep the key
        // order of a saved file.
        if (i == static_cast<size_t>(SavedSideWindow::Minimap) && layout.minimapQuarterZoom)
            ini.SetInt(WindowsSection, MinimapZoomKey, *layout.minimapQuarterZoom);
        ini.SetInt(WindowsSection, Key(rule, "width"), placement.width);
        ini.SetInt(WindowsSection, Key(rule, "height"), placement.height);
        ini.SetBool(WindowsSection, Key(rule, "minimized"), placement.minimized);
        if (i == static_cast<size_t>(SavedSideWindow::Inventory))
            ini.SetBool(WindowsSection, InventoryMinorKey, layout.inventoryMinor);
    }
    ini.SetInt(WindowsSection, ChatHeightKey, layout.chatHeight);
    ini.SetInt(WindowsSection, LeftBarKey, layout.leftBarWidth);
    ini.SetInt(WindowsSection, RightBarKey, layout.rightBarWidth);
    // The character's name is part of the key, so the bars of several characters stand side by
    // side in the section.
    if (layout.actionGroup)
        ini.SetInt(WindowsSection, ActionGroupKeyPrefix + layout.actionGroup->character, layout.actionGroup->bar);
    if (layout.spellBoxSize) {
        ini.SetInt(WindowsSection, SpellBoxSizeKey, *layout.spellBoxSize);
        ini.SetInt(WindowsSection, SpellBoxPositionKey, layout.spellBoxPosition);
    }
    if (layout.fightMode)
        ini.SetBool(WindowsSection, FightModeKey, *layout.fightMode);
}
