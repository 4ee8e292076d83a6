#pragma once
#include "dialogs/library_social/GuildWindow.h"
#include "dialogs/library_social/HouseWindow.h"
#include "gamescreen/GameDialogParts.h"
#include "gamescreen/GameScreenDialogs.h"
#include "protocol/ActionRecord.h"
#include "world/Position.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

class ActionWindow;
class AllSpellsWindow;
class Book;
class BrewingDialog;
class GmBanWindow;
class GMWindow;
class GUIControl;
class HouseBiddingDialog;
class HumanCheckDialog;
class IgnoreListDialog;
class ItemLibraryWindow;
class ItemUpgradeWindow;
class MarketWindow;
class MinimapDialog;
class MoveItemsDialog;
class NobleCoinDialog;
class NoGuildDialog;
class OnlineListDialog;
class OpenChannelDialog;
class OutfitWindow;
class PremiumShopDialog;
class QuestDialog;
class ReportDialog;
class RewardWindow;
class ShoplistWindow;
class ShopTradeWindow;
class SummonMonsterDialog;
class TalentsWindowPresenter;
class Thing;
class TradeAmountDialog;
class TutorialCompleteDialog;
class TutorialDialog;

// The dialogs the game screen owns for its whole life: the book over the game view, the resident
// dialogs (built without a window; each builds its window when opened) and the ones made when
// first opened (GM window, quest log). Each is built from the screen's GameDialogParts and
// reaches nothing else. Main thread only.
class GameDialogs final : public GameScreenDialogs {
public:
    // The ban tool is the program's, lent for the screen's life.
    GameDialogs(const GameDialogParts& parts, GmBanWindow& gmBanWindow);
    // The dialogs that outlive the GUI tree's clearing (quest log, rewards); their windows are
    // gone by then.
    ~GameDialogs() override;
    GameDialogs(const GameDialogs&) = delete;
    GameDialogs& operator=(const GameDialogs&) = delete;

    // The openers, drops and pointer events of the game screen (GameDialogs.cpp).
    void CloseBeforeGuiClear() override;
    void CloseBook() override;
    bool OnBookClick(int x, int y) override;
    void DrawBook() override;
    void ToggleQuestLog() override;
    void ToggleWorldMap() override;
    void OpenWorldMap() override;
    void OpenReportDialog() override;
    // The bestiary, the pet library and the pet's edit window (GameDialogsLibrary.cpp).
    void ToggleBestiary() override;
    void TogglePetShop() override;
    void OpenPetEdit(const std::string& petName) override;
    // The talents, the talent library and the subclass library (GameDialogsTalents.cpp).
    void ToggleTalents() override;
    void ToggleTalentsLibrary() override;
    void ToggleSubclassWindow() override;
    void OpenPremiumShop(bool premium) override;
    bool IsIgnored(const std::string& name) const override;
    void OpenIgnoreList() override;
    void OpenChannelWindow() override;
    bool IsGMWindowOpen() const override { return gmWindow != nullptr; }
    void OpenGMWindow() override;
    void CloseGMWindow();
    bool IsCameraWindowOpen() const override;
    void OpenCameraWindow(Options& options, CameraStore& camera, std::function<void()> relayout) override;
    void Confirm(const std::string& title, const std::string& text, std::function<void()> action) override;
    void SetMoveItemsKeyTime(int ticks) override;
    bool OpenMoveItems(int itemId, int count) override;
    void DropOnMarket(std::unique_ptr<Thing> item) override;
    void DropOnShoplist(uint32_t itemId) override;
    void DropOnActionEditor(uint32_t itemId) override;
    void DropOnItemUpgrade(std::unique_ptr<Thing> item, Position from) override;
    bool IsPlayerTradeItemAt(int x, int y) override;
    int PlayerTradeOfferAt(int x, int y) override;
    void HoverPlayerTrade(int x, int y, bool dragging) override;
    void RightPressPlayerTrade(int x, int y) override;
    void RightPressMarket(int x, int y) override;
    void UpdateActions(bool clear, const std::vector<ActionRecord>& actions, bool open) override;
    const ActionRecord* FindAction(int id) const override;
    void SetEditedActionSlot(int bar, int slot) override;

