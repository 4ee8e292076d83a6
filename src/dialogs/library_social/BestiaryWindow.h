#pragma once
#include "dialogs/library_social/BestiaryDetails.h"
#include "gui/GUIDialog.h"
#include "stores/LibraryRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class BestiaryGrid;
class BestiaryWindowHeader;
class LibraryStore;
class Options;
class PremiumShopStore;
class SignalConnection;

// The bestiary (GUI id 375): the store's monsters as cards to search, sort and filter by category,
// and a monster's page when a card is clicked. It asks for the list when it opens and again every
// 30 seconds while open, and shows the noble coin balance on a monster page. "Close" on the grid
// and "Back" on a page.
class BestiaryWindow : public GUIDialog {
public:
    static constexpr int WindowId = 375;
    static constexpr int Width = 820;
    static constexpr int Height = 620;
    static constexpr int BackgroundSprite = 12129;
    static constexpr int BackgroundBorder = 32;
    static constexpr uint32_t RequestIntervalMs = 30000;

    struct Hooks {
        BestiaryDetails::Hooks page;
        // "Show in map" with the monster's name; the keyboard to the chat line when a monster's page
        // hides the search box that had it.
        std::function<void(const std::string& monster)> showInMap;
        std::function<void()> focusChat;
    };

    BestiaryWindow(LibraryStore& library, PremiumShopStore& premiumShop, Options& options, Hooks hooks);
    ~BestiaryWindow() override;

    // The grid from the store by the header's search, sort and order; the shown monster again
    // when the store still lists it.
    void Update(LibraryStore& store);
    void Draw() override;

    void OpenMonster(const MonsterInfo& monster);
    void Back();

    const std::optional<MonsterInfo>& GetShownMonster() const { return shownMonster; }
    BestiaryWindowHeader* GetHeader() const { return header; }
    BestiaryDetails* GetDetails() const { return details; }
    BestiaryGrid* GetGrid() const { return grid; }

private:
    LibraryStore& library;
    PremiumShopStore& premiumShop;
    Hooks hooks;
    BestiaryWindowHeader* header;
    BestiaryDetails* details;
    BestiaryGrid* grid;
    std::optional<MonsterInfo> shownMonster;
    std::unique_ptr<SignalConnection> libraryConnection;
    std::unique_ptr<SignalConnection> shopConnection;
    uint32_t lastRequest = 0;
};
