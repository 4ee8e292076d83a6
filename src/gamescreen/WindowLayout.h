#pragma once
#include <array>
#include <optional>
#include <string>

class IniFile;

// The section of talvrin.ini that holds the window layout, the chat panel's height among it.
inline constexpr const char* WindowsSection = "windows";
// Followed by the character's name: the action bar's current bar.
inline constexpr const char* ActionGroupKeyPrefix = "actiongroup-";

// Where a side window stood: the keys of section "windows" named by its prefix followed by "x",
// "y", "width", "height" and "minimized".
struct SideWindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool minimized = false;
};

// The GUI ids of the game screen's side windows: each window's dialog, and the row it parks at
// (the battle list names its own).
namespace SideWindowId {
inline constexpr int Minimap = 44;
inline constexpr int Inventory = 46;
inline constexpr int Status = 51;
inline constexpr int Friends = 72;
inline constexpr int Party = 93;
inline constexpr int Actions = 224;
inline constexpr int Fishing = 347;
inline constexpr int PartyInvite = 352;
inline constexpr int Pet = 379;
inline constexpr int HuntAnalyzer = 396;
// Clear of the item edit window's 397.
inline constexpr int PartyAnalyzer = 421;
inline constexpr int House = 407;
} // namespace SideWindowId

// The side windows whose placement is saved, in the order they are written.
enum class SavedSideWindow {
    Minimap,
    Actions,
    Inventory,
    Status,
    Friends,
    Fishing,
    Pet,
    Battle,
    HuntAnalyzer,
    PartyAnalyzer,
    Count,
};

// The window layout of section "windows": the side windows, the chat panel's height, the two
// columns, the action bar and fight mode. It is read with the clamps and first-run places the
// windows get when they are built, kept for the game screen's life and written back when it ends,
// so that a saved layout survives every session whole.
struct WindowLayout {
    static constexpr int MinWindowWidth = 165;
    static constexpr int MaxWindowWidth = 241;
    static constexpr int MinChatHeight = 138;
    static constexpr int MaxChatHeight = 400;
    // Saved places are held this far from the screen's corner either way: far enough for any
    // screen, near enough that the columns' and windows' sums of place and size stay in range.
    static constexpr int PositionLimit = 1 << 20;

    // A character's current action bar, kept under ActionGroupKeyPrefix and its name.
    struct ActionGroup {
        std::string character;
        int bar = 0;
    };

    std::array<SideWindowPlacement, static_cast<size_t>(SavedSideWindow::Count)> windows{};
    // "minimapzoom2": the zoom in quarter steps, only when saved.
    std::optional<int> minimapQuarterZoom;
    // "inventoryminor": the compact inventory.
    bool inventoryMinor = false;
    // "chath": the chat panel's height.
    int chatHeight = MinChatHeight;
    // "leftbarwidth" and "rightbarwidth" as saved; the columns hold them to their limits.
    int leftBarWidth = 0;
    int rightBarWidth = 0;
    // "spellboxsize" (52..94) and "spellboxposition" (0..3), only when a size is saved; else the
    // action bar keeps its own.
    std::optional<int> spellBoxSize;
    int spellBoxPosition = 0;
    // Written when the game screen ends with a character; read when the login data ends
    // (GameScreen::LoadActionGroups), so never by ReadWindowLayout.
    std::optional<ActionGroup> actionGroup;
    // "fightmode", only when saved.
    std::optional<bool> fightMode;

    SideWindowPlacement& operator[](SavedSideWindow window) { return windows[static_cast<size_t>(window)]; }
    const SideWindowPlacement& operator[](SavedSideWindow window) const {
        return windows[static_cast<size_t>(window)];
    }
};

// Reads the layout. A window without a saved place stands at (0, 0), but for the status and
// people windows, which go to the right edge, left of a new right column, as on the first run.
WindowLayout ReadWindowLayout(const IniFile& ini, int windowWidth);
// Writes every key of the layout in the order of a saved file: each window's, the chat panel's
// height, the columns', the action group's, the action bar's and fight mode; the zoom, the action
// group, the action bar's keys and fight mode only when they hold a value.
void WriteWindowLayout(IniFile& ini, const WindowLayout& layout);
