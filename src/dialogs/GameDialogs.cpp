#include "dialogs/GameDialogs.h"

#include "dialogs/items_economy/ActionWindow.h"
#include "dialogs/items_economy/AllSpellsWindow.h"
#include "dialogs/items_economy/BrewingDialog.h"
#include "dialogs/items_economy/HouseBiddingDialog.h"
#include "dialogs/items_economy/ItemEditDialog.h"
#include "dialogs/items_economy/ItemLibraryWindow.h"
#include "dialogs/items_economy/ItemUpgradeWindow.h"
#include "dialogs/items_economy/MarketWindow.h"
#include "dialogs/items_economy/MoveItemsDialog.h"
#include "dialogs/items_economy/NobleCoinDialog.h"
#include "dialogs/items_economy/OutfitWindow.h"
#include "dialogs/items_economy/PremiumShopDialog.h"
#include "dialogs/items_economy/QuestDialog.h"
#include "dialogs/items_economy/RewardWindow.h"
#include "dialogs/items_economy/ShoplistWindow.h"
#include "dialogs/items_economy/SummonMonsterDialog.h"
#include "dialogs/items_economy/TradeAmountDialog.h"
#include "dialogs/items_economy/TutorialCompleteDialog.h"
#include "dialogs/items_economy/TutorialDialog.h"
#include "dialogs/library_social/BestiaryWindow.h"
#include "dialogs/library_social/Book.h"
#include "dialogs/library_social/CameraWindow.h"
#include "dialogs/library_social/ConfirmDialog.h"
#include "dialogs/library_social/GMWindow.h"
#include "dialogs/library_social/GuildWindow.h"
#include "dialogs/library_social/HouseWindow.h"
#include "dialogs/library_social/IgnoreListDialog.h"
#include "dialogs/library_social/MinimapDialog.h"
#include "dialogs/library_social/NoGuildDialog.h"
#include "dialogs/library_social/OnlineListDialog.h"
#include "dialogs/library_social/OpenChannelDialog.h"
#include "dialogs/library_social/PetShopDialog.h"
#include "dialogs/library_social/ReportDialog.h"
#include "dialogs/library_social/SubclassWindow.h"
#include "dialogs/library_social/TalentsLibraryWindow.h"
#include "dialogs/library_social/TalentsWindowPresenter.h"
#include "engine/KWindow.h"
#include "gamescreen/ChatSystem.h"
#include "gui/GUIDialog.h"
#include "gui/KGUI.h"
#include "protocol/Protocol.h"

namespace {

// The chat's message kind of a server line.
constexpr int ServerLineType = 6;

// The open window of that id is removed at once; else the one made is added on top and centred.
void Toggle(KGUI& gui, int id, const std::function<GUIDialog*()>& make) {
    if (GUIControl* open = gui.FindControl(id)) {
        gui.RemoveControl(open, true);
        return;
    }
    GUIDialog* window = make();
    gui.AddControl(window, true);
    window->CenterOnScreen();
}

// Closes the dialog's window and deletes it; an absent one is skipped.
template <typename Dialog> void CloseAndDelete(std::unique_ptr<Dialog>& dialog) {
    if (!dialog)
        return;
    dialog->Close();
    dialog.reset();
}

} // namespace

