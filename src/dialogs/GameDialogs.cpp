/*
 * Holds the game screen's dialogs and connects them to the protocol, the chat and each other. The
 * constructor gives them callbacks that send requests, and the remaining methods pass clicks,
 * drops and commands on to them. The quest log and the GM window are made on demand, while the
 * camera, item upgrade and player trade windows are not owned here but looked up at each use.
 * CloseBeforeGuiClear deletes many of the dialogs and leaves their pointers null, so methods that
 * use a dialog without testing it belong before that call.
 */
#include "dialogs/GameDialogs.h"

#include "dialogs/items_economy/ActionWindow.h"
#include "dialogs/items_economy/AllSpellsWindow.h"
#include "dialogs/items_economy/BrewingDialog.h"
#include "dialogs/items_economy/HouseBiddingDialog.h"
#include "dialogs/items_economy/ItemUpgradeWindow.h"
#include "dialogs/items_economy/MarketWindow.h"
#include "dialogs/items_economy/NobleCoinDialog.h"
#include "dialogs/items_economy/PremiumShopDialog.h"
#include "dialogs/items_economy/MoveItemsDialog.h"
#include "dialogs/items_economy/OutfitWindow.h"
#include "dialogs/items_economy/QuestDialog.h"
#include "dialogs/items_economy/RewardWindow.h"
#include "dialogs/items_economy/ShopTradeWindow.h"
#include "dialogs/items_economy/ShoplistWindow.h"
#include "dialogs/items_economy/SummonMonsterDialog.h"
#include "dialogs/items_economy/TradeAmountDialog.h"
#include "dialogs/items_economy/TutorialCompleteDialog.h"
#include "dialogs/items_economy/TradeWindow.h"
#include "dialogs/items_economy/TutorialDialog.h"
#include "dialogs/library_social/Book.h"
#include "dialogs/library_social/CameraWindow.h"
#include "dialogs/library_social/GMWindow.h"
#include "dialogs/library_social/GmBanWindow.h"
#include "dialogs/library_social/GuildWindow.h"
#include "dialogs/library_social/HouseWindow.h"
#include "dialogs/library_social/HumanCheckDialog.h"
#include "dialogs/library_social/IgnoreListDialog.h"
#include "dialogs/library_social/MinimapDialog.h"
#include "dialogs/library_social/NoGuildDialog.h"
#include "dialogs/library_social/OnlineListDialog.h"
#include "dialogs/library_social/OpenChannelDialog.h"
#include "dialogs/library_social/ReportDialog.h"
#include "dialogs/library_social/TalentsWindowPresenter.h"
#include "gamescreen/ChatSystem.h"
#include "gamescreen/ClickHandler.h"
#include "gui/GUIDialog.h"
#include "gui/KGUI.h"
#include "protocol/Protocol.h"

#include <ctime>

namespace {

// Closes the dialog's window and deletes it; an absent one is skipped.
template <typename Dialog> void CloseAndDelete(std::unique_ptr<Dialog>& dialog) {
    // Leaves the pointer null, so closing twice does nothing the second time and methods that test
    // the pointer treat the dialog as absent.
    if (!dialog)
        return;
    dialog->Close();
    dialog.reset();
}

// Without a protocol saveText stays an empty function. serverLine captures nothing and asks for
// the ChatSystem only when a line is to be shown.
Book::Requests BookRequests(Protocol* protocol) {
    Book::Requests requests;
    if (protocol)
        requests.saveText = [protocol](const Position& position, const std::string& text, int itemId) {
            return protocol->SendBookText(position, text, itemId);
        };
    requests.serverLine = [](const std::string& text) { ChatSystem::Instance()->AddServerLine(text); };
    return requests;
}

} // namespace

