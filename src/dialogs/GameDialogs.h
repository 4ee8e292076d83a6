#pragma once
#include "dialogs/items_economy/DungeonWindow.h"
#include "dialogs/library_social/GmBanWindow.h"
#include "dialogs/library_social/HumanCheckDialog.h"
#include "panels/MinimapControl.h"
#include "protocol/ActionRecord.h"
#include "protocol/EconomyWindowPort.h"
#include "protocol/WindowMessagePort.h"
#include "world/Position.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ActionWindow;
class AllSpellsWindow;
class Book;
class BrewingDialog;
class CameraStore;
class GMWindow;
class GuildWindow;
class HotkeyStore;
class HouseBiddingDialog;
class HouseWindow;
class IniFile;
class ItemLibraryWindow;
class ItemUpgradeWindow;
class IgnoreListDialog;
class KGUI;
class KWindow;
class LibraryStore;
class Map;
class MarketWindow;
class MinimapDialog;
class MinimapStore;
class MoveItemsDialog;
class NobleCoinDialog;
class NoGuildDialog;
class OnlineListDialog;
class OpenChannelDialog;
class OutfitWindow;
class Options;
class PlayerStore;
class PremiumShopDialog;
class PremiumShopStore;
class Protocol;
class QuestDialog;
class QuestStore;
class ReportDialog;
class RewardWindow;
class ShoplistWindow;
class SummonMonsterDialog;
class TalentsWindowPresenter;
class TradeAmountDialog;
class Thing;
class TutorialCompleteDialog;
class TutorialDialog;

// What the dialogs are built from: the game screen's window, protocol, world and stores.
struct GameDialogParts {
    KWindow* window;
    KGUI* gui;
    Protocol* protocol;
    Map& map;
    HotkeyStore& hotkeys;
    LibraryStore& library;
    MinimapStore& minimap;
    QuestStore& quests;
    PlayerStore& player;
    PremiumShopStore& premiumShop;
    // The options file, which keeps the ignore list.
    IniFile& settings;
    // What the maps of the world map and the quest log ask of the game.
    MinimapControlHooks minimapHooks;
};

// The dialogs the game screen owns for its whole life: the book over the game view, the resident
// dialogs (built without a window; each builds its window when opened) and the ones made when
// first opened (report, GM window, quest log). Main thread only.
class GameDialogs : public EconomyWindowPort, public WindowMessagePort {
public:
    explicit GameDialogs(const GameDialogParts& parts);
    // The dialogs that outlive the GUI tree's clearing: quest log, noble coins, rewards, premium
    // shop, talents; their windows are gone by then.
    ~GameDialogs() override;
    GameDialogs(const GameDialogs&) = delete;
    GameDialogs& operator=(const GameDialogs&) = delete;

    // Closes and deletes the book and every dialog whose window belongs to the GUI tree, before
    // the game screen clears it.
    void CloseBeforeGuiClear();
    // Closes the client's confirmation window, so that its action never runs after the game
    // screen has gone.
    static void CloseConfirmation();
    // Hides the book shown over the game view, when there is one.
    void CloseBook();
    // A press on the book over the game view; true when the book takes it.
    bool OnBookClick(int x, int y);

    // Window openers of the key bindings: the bestiary, the item library, the talents window,
    // the quest log and the world map each close when open and open otherwise; the report window
    // opens unless it is open.
    void ToggleBestiary();
    void ToggleItemLibrary();
    void ToggleTalents();
    void ToggleQuestLog();
    void ToggleWorldMap();
    // The world map, unless it is open ("Map" of the Minimap window).
    void OpenWorldMap();
    // The pet, subclass and talent libraries close when open and open otherwise.
    void TogglePetShop();
    void ToggleSubclassWindow();
    void ToggleTalentsLibrary();
    // The spell library and the premium shop open unless open, and ask the server for their
    // contents each time.
    void OpenSpellLibrary();
    void OpenPremiumShop();
    // The open item library, or null; the item library (opened when closed) showing the item.
    ItemLibraryWindow* FindItemLibraryWindow();
    void ShowInItemLibrary(int itemId);
    // The report window opens unless it is open; closing it forgets it, so that it opens again
    // (also after its window was closed by its title bar).
    void OpenReportDialog();
    // The server's text on an item goes to the open item library; false when none is open.
    bool ShowItemTradeInfo(const std::string& text);
    void CloseReportDialog();
    // The item menu's "Edit...": a new item edit window in place of an open one.
    void OpenItemEditDialog(Position position, const std::string& label, int labelNumber, const std::string& third);
    // The ignore list (false once its dialog is gone at the screen's end), its window, and the
    // open-channel window.
    bool IsIgnored(const std::string& name) const;
    void OpenIgnoreList();
    void OpenChannelWindow();
    // The game masters' window, one at a time; closing forgets it, so it may be opened again.
    bool IsGMWindowOpen() const { return gmWindow != nullptr; }
    void OpenGMWindow();
    void CloseGMWindow();
    // The camera window, added on top and centred.
    bool IsCameraWindowOpen() const;
    void OpenCameraWindow(Options& options, CameraStore& camera);
    // The client's confirmation window asks before the action runs; without one nothing opens.
    static void Confirm(const std::string& title, const std::string& text, std::function<void()> action);

