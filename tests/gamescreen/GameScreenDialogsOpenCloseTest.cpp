// Every dialog a player can open in the game closes each way it offers and opens again after,
// whether the next opening comes a frame later or in the same frame; every window a server message
// opens is shown when the message comes again right after the window closed, in the same frame.
#include "EnteredGameScreen.h"
#include "GameDialogsOf.h"
#include "dialogs/items_economy/ActionWindow.h"
#include "dialogs/items_economy/BrewingDialog.h"
#include "dialogs/items_economy/DungeonWindow.h"
#include "dialogs/items_economy/HouseBiddingDialog.h"
#include "dialogs/items_economy/ItemUpgradeResultWindow.h"
#include "dialogs/items_economy/ItemUpgradeWindow.h"
#include "dialogs/items_economy/AllSpellsWindow.h"
#include "dialogs/items_economy/ItemEditDialog.h"
#include "dialogs/items_economy/ItemLibraryWindow.h"
#include "dialogs/items_economy/MoveItemsDialog.h"
#include "dialogs/items_economy/OutfitWindow.h"
#include "dialogs/items_economy/MarketWindow.h"
#include "dialogs/items_economy/MoveItemsDialog.h"
#include "dialogs/items_economy/NobleCoinDialog.h"
#include "dialogs/items_economy/PremiumShopDialog.h"
#include "dialogs/items_economy/QuestDialog.h"
#include "dialogs/items_economy/ShopTradeWindow.h"
#include "dialogs/items_economy/ShoplistWindow.h"
#include "dialogs/items_economy/SummonMonsterDialog.h"
#include "dialogs/items_economy/TradeAmountDialog.h"
#include "dialogs/items_economy/TradeWindow.h"
#include "dialogs/library_social/BestiaryWindow.h"
#include "dialogs/library_social/BestiaryWindowHeader.h"
#include "dialogs/items_economy/TutorialCompleteDialog.h"
#include "dialogs/items_economy/TutorialDialog.h"
#include "dialogs/library_social/CameraWindow.h"
#include "dialogs/library_social/ConfirmDialog.h"
#include "dialogs/library_social/GmBanWindow.h"
#include "dialogs/library_social/GuildWindow.h"
#include "dialogs/library_social/HouseWindow.h"
#include "dialogs/library_social/GMWindow.h"
#include "dialogs/library_social/IgnoreListDialog.h"
#include "dialogs/library_social/MinimapDialog.h"
#include "dialogs/library_social/NoGuildDialog.h"
#include "dialogs/library_social/OnlineListDialog.h"
#include "dialogs/library_social/OpenChannelDialog.h"
#include "dialogs/library_social/PetEditDialog.h"
#include "dialogs/library_social/PetShopDialog.h"
#include "dialogs/library_social/ReportDialog.h"
#include "dialogs/library_social/SubclassWindow.h"
#include "dialogs/library_social/TalentsLibraryWindow.h"
#include "dialogs/library_social/TalentsWindowPresenter.h"
#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/KGUI.h"
#include "panels/ActionsHost.h"
#include "stores/LibraryStore.h"
#include "settings/KeybindAction.h"
#include "settings/KeybindTable.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Checks that game windows open, close and open again correctly, first when the test itself opens
// them and then when server messages do. Tables pair a way to open a window with ways to close it,
// and a loop takes each entry through the same steps. The helpers build the callbacks those tables
// hold, and Shown gives the verdict by counting visible windows: 1 after opening, 0 after closing.
// One game screen serves a whole test, so an entry has to leave its window closed for the next
// one. A further test guards the button ids that the press helpers rely on, since those name a
// button by id alone.
class GameScreenDialogsOpenCloseTest : public ConnectedGameScreen {
protected:
    // Windows of that id in the tree and shown.
    int Shown(int id) {
        // Only direct children of the root are looked at, so a control inside a window that has
        // the same id is not counted. The result is a count and not a yes or no, because a window
        // opened twice by mistake must read 2 and fail a check for 1.
        return static_cast<int>(std::count_if(gui->root->children.begin(), gui->root->children.end(),
                                              [id](const GUIControl* window) {
                                                  // A window may be closed by hiding it or by taking
                                                  // it out of the tree; both read as 0 here.
                                                  return window->id == id && !window->HasFlag(GUIControlFlag::Hidden);
                                              }));
    }