// Members are initialised in the order the class declares them, not the order written here, so
// nobleCoinDialog has to stay declared before premiumShopDialog, whose maker receives
// *nobleCoinDialog. Inside the initialisers and the body, parts means the parameter, which hides
// the member of that name. gmBanWindow is kept by address only and stays the caller's.
GameDialogs::GameDialogs(const GameDialogParts& parts, GmBanWindow& gmBanWindow)
    : book(std::make_unique<Book>(*parts.window, parts.map, BookRequests(parts.protocol))),
      actionWindow(std::make_unique<ActionWindow>(*parts.window, parts.hotkeys)),
      ignoreListDialog(std::make_unique<IgnoreListDialog>(*parts.window, parts.settings)),
      moveItemsDialog(std::make_unique<MoveItemsDialog>(*parts.window, parts.clock)),
      marketWindow(MakeMarketWindow(parts)),
      nobleCoinDialog(std::make_unique<NobleCoinDialog>(*parts.window, parts.premiumShop)),
      premiumShopDialog(MakePremiumShop(parts, *nobleCoinDialog)),
      minimapDialog(std::make_unique<MinimapDialog>(*parts.window, parts.minimap, parts.quests, parts.library)),
      tutorialCompleteDialog(std::make_unique<TutorialCompleteDialog>(*parts.window, parts.openWebPage)),
      tutorialDialog(std::make_unique<TutorialDialog>(*parts.window)),
      rewardWindow(std::make_unique<RewardWindow>(*parts.window)),
      gmBanWindow(&gmBanWindow),
      parts(parts) {
    // The callbacks below copy this pointer, so the protocol has to outlive the dialogs, and a
    // later change of parts.protocol would not reach them. Methods such as ToggleQuestLog read
    // parts.protocol when they are called. Without a protocol, the request functions guarded by
    // these tests stay empty.
    Protocol* protocol = parts.protocol;
    ShoplistWindow::Requests shopRequests;
    if (protocol) {
        shopRequests.select = [protocol](uint32_t itemId, int sell) { protocol->SendShopSelect(itemId, sell); };
        shopRequests.rowMarked = [protocol](uint32_t itemId) { protocol->SendShopListOpcode53(itemId); };
    }
    shopRequests.serverLine = [](const std::string& text) { ChatSystem::Instance()->AddServerLine(text); };
    shoplistWindow = std::make_unique<ShoplistWindow>(*parts.window, std::move(shopRequests));
    // This callback is set in either case and tests for the protocol itself, so the window
    // receives a callable function even without one.
    allSpellsWindow = std::make_unique<AllSpellsWindow>(*parts.window, parts.library, [protocol] {
        if (protocol)
            protocol->SendSpellLibraryRequest();
    });
    TradeAmountDialog::Requests tradeRequests;
    if (protocol)
        tradeRequests.trade = [protocol](int itemId, uint32_t amount, int buying) {
            protocol->SendNpcTrade(itemId, amount, buying);
        };
    tradeAmountDialog = std::make_unique<TradeAmountDialog>(*parts.window, std::move(tradeRequests));
    OpenChannelDialog::Requests channelRequests;
    if (protocol) {
        channelRequests.channelList = [protocol] { protocol->SendChannelListRequest(); };
        channelRequests.openChannel = [protocol](int kind, const std::string& name) {
            protocol->SendOpenChannel(kind, name);
        };
    }
    openChannelDialog = std::make_unique<OpenChannelDialog>(*parts.window, std::move(channelRequests));
    OnlineListDialog::Requests onlineListRequests;
    if (protocol) {
        onlineListRequests.onlineList = [protocol] { protocol->SendOnlineListRequest(); };
        onlineListRequests.talk = [protocol](const std::string& text) { protocol->SendTalk(text, ""); };
    }
    onlineListDialog = std::make_unique<OnlineListDialog>(*parts.window, std::move(onlineListRequests));
    NoGuildDialog::Requests guildRequests;
    if (protocol) {
        guildRequests.create = [protocol](const std::string& name) { protocol->SendGuildCreate(name); };
        guildRequests.join = [protocol](uint32_t guild) { protocol->SendGuildJoin(guild); };
    }
    // Goes through this and tests at the time of the call: guildWindow is created only after
    // noGuildDialog, and CloseBeforeGuiClear deletes it before noGuildDialog.
    guildRequests.closeGuildWindow = [this] {
        if (guildWindow)
            guildWindow->Close();
    };
    noGuildDialog = std::make_unique<NoGuildDialog>(*parts.window, std::move(guildRequests));
    guildWindow = std::make_unique<GuildWindow>(*parts.window, GuildWindowRequests());
    houseWindow = std::make_unique<HouseWindow>(*parts.window, HouseWindowRequests());
    ReportDialog::Requests reportRequests;
    if (protocol)
        reportRequests.report = [protocol](const std::string& text) { protocol->SendReport(text); };
    reportDialog = std::make_unique<ReportDialog>(*parts.window, std::move(reportRequests));
    HouseBiddingDialog::Requests biddingRequests;
    if (protocol)
        biddingRequests.bid = [protocol](uint32_t house, uint32_t bid) { protocol->SendHouseBid(house, bid); };
    // The dialog gets a function and not a fixed time, so it can ask for the current time in
    // seconds whenever it needs it.
    houseBiddingDialog = std::make_unique<HouseBiddingDialog>(
        *parts.window, std::move(biddingRequests), [] { return static_cast<int64_t>(std::time(nullptr)); });
    SummonMonsterDialog::Requests summonRequests;
    if (protocol)
        summonRequests.summon = [protocol](const std::string& monster) { protocol->SendSummonMonster(monster); };
    summonMonsterDialog = std::make_unique<SummonMonsterDialog>(*parts.window, std::move(summonRequests));
    BrewingDialog::Requests brewingRequests;
    if (protocol) {
        brewingRequests.brew = [protocol](int size, int recipe, int amount) {
            protocol->SendBrewPotion(size, recipe, amount);
        };
        brewingRequests.collect = [protocol] { protocol->SendBrewingCollect(); };
    }
    brewingRequests.serverLine = [](const std::string& text) { ChatSystem::Instance()->AddServerLine(text); };
    brewingDialog = std::make_unique<BrewingDialog>(*parts.window, std::move(brewingRequests), parts.timeMs);
    humanCheckDialog = std::make_unique<HumanCheckDialog>(
        *parts.window, [] { return static_cast<int64_t>(std::time(nullptr)); });
    minimapDialog->hooks = parts.minimapHooks;
    minimapDialog->openWebPage = parts.openWebPage;
    actionWindow->showServerLine = [](const std::string& text) { ChatSystem::Instance()->AddServerLine(text); };
    talentsPresenter = MakeTalentsPresenter();
    OutfitWindow::Requests outfitRequests;
    if (protocol)
        outfitRequests.setOutfit = [protocol](const Outfit& outfit) { protocol->SendSetOutfit(outfit); };
    outfitRequests.openWebPage = parts.openWebPage;
    outfitWindow = std::make_unique<OutfitWindow>(*parts.window, std::move(outfitRequests));
}