    // Every key press is told to the Move Items dialog.
    void SetMoveItemsKeyTime(int ticks);
    // The Move Items dialog asks for the amount of a dragged stack, which it hands to move (or
    // ends the drag without moving); false when it does not open.
    bool OpenMoveItems(int itemId, int count, std::function<void(int amount)> move, std::function<void()> endDrag);
    // Items dropped on the market window (the item itself), the shop list, the action editor and
    // the item upgrade window, when it is open.
    void DropOnMarket(std::unique_ptr<Thing> item);
    void DropOnShoplist(uint32_t itemId);
    void DropOnActionEditor(uint32_t itemId);
    static void DropOnItemUpgrade(KGUI& gui, std::unique_ptr<Thing> item, Position from);
    // The server's action list: the action window's lists emptied when clear, then the actions
    // appended; open asks for the window.
    void UpdateActions(bool clear, const std::vector<ActionRecord>& actions, bool open);
    // The action window's spell of that id, or null; the slot it is to edit when it opens next.
    const ActionRecord* FindAction(int id) const;
    void SetEditedActionSlot(int bar, int slot);

    // What the server's economy messages change (GameDialogsEconomy.cpp).
    void ShowMarketItems(MarketItemsPage& page) override;
    void AddMarketOffers(const std::vector<MarketOffer>& offers) override;
    void AddMarketItemChoices(const std::vector<MarketItemChoice>& choices) override;
    void ShowHouseBidding(bool open, const std::vector<HouseAuction>& houses) override;
    void ShowHouseManagement(const HouseManagement& house) override;
    void OpenLootDialog(const std::vector<LootReward>& rewards, const std::string& title,
                        const std::string& text) override;
    void OpenSummonList(const std::vector<SummonEntry>& monsters) override;
    void ShowOutfitChoices(const OutfitChoices& choices) override;
    void SetItemUpgradeData(const ItemUpgradeData& data) override;
    void StartEnchanting() override;
    void ShowItemUpgradeResult(ItemUpgradeItem before, ItemUpgradeItem after) override;
    void CloseItemUpgradeWindow() override;
    void OpenShopTrade(int itemId, uint32_t value, int firstModifier, int secondModifier) override;
    void UpdateShopTradeItems(std::vector<ShopTradeItem> items, bool refresh) override;

    std::unique_ptr<Book> book;
    // Null until opened.
    std::unique_ptr<ReportDialog> reportDialog;
    std::unique_ptr<GMWindow> gmWindow;
    std::unique_ptr<ShoplistWindow> shoplistWindow;
    std::unique_ptr<TradeAmountDialog> tradeAmountDialog;
    std::unique_ptr<ActionWindow> actionWindow;
    std::unique_ptr<IgnoreListDialog> ignoreListDialog;
    std::unique_ptr<OpenChannelDialog> openChannelDialog;
    std::unique_ptr<OnlineListDialog> onlineListDialog;
    std::unique_ptr<HouseWindow> houseWindow;
    std::unique_ptr<HouseBiddingDialog> houseBiddingDialog;
    std::unique_ptr<SummonMonsterDialog> summonMonsterDialog;
    std::unique_ptr<MoveItemsDialog> moveItemsDialog;
    std::unique_ptr<MarketWindow> marketWindow;
    std::unique_ptr<AllSpellsWindow> allSpellsWindow;
    std::unique_ptr<TalentsWindowPresenter> talentsWindowPresenter;
    std::unique_ptr<MinimapDialog> minimapDialog;
    std::unique_ptr<GuildWindow> guildWindow;
    std::unique_ptr<NoGuildDialog> noGuildDialog;
    std::unique_ptr<TutorialCompleteDialog> tutorialCompleteDialog;
    std::unique_ptr<BrewingDialog> brewingDialog;
    std::unique_ptr<PremiumShopDialog> premiumShopDialog;
    std::unique_ptr<TutorialDialog> tutorialDialog;
    std::unique_ptr<RewardWindow> rewardWindow;
    std::unique_ptr<NobleCoinDialog> nobleCoinDialog;
    std::unique_ptr<OutfitWindow> outfitWindow;
    // Null until the quest log is opened.
    std::unique_ptr<QuestDialog> questDialog;
    // The dialogs that keep what the server sent until their windows come.
    GmBanWindow gmBanWindow;
    HumanCheckDialog humanCheckDialog;
    DungeonWindow dungeonWindow;

    // What the window messages open and fill (GameDialogsWindowMessages.cpp).
    void OpenTradeAmount(const TradeAmountOffer& offer) override;
    void SetChannelList(const std::vector<std::string>& names) override;
    void OpenBanWindow() override;
    void OpenPlayerTrade(TradeWindow*& held, const std::string& partner) override;
    void UpdatePlayerTrade(TradeWindow* held, PlayerTradeState& state) override;
    void ClosePlayerTrade(TradeWindow*& held) override;
    void OpenShopList(const std::vector<ShopOffer>& offers) override;
    void CloseShop() override;
    void OpenBook(const BookRecord& record) override;
    void EndGuildWait() override;
    void OpenTutorialComplete() override;
    void OpenBrewing(const PlayerBrewingData& data) override;
    void SetBrewingState(const BrewingState& state) override;
    void OpenHumanCheck(int kind) override;
    void ShowTutorialPage(int page) override;
    void OpenDungeonWindow(const DungeonEntry& entry) override;
    void CloseDungeonWindow() override;
    void UpdateOnlineList(bool clear, const std::vector<OnlineListRow>& rows) override;
    void SetBanRecord(const BanRecord& record) override;
    void ShowGuild(const GuildData& guild) override;
    void ShowGuildList(const std::vector<GuildListEntry>& guilds) override;

private:
    // The open enchanting window, or a new one added on top and centred.
    ItemUpgradeWindow& OpenItemUpgradeWindow();

    GameDialogParts parts;
};