    // Clicks the button of that label in the window of that id.
    void ClickLabel(int windowId, const std::string& label) {
        // The assertions in this helper end the helper and not the test that called it. The
        // failure is recorded, and the caller goes on to its own check of whether the window
        // closed.
        GUIControl* window = gui->FindControl(windowId);
        ASSERT_NE(window, nullptr);
        // Only the window's direct children are searched, and the first button with exactly this
        // label is clicked. A button nested in a panel of the window is not found and ends in the
        // failure below.
        for (GUIControl* child : window->children)
            if (auto* button = dynamic_cast<GUIButton*>(child); button && button->label == label) {
                // Returning straight after the click matters: the click may change the window's
                // children, so the loop must not step on through them.
                client.Click(*button);
                return;
            }
        FAIL() << "no button " << label;
    }

    // The bestiary's way out is the back button in its header, which is reached through the
    // window's own type and not by label or id.
    void ClickBestiaryBack() {
        // The cast gives null both when no such window exists and when the control found is of
        // another type, so the one assertion below covers both.
        auto* window = dynamic_cast<BestiaryWindow*>(gui->FindWindow(BestiaryWindow::WindowId));
        ASSERT_NE(window, nullptr);
        client.Click(*window->GetHeader()->GetBackButton());
    }

    // The window key of that name.
    std::function<void()> Key(const char* name) {
        // The action is looked up when the callback runs, not when the table is built. The name is
        // kept as a bare pointer, so it has to outlive the callback, as a string literal does.
        return [this, name] { screen->OnHotkeyAction(BoundAction("Windows", name)); };
    }
    std::function<void()> Press(int id) {
        // A press that does not succeed is recorded with its id but does not stop the test, so the
        // count that follows still reports what became of the window.
        return [this, id] { EXPECT_TRUE(client.Click(id)) << id; };
    }
    std::function<void()> Label(int windowId, const char* label) {
        // For buttons the tables name by their text. As with the name in Key, the label is kept as
        // a pointer and should be a literal.
        return [this, windowId, label] { ClickLabel(windowId, label); };
    }
};

// One way to close a dialog. The name appears only in failure messages; the callback runs three
// times for each pass through the loop.
struct CloseWay {
    const char* name;
    std::function<void()> close;
};

// One dialog with its ways to close. Two entries may share a window id, as the two premium shop
// entries do, so a window left open by one would spoil the counts of the other.
struct DialogCase {
    const char* name;
    int windowId;
    // Called three times for each way to close, so it must work repeatedly: it may not use up
    // anything it captured.
    std::function<void()> open;
    // Each way gets a full pass of its own. An entry with an empty list would be skipped without a
    // failure.
    std::vector<CloseWay> ways;
};