// The quest log is not among the dialogs that CloseBeforeGuiClear takes down, so it is closed
// here, before the remaining members are destroyed.
GameDialogs::~GameDialogs() {
    CloseAndDelete(questDialog);
    rewardWindow.reset();
}

// Afterwards OpenIgnoreList, OnBookClick and other methods that test their dialog do nothing or
// return false. ToggleWorldMap, DropOnMarket, UpdateActions and FindAction use theirs directly and
// may be called only before this.
void GameDialogs::CloseBeforeGuiClear() {
    if (parts.closeConfirmation)
        parts.closeConfirmation();
    // Its window goes; the drag it waits on ends with the screen.
    moveItemsDialog.reset();
    book.reset();
    CloseAndDelete(shoplistWindow);
    CloseAndDelete(tradeAmountDialog);
    CloseAndDelete(actionWindow);
    CloseAndDelete(ignoreListDialog);
    CloseAndDelete(openChannelDialog);
    CloseAndDelete(onlineListDialog);
    CloseAndDelete(houseWindow);
    CloseAndDelete(houseBiddingDialog);
    CloseAndDelete(summonMonsterDialog);
    CloseAndDelete(marketWindow);
    CloseAndDelete(allSpellsWindow);
    // The shop was made with a reference to nobleCoinDialog, so it goes first and is not left
    // referring to a deleted dialog.
    CloseAndDelete(premiumShopDialog);
    CloseAndDelete(nobleCoinDialog);
    CloseAndDelete(minimapDialog);
    CloseAndDelete(guildWindow);
    CloseAndDelete(noGuildDialog);
    CloseAndDelete(tutorialCompleteDialog);
    CloseAndDelete(brewingDialog);
    CloseAndDelete(reportDialog);
    CloseAndDelete(gmWindow);
    // The ban tool outlives the screen; only its window goes.
    gmBanWindow->Close();
    humanCheckDialog.reset();
    CloseAndDelete(tutorialDialog);
    CloseTalentsWindows();
    // Only the window is removed; the OutfitWindow object stays until this GameDialogs is
    // destroyed.
    outfitWindow->RemoveWindow();
    parkedShopTrade.reset();
}