GameDialogs::GameDialogs(const GameDialogParts& parts)
    : book(std::make_unique<Book>(parts.window, &parts.map)),
      actionWindow(std::make_unique<ActionWindow>(*parts.window, parts.hotkeys)),
      ignoreListDialog(std::make_unique<IgnoreListDialog>(*parts.window, parts.settings)),
      houseWindow(std::make_unique<HouseWindow>()),
      houseBiddingDialog(std::make_unique<HouseBiddingDialog>()),
      summonMonsterDialog(std::make_unique<SummonMonsterDialog>()),
      moveItemsDialog(std::make_unique<MoveItemsDialog>(
          *parts.window, [] { return static_cast<uint32_t>(KWindow::GetTicks()); })),
      marketWindow(std::make_unique<MarketWindow>()),
      allSpellsWindow(std::make_unique<AllSpellsWindow>(*parts.gui, parts.library)),
      minimapDialog(std::make_unique<MinimapDialog>(*parts.window, parts.minimap, parts.quests, parts.library)),
      guildWindow(std::make_unique<GuildWindow>()),
      tutorialCompleteDialog(std::make_unique<TutorialCompleteDialog>()),
      brewingDialog(std::make_unique<BrewingDialog>()), tutorialDialog(std::make_unique<TutorialDialog>()),
      rewardWindow(std::make_unique<RewardWindow>(*parts.window)),
      nobleCoinDialog(std::make_unique<NobleCoinDialog>(parts.window, parts.premiumShop)),
      outfitWindow(std::make_unique<OutfitWindow>()), parts(parts) {
    Protocol* protocol = parts.protocol;
    ShoplistWindow::Requests shopRequests;
    if (protocol) {
        shopRequests.select = [protocol](uint32_t itemId, int sell) { protocol->SendShopSelect(itemId, sell); };
        shopRequests.rowMarked = [protocol](uint32_t itemId) { protocol->SendShopListOpcode53(itemId); };
    }
    shopRequests.serverLine = [](const std::string& text) {
        if (ChatSystem* chat = ChatSystem::Instance())
            chat->AddMessage({"Server", ChatSystem::MainChannel, ServerLineType, text});
    };
    shoplistWindow = std::make_unique<ShoplistWindow>(*parts.window, std::move(shopRequests));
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
    guildRequests.closeGuildWindow = [this] {
        if (guildWindow)
            guildWindow->Close();
    };
    noGuildDialog = std::make_unique<NoGuildDialog>(*parts.window, std::move(guildRequests));
    premiumShopDialog = std::make_unique<PremiumShopDialog>(*parts.gui, parts.premiumShop, *nobleCoinDialog);
    if (protocol)
        allSpellsWindow->requestSpells = [protocol] { protocol->SendSpellLibraryRequest(); };
    talentsWindowPresenter =
        std::make_unique<TalentsWindowPresenter>(parts.gui, parts.protocol, parts.player, parts.library);
    minimapDialog->hooks = parts.minimapHooks;
    actionWindow->showServerLine = [](const std::string& text) {
        if (ChatSystem* chat = ChatSystem::Instance())
            chat->AddMessage({"Server", ChatSystem::MainChannel, ServerLineType, text});
    };
}

GameDialogs::~GameDialogs() {
    CloseAndDelete(questDialog);
    CloseAndDelete(nobleCoinDialog);
    rewardWindow.reset();
    CloseAndDelete(premiumShopDialog);
    talentsWindowPresenter.reset();
}

void GameDialogs::CloseBeforeGuiClear() {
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
    CloseAndDelete(minimapDialog);
    CloseAndDelete(guildWindow);
    CloseAndDelete(noGuildDialog);
    CloseAndDelete(tutorialCompleteDialog);
    CloseAndDelete(brewingDialog);
    CloseAndDelete(reportDialog);
    CloseAndDelete(gmWindow);
    CloseAndDelete(tutorialDialog);
}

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

void GameDialogs::CloseConfirmation() {
    if (ConfirmDialog* confirm = ConfirmDialog::Instance())
        confirm->Close();
}

void GameDialogs::CloseBook() {
    if (book)
        book->Close();
}

bool GameDialogs::OnBookClick(int x, int y) {
    return book->OnClick(x, y);
}

void GameDialogs::ToggleBestiary() {
    Toggle(*parts.gui, BestiaryWindow::WindowId, [this] { return new BestiaryWindow(parts.library, parts.premiumShop); });
}

bool GameDialogs::ShowItemTradeInfo(const std::string& text) {
    ItemLibraryWindow* library = FindItemLibraryWindow();
    if (library)
        library->TradeInfoText(text);
    return library != nullptr;
}

void GameDialogs::ToggleItemLibrary() {
    Toggle(*parts.gui, ItemLibraryWindow::WindowId, [this] { return new ItemLibraryWindow(parts.player); });
}

void GameDialogs::ToggleTalents() {
    talentsWindowPresenter->Toggle();
}

void GameDialogs::ToggleQuestLog() {
    if (questDialog) {
        std::unique_ptr<QuestDialog> open = std::move(questDialog);
        open->Close();
        return;
    }
    questDialog = std::make_unique<QuestDialog>(*parts.window, parts.quests, parts.library, parts.minimap);
    if (Protocol* protocol = parts.protocol)
        questDialog->requestQuestLog = [protocol] { protocol->SendQuestLogRequest(); };
    questDialog->showOnWorldMap = [this](Position place) {
        minimapDialog->OpenWindow();
        minimapDialog->SetCenter(place);
    };
    questDialog->onClose = [this] { ToggleQuestLog(); };
    questDialog->mapHooks = parts.minimapHooks;
    questDialog->OpenWindow();
}