// The entries run in table order on the same game screen. The entries that go through guildWindow
// therefore come after the one that has called ShowGuild, and those that go through marketWindow
// after the one that has called ShowMarketItems. Keep this in mind when moving or removing an
// entry.
TEST_F(GameScreenDialogsOpenCloseTest, EveryDialogClosesEachWayAndOpensAgain) {
    GameDialogs& dialogs = DialogsOf(*screen);
    // The talents window shows once the talent library is there.
    screen->libraryStore->SetTalents({TalentTree{{TalentTier{}}, 5, 1}});
    // The inner callback copies the command, because the parameter is gone by the time the table's
    // callback runs.
    auto command = [this](ActionsCommand which) { return [this, which] { screen->RunWindowCommand(which); }; };
    // The table's callback captures this by reference, which holds because both live until the end
    // of the test.
    GuildData guild;
    guild.name = "Ferrymen";
    // Where a key or menu command both opens and closes, the same callback stands in both places.
    // A pass then calls it six times: calls 1, 3 and 5 must show the window and calls 2, 4 and 6
    // must take it away. One call that does nothing puts all later ones out of step.
    const std::vector<DialogCase> cases = {
        {"item library", ItemLibraryWindow::WindowId, Key("Item Library"),
         {{"Close", Label(ItemLibraryWindow::WindowId, "Close")}, {"its key", Key("Item Library")}}},
        {"item edit", ItemEditDialog::WindowId, [&] { dialogs.OpenItemEditDialog({0xFFFF, 0, 3}, "herbs", 0, ""); },
         {{"Close", Label(ItemEditDialog::WindowId, "Close")}, {"Save", Press(ItemEditDialog::SaveId)}}},
        {"spell library", AllSpellsWindow::WindowId, [&] { dialogs.OpenSpellLibrary(); },
         {{"Close", Press(AllSpellsWindow::CloseId)}}},
        {"world map", MinimapDialog::WindowId, Key("World Map"),
         {{"Close", Press(MinimapDialog::CloseId)}, {"its key", Key("World Map")}}},
        {"quest log", QuestDialog::WindowId, Key("Quest Log"),
         {{"Close", Press(QuestDialog::CloseId)}, {"its key", Key("Quest Log")}}},
        {"ignore list", IgnoreListDialog::WindowId, [&] { screen->OpenIgnoreList(); },
         {{"Close", Press(IgnoreListDialog::CloseId)}}},
        {"open channel", OpenChannelDialog::WindowId, [&] { screen->OpenChannelWindow(); },
         {{"Cancel", Press(OpenChannelDialog::CancelId)}}},
        {"GM window", GMWindow::WindowId, [&] { dialogs.OpenGMWindow(); },
         {{"Close", Press(GMWindow::CloseButtonId)}}},
        {"online list", OnlineListDialog::WindowId, [&] { dialogs.onlineListDialog->OpenWindow(); },
         {{"Close", Press(OnlineListDialog::CloseId)}}},
        {"no guild", NoGuildDialog::WindowId, [&] { dialogs.ShowGuildList({}); },
         {{"Close", Press(NoGuildDialog::CloseId)}}},
        {"guild", GuildWindow::WindowId, [&] { dialogs.ShowGuild(guild); }, {{"Close", Press(GuildWindow::CloseId)}}},
        {"edit ranks", GuildWindow::EditRanksWindowId, [&] { dialogs.guildWindow->OpenEditRanks(); },
         {{"Close", Press(GuildWindow::EditRanksCloseId)}}},
        {"create new war", GuildWindow::CreateWarWindowId, [&] { dialogs.guildWindow->OpenCreateWar(); },
         {{"Cancel", Press(GuildWindow::CreateWarCancelId)}, {"Create", Press(GuildWindow::CreateWarConfirmId)}}},
        {"house management", HouseWindow::WindowId, [&] { dialogs.ShowHouseManagement(HouseManagement{}); },
         {{"Cancel", Press(HouseWindow::CancelId)}, {"Save & Close", Press(HouseWindow::SaveId)}}},
        {"select action", ActionWindow::WindowId, [&] { dialogs.UpdateActions(false, {}, true); },
         {{"Cancel", Press(ActionWindow::CancelId)}}},
        {"move items", MoveItemsDialog::WindowId, [&] { dialogs.OpenMoveItems(Coins, 5); },
         {{"Cancel", Press(MoveItemsDialog::CancelId)}, {"Move", Press(MoveItemsDialog::MoveId)}}},
        {"report", ReportDialog::WindowId, Key("Send Report"),
         {{"Cancel", Press(ReportDialog::CancelId)}, {"Report", Press(ReportDialog::ReportId)}}},
        {"camera", CameraWindow::WindowId, [&] { dialogs.OpenCameraWindow(*screen->options, *screen->cameraStore, [] {}); },
         {{"Close", Press(CameraWindow::CloseId)}}},
        {"ban window", GmBanWindow::WindowId, [&] { dialogs.OpenBanWindow(); }, {{"Close", Press(GmBanWindow::CloseId)}}},
        {"enchanting", ItemUpgradeWindow::WindowId, [&] { dialogs.SetItemUpgradeData({}); },
         {{"Cancel", Press(ItemUpgradeWindow::CancelId)}}},
        {"enchanted item", ItemUpgradeResultWindow::WindowId,
         [&] { dialogs.ShowItemUpgradeResult({Coins, {}}, {Coins, {}}); },
         {{"Keep", Press(ItemUpgradeResultWindow::KeepId)}, {"Upgrade", Press(ItemUpgradeResultWindow::UpgradeId)}}},
        {"brewing", BrewingDialog::WindowId, [&] { dialogs.OpenBrewing({}); }, {{"Close", Press(BrewingDialog::CloseId)}}},
        {"dungeon entry", DungeonWindow::WindowId, [&] { dialogs.OpenDungeonWindow({}); },
         {{"Close", Press(DungeonWindow::CloseId)}}},
        {"house bidding", HouseBiddingDialog::WindowId, [&] { dialogs.ShowHouseBidding(true, {}); },
         {{"Close", Press(HouseBiddingDialog::CloseId)}, {"Bid", Press(HouseBiddingDialog::BidId)}}},
        {"summon monster", SummonMonsterDialog::WindowId, [&] { dialogs.OpenSummonList({{"Rat", 20}}); },
         {{"Cancel", Press(SummonMonsterDialog::CancelId)}, {"Summon", Press(SummonMonsterDialog::SummonId)}}},
        {"confirmation", ConfirmDialog::WindowId, [&] { dialogs.Confirm("Sure?", "Really?", [] {}); },
         {{"Cancel", Label(ConfirmDialog::WindowId, "Cancel")}, {"OK", Label(ConfirmDialog::WindowId, "OK")}}},
        {"bestiary", BestiaryWindow::WindowId, Key("Bestiary"),
         {{"Close", [&] { ClickBestiaryBack(); }}, {"its key", Key("Bestiary")}}},
        {"pet library", PetShopDialog::WindowId, [&] { screen->RunWindowCommand(ActionsCommand::Pets); },
         {{"Close", Label(PetShopDialog::WindowId, "Close")},
          {"Actions", [&] { screen->RunWindowCommand(ActionsCommand::Pets); }}}},
        {"pet edit", PetEditDialog::WindowId, [&] { dialogs.OpenPetEdit("Fang"); },
         {{"Close", Label(PetEditDialog::WindowId, "Close")}, {"Save", Press(PetEditDialog::SaveId)}}},
        {"character builder", OutfitWindow::WindowId, [&] { dialogs.ShowOutfitChoices({}); },
         {{"Close", Press(OutfitWindow::CloseId)}, {"Save", Press(OutfitWindow::SaveId)}}},
        {"tutorial page", TutorialDialog::WindowId, [&] { dialogs.ShowTutorialPage(9783); },
         {{"Okay", Press(TutorialDialog::ButtonId)}}},
        {"tutorial complete", TutorialCompleteDialog::WindowId, [&] { dialogs.OpenTutorialComplete(); },
         {{"Close", Press(TutorialCompleteDialog::CloseId)}}},
        {"talents", TalentsWindowPresenter::WindowId, Key("Talents"),
         {{"Close", Label(TalentsWindowPresenter::WindowId, "Close")}, {"its key", Key("Talents")}}},
        {"talent library", TalentsLibraryWindow::WindowId, command(ActionsCommand::TalentsLibrary),
         {{"Close", Label(TalentsLibraryWindow::WindowId, "Close")},
          {"its menu entry", command(ActionsCommand::TalentsLibrary)}}},
        {"subclass library", SubclassDialog::WindowId, command(ActionsCommand::Subclasses),
         {{"Close", Label(SubclassDialog::WindowId, "Close")}, {"its menu entry", command(ActionsCommand::Subclasses)}}},
        {"market", MarketWindow::WindowId, [&] {
             // A fresh page for each opening, so nothing a former call did to it can carry over.
             MarketItemsPage page;
             page.newPage = true;
             dialogs.ShowMarketItems(page);
         },
         {{"Close", Press(MarketWindow::CloseId)}}},
        {"create sell offer", MarketWindow::SellWindowId, [&] {
             // The thing is created inside the callback because its ownership is handed on with
             // each call. With two ways to close and three openings for each, this runs six times;
             // a thing captured once would be null from the second opening on.
             auto coins = std::make_unique<Thing>();
             coins->SetId(Coins);
             dialogs.marketWindow->OpenCreateSellOffer(std::move(coins));
         },
         {{"Cancel", Press(MarketWindow::SellCancelId)}, {"Create Offer", Press(MarketWindow::SellCreateId)}}},
        {"create buy offer", MarketWindow::BuyWindowId, [&] { dialogs.marketWindow->OpenCreateBuyOffer(); },
         {{"Cancel", Press(MarketWindow::BuyCancelId)}, {"Create Offer", Press(MarketWindow::BuyCreateId)}}},
        {"market history", MarketWindow::HistoryWindowId, [&] { dialogs.marketWindow->OpenHistory(); },
         {{"Close", Press(MarketWindow::HistoryCloseId)}}},
        {"premium shop", PremiumShopDialog::WindowId, [&] { screen->RunWindowCommand(ActionsCommand::PremiumCardShop); },
         {{"Close", Press(PremiumShopDialog::CloseId)}}},
        {"premium shop, noble store", PremiumShopDialog::WindowId,
         [&] { screen->RunWindowCommand(ActionsCommand::GoldShop); }, {{"Close", Press(PremiumShopDialog::CloseId)}}},
        {"buy noble coins", NobleCoinDialog::WindowId, [&] { dialogs.nobleCoinDialog->OpenWindow(); },
         {{"Cancel", Press(NobleCoinDialog::CancelId)}, {"Buy", Press(NobleCoinDialog::BuyId)}}},
    };
    // The passes follow one another without a reset. Each must begin with its window closed, which
    // the last check of the pass before has confirmed.
    for (const DialogCase& c : cases) {
        for (const CloseWay& way : c.ways) {
            // Without this a failure would show only the line in the loop, which is the same for
            // each dialog.
            SCOPED_TRACE(std::string(c.name) + ", closed by " + way.name);
            c.open();
            client.RunOneFrame();
            // Fatal, because the remaining steps mean nothing for a window that never opened; the
            // entries after it are then not run either. The later checks are not fatal, so one
            // pass can report several failures.
            ASSERT_EQ(Shown(c.windowId), 1) << "opens";
            way.close();
            client.RunOneFrame();
            EXPECT_EQ(Shown(c.windowId), 0) << "closes";
            // The first reopening comes after a frame has run with the window closed, so any work
            // the close left for that frame is already done.
            c.open();
            client.RunOneFrame();
            EXPECT_EQ(Shown(c.windowId), 1) << "opens again";
            // Here the loop runs no frame between closing and opening. A close that is carried out
            // late could take the new window with it, which reads 0, or leave the old one beside
            // it, which reads 2; the check for exactly 1 catches both.
            way.close();
            c.open();
            client.RunOneFrame();
            EXPECT_EQ(Shown(c.windowId), 1) << "closed and opened in one frame, it is there once";
            // Closing once more shows that the reopened window still answers to its controls, and
            // leaves the screen ready for the next pass.
            way.close();
            client.RunOneFrame();
            EXPECT_EQ(Shown(c.windowId), 0) << "and closes again";
        }
    }
}