// Once the list has been deleted, no name counts as ignored.
bool GameDialogs::IsIgnored(const std::string& name) const {
    return ignoreListDialog && ignoreListDialog->IsIgnored(name);
}

void GameDialogs::OpenIgnoreList() {
    if (ignoreListDialog)
        ignoreListDialog->OpenWindow();
}

void GameDialogs::OpenChannelWindow() {
    if (openChannelDialog)
        openChannelDialog->OpenWindow();
}

void GameDialogs::CloseBook() {
    if (book)
        book->Close();
}

// False when there is no book as well as when the book does not take the click.
bool GameDialogs::OnBookClick(int x, int y) {
    return book && book->OnClick(x, y);
}

void GameDialogs::DrawBook() {
    if (book)
        book->Draw();
}

void GameDialogs::ToggleQuestLog() {
    if (questDialog) {
        // Ownership moves to a local first, so questDialog is already null while Close runs, and
        // the dialog is deleted on return. The next call then builds a new one.
        std::unique_ptr<QuestDialog> open = std::move(questDialog);
        open->Close();
        return;
    }
    questDialog = std::make_unique<QuestDialog>(*parts.window, parts.quests, parts.library, parts.minimap);
    if (Protocol* protocol = parts.protocol)
        questDialog->requestQuestLog = [protocol] { protocol->SendQuestLogRequest(); };
    // Opens the map before centring it, so that the quest's place is the last centre set.
    questDialog->showOnWorldMap = [this](Position place) {
        minimapDialog->OpenWindow();
        minimapDialog->SetCenter(place);
    };
    // With the log open this call ends in the branch above, which deletes the dialog. Code that
    // invokes onClose must therefore not touch the dialog's members afterwards.
    questDialog->onClose = [this] { ToggleQuestLog(); };
    questDialog->mapHooks = parts.minimapHooks;
    // Comes last, so that the callbacks are in place for whatever opening the window sets off,
    // such as a request for the log.
    questDialog->OpenWindow();
}

// Hiding keeps the MinimapDialog object, so the next toggle reopens the same one instead of
// building another.
void GameDialogs::ToggleWorldMap() {
    if (minimapDialog->IsOpen())
        minimapDialog->Hide();
    else
        minimapDialog->OpenWindow();
}

void GameDialogs::OpenWorldMap() {
    minimapDialog->OpenWindow();
}

void GameDialogs::OpenReportDialog() {
    if (reportDialog)
        reportDialog->OpenWindow();
}

// The GM window is made when asked for and deleted by CloseGMWindow, so gmWindow is null until the
// first opening and after each closing.
void GameDialogs::OpenGMWindow() {
    GMWindow::Requests requests;
    if (Protocol* protocol = parts.protocol)
        requests.talk = [protocol](const std::string& text) { protocol->SendTalk(text, ""); };
    // Tested at the time of the call, because CloseBeforeGuiClear deletes the online list before
    // it closes the GM window.
    requests.openOnlineList = [this] {
        if (onlineListDialog)
            onlineListDialog->OpenWindow();
    };
    gmWindow = std::make_unique<GMWindow>(*parts.window, parts.map, std::move(requests));
    gmWindow->onClose = [this] { CloseGMWindow(); };
    gmWindow->OpenWindow();
}

void GameDialogs::CloseGMWindow() {
    if (!gmWindow)
        return;
    gmWindow->Close();
    gmWindow.reset();
}

// Looked up by id and type each time. No pointer to the camera window is kept here, so none can go
// stale when the gui removes it.
bool GameDialogs::IsCameraWindowOpen() const {
    return parts.gui->FindOpenWindow<CameraWindow>(CameraWindow::WindowId) != nullptr;
}

// Does nothing when the lookup finds a camera window, so repeated calls do not stack up copies. A
// new one is handed to the gui and found again by its id.
void GameDialogs::OpenCameraWindow(Options& options, CameraStore& camera, std::function<void()> relayout) {
    if (parts.gui->FindStayingWindow<CameraWindow>(CameraWindow::WindowId))
        return;
    auto* window = new CameraWindow(options, camera, std::move(relayout));
    parts.gui->AddControl(window, true);
    window->CenterOnScreen();
}

