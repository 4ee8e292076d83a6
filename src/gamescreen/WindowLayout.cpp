#include "gamescreen/WindowLayout.h"

#include "app/IniFile.h"
#include "panels/SideColumn.h"

#include <algorithm>

namespace {

constexpr const char* Section = "windows";
constexpr int Unlimited = 1 << 30;

// How a side window's saved keys are read.
struct SideWindowRule {
    const char* prefix;
    // Heights read are held to these limits; a window whose height is not read has fixedHeight.
    bool readsHeight;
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
    {"friends", true, 107, Unlimited, 0, true, 119},
    {"fishing", false, 0, 0, 90, true, -1},
    {"pet", false, 0, 0, 90, true, -1},
    {"battle", true, 208, Unlimited, 0, true, -1},
    {"hunt", true, 120, 500, 0, false, -1},
    {"partya", true, 120, 500, 0, false, -1},
};
static_assert(std::size(Rules) == static_cast<size_t>(SavedSideWindow::Count));

constexpr const char* MinimapZoomKey = "minimapzoom2";
constexpr const char* InventoryMinorKey = "inventoryminor";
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

SideWindowPlacement ReadPlacement(const IniFile& ini, const SideWindowRule& rule, int windowWidth) {
    SideWindowPlacement placement;
    bool saved = ini.HasKey(Section, Key(rule, "x"));
    if (rule.rightEdgeY >= 0 && !saved) {
        // The right column is as new until the saved width is applied.
        placement.x = windowWidth - SideColumn::InitialWidth;
        placement.y = rule.rightEdgeY;
    } else {
        placement.x = ini.GetInt(Section, Key(rule, "x"));
        placement.y = ini.GetInt(Section, Key(rule, "y"));
        placement.minimized = rule.readsMinimized && ini.GetBool(Section, Key(rule, "minimized"));
    }
    placement.width = std::clamp(ini.GetInt(Section, Key(rule, "width")), WindowLayout::MinWindowWidth,
                                 WindowLayout::MaxWindowWidth);
    placement.height = rule.readsHeight
                           ? std::clamp(ini.GetInt(Section, Key(rule, "height")), rule.minHeight, rule.maxHeight)
                           : rule.fixedHeight;
    return placement;
}

} // namespace

WindowLayout ReadWindowLayout(const IniFile& ini, int windowWidth) {
    WindowLayout layout;
    for (size_t i = 0; i < std::size(Rules); ++i)
        layout.windows[i] = ReadPlacement(ini, Rules[i], windowWidth);
    if (ini.HasKey(Section, MinimapZoomKey))
        layout.minimapQuarterZoom = ini.GetInt(Section, MinimapZoomKey);
    layout.inventoryMinor = ini.GetBool(Section, InventoryMinorKey);
    layout.leftBarWidth = ini.GetInt(Section, LeftBarKey);
    layout.rightBarWidth = ini.GetInt(Section, RightBarKey);
    if (ini.HasKey(Section, SpellBoxSizeKey)) {
        layout.spellBoxSize = std::clamp(ini.GetInt(Section, SpellBoxSizeKey), MinSpellBoxSize, MaxSpellBoxSize);
        layout.spellBoxPosition = std::clamp(ini.GetInt(Section, SpellBoxPositionKey), 0, MaxSpellBoxPosition);
    }
    if (ini.HasKey(Section, FightModeKey))
        layout.fightMode = ini.GetBool(Section, FightModeKey);
    return layout;
}

void WriteWindowLayout(IniFile& ini, const WindowLayout& layout) {
    for (size_t i = 0; i < std::size(Rules); ++i) {
        const SideWindowRule& rule = Rules[i];
        const SideWindowPlacement& placement = layout.windows[i];
        ini.SetInt(Section, Key(rule, "x"), placement.x);
        ini.SetInt(Section, Key(rule, "y"), placement.y);
        if (i == static_cast<size_t>(SavedSideWindow::Minimap) && layout.minimapQuarterZoom)
            ini.SetInt(Section, MinimapZoomKey, *layout.minimapQuarterZoom);
        ini.SetInt(Section, Key(rule, "width"), placement.width);
        ini.SetInt(Section, Key(rule, "height"), placement.height);
        ini.SetBool(Section, Key(rule, "minimized"), placement.minimized);
        if (i == static_cast<size_t>(SavedSideWindow::Inventory))
            ini.SetBool(Section, InventoryMinorKey, layout.inventoryMinor);
    }
    ini.SetInt(Section, LeftBarKey, layout.leftBarWidth);
    ini.SetInt(Section, RightBarKey, layout.rightBarWidth);
    if (layout.spellBoxSize) {
        ini.SetInt(Section, SpellBoxSizeKey, *layout.spellBoxSize);
        ini.SetInt(Section, SpellBoxPositionKey, layout.spellBoxPosition);
    }
    if (layout.fightMode)
        ini.SetBool(Section, FightModeKey, *layout.fightMode);
}