// Controls of that id in the subtree.
int CountWithId(const GUIControl& control, int id) {
    // Starts with the control itself and adds the counts of its children's subtrees. Unlike Shown
    // it goes to any depth and includes hidden controls, since a lookup by id could land on those
    // as well.
    int count = control.id == id ? 1 : 0;
    for (const GUIControl* child : control.children)
        count += CountWithId(*child, id);
    return count;
}

// An id used in two windows does harm only while both are in the tree, so three windows are opened
// together before anything is counted.
TEST_F(GameScreenDialogsOpenCloseTest, TheOnlineListsButtonsShareNoIdWithAnotherWindowsControls) {
    GameDialogs& dialogs = DialogsOf(*screen);
    dialogs.onlineListDialog->OpenWindow();
    dialogs.OpenBrewing({});
    screen->RunWindowCommand(ActionsCommand::PremiumCardShop);
    client.RunOneFrame();
    // These come first because a window that failed to open would add no controls, and the ids
    // would then look unique for the wrong reason.
    ASSERT_EQ(Shown(OnlineListDialog::WindowId), 1);
    ASSERT_EQ(Shown(BrewingDialog::WindowId), 1);
    ASSERT_EQ(Shown(PremiumShopDialog::WindowId), 1);
    for (int id :
         {OnlineListDialog::TeleportNextId, OnlineListDialog::RefreshId, OnlineListDialog::CloseId}) {
        // Counted from the root, so the 1 has to be the online list's own button; a 2 means that
        // another control in the tree has the same id.
        EXPECT_EQ(CountWithId(*gui->root, id), 1) << id;
        // A count of 1 does not say where the control is. Comparing the search of the whole tree
        // with the search inside the online list shows that the one found belongs to that window.
        EXPECT_EQ(gui->FindControl(id), gui->FindIn(OnlineListDialog::WindowId, id)) << id;
    }
}

