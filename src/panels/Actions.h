#pragma once
#include "panels/DialogControls.h"
#include "panels/SideWindow.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ActionsHost;
class GUIButton;
class Options;
class PlayerStore;

// The "Actions" side window: twelve buttons that open the game's other windows (the shops, the
// quest log, talents, guild, options), popup menus of the libraries, help pages and analyzers,
// and the autofollow and fight-mode switches and logout. It keeps no data of its own; every
// frame it shows the player's premium time on the premium shop button, lights the "Talents"
// label while talent points wait and keeps the "Fightmode" button in step with the game.
class Actions : public SideWindow {
public:
    // The buttons in the order they are made.
    enum Button { PremiumCardShop, GoldShop, Autofollow, FightMode, Quests, Library, Talents, Guild,
                  OptionsButton, Help, Analyzer, Logout, ButtonCount };
    static constexpr int Height = 189;
    static constexpr int AutofollowId = 146;
    static constexpr int OptionsId = 168;
    static constexpr int QuestsId = 225;
    static constexpr int LibraryId = 226;
    static constexpr int LogoutId = 227;
    static constexpr int FightModeId = 235;
    static constexpr int TalentsId = 240;
    static constexpr int GuildId = 299;
    // Help and analyzer share it; nothing looks either up by id.
    static constexpr int HelpId = 346;
    // Clear of the spell library's window (228) and controls, which the library menu opens.
    static constexpr int LibraryMenuId = 422;
    static constexpr int HelpMenuId = 423;
    static constexpr int AnalyzerMenuId = 424;
    static constexpr int PremiumSprite = 1390;
    static constexpr int NoPremiumSprite = 12646;
    static constexpr int GoldShopSprite = 8907;
    static constexpr int TalentsLevel = 30;
    static constexpr uint32_t TalentsWaitingColour = 0xff00afff;
    static constexpr uint32_t LogoutColour = 0xffb4b4b4;
    // Library menu rows.
    enum LibraryItem { LibraryBestiary = 1, LibrarySpells = 2, LibrarySubclasses = 3, LibraryTalents = 4,
                       LibraryPets = 5, LibraryItems = 6 };
    enum HelpItem { HelpPage = 1, HelpWiki = 2, HelpReport = 3 };
    enum AnalyzerItem { AnalyzerHunt = 1, AnalyzerParty = 2 };
    static constexpr const char* HelpPath = "/library/help";

    Actions(int windowId, PlayerStore& player, Options& options, ActionsHost& host);

    // Makes the buttons once the dialog exists; later calls do nothing.
    void FixControls();
    void Relayout() override;
    // The button, or null before the buttons exist.
    GUIButton* GetButton(Button which) const { return buttons[which]; }

    void ShowLibraryMenu();
    void ShowHelpMenu();
    void ShowAnalyzerMenu();
    // Runs a row of the named menu, as a click on it does.
    void RunLibraryItem(int id);
    void RunHelpItem(int id);
    void RunAnalyzerItem(int id);

    // The premium shop button's tooltip for the player's premium state at `now` (Unix seconds).
    static std::string PremiumTooltip(bool premium, uint32_t premiumEnd, int64_t now);

protected:
    void SetMinimized(bool value) override;
    void InternalRender() override;

private:
    GUIButton* AddButton(Button which, int id, const std::string& label);
    // The menu under the button: right of it, or left of the window when the screen ends there.
    void OpenMenu(Button under, int menuId, int height, const std::vector<PopupMenuRow>& rows,
                  void (Actions::*run)(int));

    PlayerStore& player;
    Options& options;
    ActionsHost& host;
    bool controlsMade = false;
    std::array<GUIButton*, ButtonCount> buttons{};
};
