#pragma once
#include "panels/MinimapControl.h"

#include <cstdint>
#include <functional>
#include <string>

class ClickHandler;
class HotkeyStore;
class IniFile;
class KGUI;
class KWindow;
class LibraryStore;
class Map;
class MinimapStore;
class Options;
class PlayerStore;
class PremiumShopStore;
class Protocol;
class QuestStore;

// What every dialog of the game screen is built from: the window and GUI, the request builders of
// the game connection, the world and the stores it shows, and the services a dialog may call. The
// game screen fills it; nothing in it reaches for a global.
struct GameDialogParts {
    KWindow* window;
    KGUI* gui;
    // The request builders; null only where no connection can exist (tests without a start-up).
    Protocol* protocol;
    Map& map;
    HotkeyStore& hotkeys;
    LibraryStore& library;
    MinimapStore& minimap;
    QuestStore& quests;
    PlayerStore& player;
    PremiumShopStore& premiumShop;
    Options& options;
    // The options file, which keeps the ignore list.
    IniFile& settings;
    // The click handling, whose drag the Move Items dialog finishes.
    ClickHandler& clicks;
    // What the maps of the world map and the quest log ask of the game.
    MinimapControlHooks minimapHooks;
    // Milliseconds of the window's clock.
    std::function<uint32_t()> clock;
    // Milliseconds of the window's 64-bit clock (KWindow::GetTimeMs), for spans that must not
    // wrap: a brew may take longer than the 32-bit clock's 49 days.
    std::function<uint64_t()> timeMs;
    // Opens an address of the game's web sites in the browser.
    std::function<void(const std::string&)> openWebPage;
    // The client's confirmation window: the action runs only once the player confirms.
    std::function<void(const std::string& title, const std::string& text, std::function<void()> action)> confirm;
    std::function<void()> closeConfirmation;
    // The status line under the game view.
    std::function<void(const std::string&)> showStatus;
};