// Without a confirm hook the question is not shown and the action is dropped; it is not run
// unasked.
void GameDialogs::Confirm(const std::string& title, const std::string& text, std::function<void()> action) {
    if (parts.confirm)
        parts.confirm(title, text, std::move(action));
}

// A tick count past 2^31 arrives as a negative int, and the cast restores its unsigned value:
// -2147483648 becomes 2147483648.
void GameDialogs::SetMoveItemsKeyTime(int ticks) {
    if (moveItemsDialog)
        moveItemsDialog->NoteKeyPress(static_cast<uint32_t>(ticks));
}

bool GameDialogs::OpenMoveItems(int itemId, int count) {
    // Capturing this reference by reference binds the callbacks to the ClickHandler itself and not
    // to the local name, so they stay usable after this method returns, for as long as the handler
    // lives. The first one reads the pressed and released positions only when an amount is given,
    // so the drag must still be in place then; the second one ends it.
    ClickHandler& clicks = parts.clicks;
    MoveItemsDialog::DragActions actions{
        [&clicks](int amount) { clicks.MoveThing(clicks.GetPressedPosition(), clicks.GetReleasePosition(), amount); },
        [&clicks] { clicks.ResetDrag(); }};
    // False also when the dialog has been deleted, in which case the callbacks are dropped unused.
    return moveItemsDialog && moveItemsDialog->OpenWindow(itemId, count, std::move(actions));
}

// Ownership of the item passes to the market window, so the caller no longer has it whatever the
// window does with it.
void GameDialogs::DropOnMarket(std::unique_ptr<Thing> item) {
    marketWindow->OnItemDropped(std::move(item));
}

void GameDialogs::DropOnShoplist(uint32_t itemId) {
    if (shoplistWindow)
        shoplistWindow->OnItemDropped(itemId);
}

void GameDialogs::DropOnActionEditor(uint32_t itemId) {
    actionWindow->OnItemDropped(itemId);
}

// Applies one batch of records in a fixed order: empty the list if asked, add the records, then
// show the result. With clear false the records are added to those already there; with clear true
// and no records the list ends up empty. A window that is closed and is not to be opened still
// takes the records, but is not refreshed.
void GameDialogs::UpdateActions(bool clear, const std::vector<ActionRecord>& actions, bool open) {
    if (clear)
        actionWindow->ClearActions();
    for (const ActionRecord& action : actions)
        actionWindow->AddAction(action);
    if (open)
        actionWindow->OpenWindow();
    else if (actionWindow->IsOpen())
        actionWindow->RefreshList();
}

// The caller does not own the record and should not keep the pointer across UpdateActions, which
// can clear the list.
const ActionRecord* GameDialogs::FindAction(int id) const {
    return actionWindow->FindAction(id);
}

void GameDialogs::SetEditedActionSlot(int bar, int slot) {
    actionWindow->SetEditedSlot(bar, slot);
}

// With no upgrade window to take it, the item is deleted together with the parameter.
void GameDialogs::DropOnItemUpgrade(std::unique_ptr<Thing> item, Position from) {
    if (auto* upgrade = parts.gui->FindWindow<ItemUpgradeWindow>(ItemUpgradeWindow::WindowId))
        upgrade->PlaceItem(std::move(item), from);
}

// The trade window hangs on the protocol and can be absent, so it is fetched anew for each call
// and not stored. Null stands for no protocol as well as for no trade, and the methods below test
// for it.
TradeWindow* GameDialogs::PlayerTrade() const {
    return parts.protocol ? parts.protocol->tradeWindow : nullptr;
}

bool GameDialogs::IsPlayerTradeItemAt(int x, int y) {
    TradeWindow* trade = PlayerTrade();
    return trade && trade->HitTest(x, y);
}

// Answers -1 when there is no trade, because 0 would read as an index.
int GameDialogs::PlayerTradeOfferAt(int x, int y) {
    TradeWindow* trade = PlayerTrade();
    return trade ? trade->ItemIndexAt(x, y, true) : -1;
}

void GameDialogs::HoverPlayerTrade(int x, int y, bool dragging) {
    if (TradeWindow* trade = PlayerTrade())
        trade->SetDragHover(x, y, dragging);
}

void GameDialogs::RightPressPlayerTrade(int x, int y) {
    if (TradeWindow* trade = PlayerTrade())
        trade->OnRightClick(x, y);
}