void GameDialogs::ToggleWorldMap() {
    if (minimapDialog->IsOpen())
        minimapDialog->Hide();
    else
        minimapDialog->OpenWindow();
}

void GameDialogs::OpenWorldMap() {
    minimapDialog->OpenWindow();
}

void GameDialogs::TogglePetShop() {
    Toggle(*parts.gui, PetShopDialog::WindowId, [this] { return new PetShopDialog(parts.library); });
}

void GameDialogs::ToggleSubclassWindow() {
    Toggle(*parts.gui, SubclassWindow::WindowId, [this] { return new SubclassWindow(parts.library, parts.player); });
}

void GameDialogs::ToggleTalentsLibrary() {
    Toggle(*parts.gui, TalentsLibraryWindow::WindowId, [this] { return new TalentsLibraryWindow(parts.library); });
}

void GameDialogs::OpenSpellLibrary() {
    allSpellsWindow->OpenWindow();
}

void GameDialogs::OpenPremiumShop() {
    premiumShopDialog->OpenWindow();
}

ItemLibraryWindow* GameDialogs::FindItemLibraryWindow() {
    return dynamic_cast<ItemLibraryWindow*>(parts.gui->FindControl(ItemLibraryWindow::WindowId));
}

void GameDialogs::ShowInItemLibrary(int itemId) {
    if (!FindItemLibraryWindow())
        ToggleItemLibrary();
    if (ItemLibraryWindow* library = FindItemLibraryWindow())
        library->ShowItem(itemId);
}

void GameDialogs::OpenReportDialog() {
    if (reportDialog && parts.gui->FindControl(ReportDialog::WindowId))
        return;
    reportDialog = std::make_unique<ReportDialog>();
    reportDialog->OpenWindow();
}

void GameDialogs::CloseReportDialog() {
    if (!reportDialog)
        return;
    reportDialog->Close();
    reportDialog.reset();
}

void GameDialogs::OpenItemEditDialog(Position position, const std::string& label, int labelNumber,
                                     const std::string& third) {
    if (GUIControl* open = parts.gui->FindControl(ItemEditDialog::WindowId))
        parts.gui->RemoveControl(open, true);
    auto* dialog = new ItemEditDialog(position, label, labelNumber, third);
    parts.gui->AddControl(dialog, true);
    dialog->CenterOnScreen();
}

void GameDialogs::OpenGMWindow() {
    GMWindow::Requests requests;
    if (Protocol* protocol = parts.protocol)
        requests.talk = [protocol](const std::string& text) { protocol->SendTalk(text, ""); };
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

bool GameDialogs::IsCameraWindowOpen() const {
    return parts.gui->FindControl(CameraWindow::WindowId) != nullptr;
}

void GameDialogs::OpenCameraWindow(Options& options, CameraStore& camera) {
    auto* window = new CameraWindow(options, camera);
    parts.gui->AddControl(window, true);
    window->CenterOnScreen();
}

void GameDialogs::Confirm(const std::string& title, const std::string& text, std::function<void()> action) {
    if (ConfirmDialog* confirm = ConfirmDialog::Instance())
        confirm->OpenWindow(title, text, std::move(action));
}

void GameDialogs::SetMoveItemsKeyTime(int ticks) {
    if (moveItemsDialog)
        moveItemsDialog->NoteKeyPress(static_cast<uint32_t>(ticks));
}

bool GameDialogs::OpenMoveItems(int itemId, int count, std::function<void(int amount)> move,
                                std::function<void()> endDrag) {
    return moveItemsDialog && moveItemsDialog->OpenWindow(itemId, count, {std::move(move), std::move(endDrag)});
}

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

const ActionRecord* GameDialogs::FindAction(int id) const {
    return actionWindow->FindAction(id);
}

void GameDialogs::SetEditedActionSlot(int bar, int slot) {
    actionWindow->SetEditedSlot(bar, slot);
}

void GameDialogs::DropOnItemUpgrade(KGUI& gui, std::unique_ptr<Thing> item, Position from) {
    if (auto* upgrade = dynamic_cast<ItemUpgradeWindow*>(gui.FindControl(ItemUpgradeWindow::WindowId)))
        upgrade->PlaceItem(std::move(item), from);
}