    // The item library, the item editor and the spell library (GameDialogsItemLibrary.cpp).
    void ToggleItemLibrary() override;
    void ShowInItemLibrary(int itemId) override;
    bool ShowItemTradeInfo(const std::string& text) override;
    void OpenItemEditDialog(Position at, const std::string& label, int iconSprite,
                            const std::string& autoloot) override;
    void OpenSpellLibrary() override;
    ItemLibraryWindow* FindItemLibraryWindow() const;

    // What the server's economy messages change (GameDialogsEconomy.cpp).
    void ShowMarketItems(MarketItemsPage& page) override;
    void AddMarketHistory(const std::vector<MarketHistoryEntry>& entries) override;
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
    void CloseShopTrade() override;

    std::unique_ptr<Book> book;
    std::unique_ptr<ReportDialog> reportDialog;
    // Null until opened.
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
    std::unique_ptr<NobleCoinDialog> nobleCoinDialog;
    std::unique_ptr<PremiumShopDialog> premiumShopDialog;
    std::unique_ptr<MinimapDialog> minimapDialog;
    std::unique_ptr<GuildWindow> guildWindow;
    std::unique_ptr<NoGuildDialog> noGuildDialog;
    std::unique_ptr<TutorialCompleteDialog> tutorialCompleteDialog;
    std::unique_ptr<BrewingDialog> brewingDialog;
    std::unique_ptr<TutorialDialog> tutorialDialog;
    std::unique_ptr<RewardWindow> rewardWindow;
    std::unique_ptr<OutfitWindow> outfitWindow;
    std::unique_ptr<TalentsWindowPresenter> talentsPresenter;
    std::unique_ptr<AllSpellsWindow> allSpellsWindow;
    // Null until the quest log is opened.
    std::unique_ptr<QuestDialog> questDialog;
    GmBanWindow* gmBanWindow;
    std::unique_ptr<HumanCheckDialog> humanCheckDialog;
    // The last player trade once it ended, for the next one to start with; the protocol holds a
    // going one.
    std::unique_ptr<TradeWindow> endedTrade;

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
    // The market window, asking through the connection (GameDialogsMarket.cpp).
    static std::unique_ptr<MarketWindow> MakeMarketWindow(const GameDialogParts& parts);
    // The premium shop, buying through the connection and opening only the game's own web pages
    // (GameDialogsPremiumShop.cpp).
    static std::unique_ptr<PremiumShopDialog> MakePremiumShop(const GameDialogParts& parts, NobleCoinDialog& coins);
    // The player trade window the protocol keeps, or null.
    TradeWindow* PlayerTrade() const;
    // What the guild window sends and asks (GameDialogsGuild.cpp).
    GuildWindow::Requests GuildWindowRequests();
    // What the house management window sends (GameDialogsHouse.cpp).
    HouseWindow::Requests HouseWindowRequests();
    // The open enchanting window, or a new one added on top and centred.
    ItemUpgradeWindow& OpenItemUpgradeWindow();
    // Takes the open sell window out of the tree for the next opening, unless one is kept.
    bool ParkShopTrade();
    // The presenter of the player's talents, with its requests (GameDialogsTalents.cpp).
    std::unique_ptr<TalentsWindowPresenter> MakeTalentsPresenter();
    // Removes the talents windows, whose hooks reach this object.
    void CloseTalentsWindows();

    GameDialogParts parts;
    // The sell window out of the tree since it last closed, restarted, and the tree's list node
    // it left: a window the server opens and closes again and again is not built each time.
    std::unique_ptr<ShopTradeWindow> parkedShopTrade;
    std::list<GUIControl*> parkedShopTradeNodes;
};