// A window a server message opens, and what closes it: a server message, or a press.
struct ServerWindow {
    const char* name;
    int windowId;
    // The name of the server message, given to Receive. It is sent four times for each entry, so
    // receiving it again must be harmless.
    const char* opening;
    // Null when no message closes the window; the loop then uses the press instead.
    const char* closing;
    // Needed whenever the closing message is null, since calling an empty function throws. It is
    // not used when there is a closing message.
    std::function<void()> press = nullptr;
};

TEST_F(GameScreenDialogsOpenCloseTest, AWindowTheServerOpensAgainBeforeTheNextFrameIsShown) {
    // The same window may appear several times, once for each way it closes. The closing message
    // need not be the window's own: the trade amount window is also expected to go when ShopClose
    // arrives.
    const std::vector<ServerWindow> cases = {
        {"player trade", TradeWindow::WindowId, "PlayerTradeOpen", "PlayerTradeClose"},
        {"shop list", ShoplistWindow::WindowId, "ShopList", "ShopClose"},
        {"shop list, closed", ShoplistWindow::WindowId, "ShopList", nullptr, Press(ShoplistWindow::CloseId)},
        {"trade amount, traded", TradeAmountDialog::WindowId, "TradeAmount", nullptr,
         Press(TradeAmountDialog::TradeId)},
        {"trade amount, cancelled", TradeAmountDialog::WindowId, "TradeAmount", nullptr,
         Press(TradeAmountDialog::CancelId)},
        {"trade amount, shop closed", TradeAmountDialog::WindowId, "TradeAmount", "ShopClose"},
        {"shop trade", ShopTradeWindow::WindowId, "ShopTrade", "ShopTradeClose"},
        {"shop trade, cancelled", ShopTradeWindow::WindowId, "ShopTrade", nullptr,
         Label(ShopTradeWindow::WindowId, "Cancel")},
        {"enchanting", ItemUpgradeWindow::WindowId, "ItemUpgrade", "ItemUpgradeClosed"},
        {"enchanting, cancelled", ItemUpgradeWindow::WindowId, "ItemUpgrade", nullptr,
         Press(ItemUpgradeWindow::CancelId)},
        {"dungeon entry", DungeonWindow::WindowId, "DungeonEntry", "DungeonClosed"},
        {"dungeon entry, closed", DungeonWindow::WindowId, "DungeonEntry", nullptr,
         Press(DungeonWindow::CloseId)},
        {"brewing", BrewingDialog::WindowId, "Brewing", nullptr, Press(BrewingDialog::CloseId)},
        {"summon list", SummonMonsterDialog::WindowId, "SummonList", nullptr,
         Press(SummonMonsterDialog::CancelId)},
        {"house management", HouseWindow::WindowId, "HouseManagement", nullptr, Press(HouseWindow::CancelId)},
        {"house bidding", HouseBiddingDialog::WindowId, "HouseBidding", nullptr,
         Press(HouseBiddingDialog::CloseId)},
        {"guild", GuildWindow::WindowId, "Guild", nullptr, Press(GuildWindow::CloseId)},
        {"guild list", NoGuildDialog::WindowId, "GuildList", nullptr, Press(NoGuildDialog::CloseId)},
        {"select action", ActionWindow::WindowId, "ActionWindow", nullptr, Press(ActionWindow::CancelId)},
        {"character builder", OutfitWindow::WindowId, "OutfitWindow", nullptr, Press(OutfitWindow::CloseId)},
        {"ban window", GmBanWindow::WindowId, "BanWindowOpen", nullptr, Press(GmBanWindow::CloseId)},
        {"tutorial complete", TutorialCompleteDialog::WindowId, "TutorialComplete", nullptr,
         Press(TutorialCompleteDialog::CloseId)},
        {"market", MarketWindow::WindowId, "MarketItems", nullptr, Press(MarketWindow::CloseId)},
    };
    for (const ServerWindow& c : cases) {
        SCOPED_TRACE(c.name);
        // The message comes twice before a frame is run, so the second has to reuse or replace the
        // first window. Two windows side by side would read 2.
        Receive(server, {c.opening, c.opening});
        client.RunOneFrame();
        ASSERT_EQ(Shown(c.windowId), 1) << "opened twice, it is there once";
        if (c.closing) {
            // Both messages go out in one call, the close first, so that the client handles them
            // back to back.
            Receive(server, {c.closing, c.opening});
        } else {
            // The same order with a click as the close: the window is dismissed first, and the
            // server's message then arrives before this loop runs another frame.
            c.press();
            Receive(server, {c.opening});
        }
        client.RunOneFrame();
        EXPECT_EQ(Shown(c.windowId), 1) << "closed and opened again in one frame, it is there";
        // Closes the window in the same way a second time. This also clears the screen: for an
        // entry with the same window id, a window left over could pass the first check without
        // having been opened.
        if (c.closing)
            Receive(server, {c.closing});
        else
            c.press();
        client.RunOneFrame();
        EXPECT_EQ(Shown(c.windowId), 0) << "and closes";
    }
}

} // namespace
