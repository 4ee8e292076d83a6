// Every dialog a player can open in the game closes each way it offers and opens again after,
// whether the next opening comes a frame later or in the same frame.
#include "EnteredGameScreen.h"
#include "GameDialogsOf.h"
#include "dialogs/items_economy/ActionWindow.h"
#include "dialogs/items_economy/MarketWindow.h"
#include "dialogs/items_economy/MoveItemsDialog.h"
#include "dialogs/items_economy/NobleCoinDialog.h"
#include "dialogs/items_economy/PremiumShopDialog.h"
#include "dialogs/items_economy/QuestDialog.h"
#include "dialogs/library_social/CameraWindow.h"
#include "dialogs/library_social/ConfirmDialog.h"
#include "dialogs/library_social/GmBanWindow.h"
#include "dialogs/library_social/GMWindow.h"
#include "dialogs/library_social/IgnoreListDialog.h"
#include "dialogs/library_social/MinimapDialog.h"
#include "dialogs/library_social/NoGuildDialog.h"
#include "dialogs/library_social/OnlineListDialog.h"
#include "dialogs/library_social/OpenChannelDialog.h"
#include "dialogs/library_social/ReportDialog.h"
#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/KGUI.h"
#include "panels/ActionsHost.h"
#include "settings/KeybindAction.h"
#include "settings/KeybindTable.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

class GameScreenDialogsOpenCloseTest : public EnteredGameScreen {
protected:
    void SetUp() override {
        EnteredGameScreen::SetUp();
        EnterConnected(server);
        gui = client.App().GetWindow()->GetGUI();
        client.RunOneFrame();
    }

    // Windows of that id in the tree and shown.
    int Shown(int id) {
        return static_cast<int>(std::count_if(gui->root->children.begin(), gui->root->children.end(),
                                              [id](const GUIControl* window) {
                                                  return window->id == id && !window->HasFlag(GUIControlFlag::Hidden);
                                              }));
    }

    // Clicks the button of that label in the window of that id.
    void ClickLabel(int windowId, const std::string& label) {
        GUIControl* window = gui->FindControl(windowId);
        ASSERT_NE(window, nullptr);
        for (GUIControl* child : window->children)
            if (auto* button = dynamic_cast<GUIButton*>(child); button && button->label == label) {
                client.Click(*button);
                return;
            }
        FAIL() << "no button " << label;
    }

    // The window key of that name.
    std::function<void()> Key(const char* name) {
        return [this, name] {
            auto action = std::find_if(KeybindTable.begin(), KeybindTable.end(), [name](KeybindAction* candidate) {
                return candidate->category == "Windows" && candidate->name == name;
            });
            ASSERT_NE(action, KeybindTable.end()) << name;
            screen->OnHotkeyAction(*action);
        };
    }
    std::function<void()> Press(int id) {
        return [this, id] { EXPECT_TRUE(client.Click(id)) << id; };
    }
    std::function<void()> Label(int windowId, const char* label) {
        return [this, windowId, label] { ClickLabel(windowId, label); };
    }

    DevServer server;
    KGUI* gui = nullptr;
};

struct CloseWay {
    const char* name;
    std::function<void()> close;
};

struct DialogCase {
    const char* name;
    int windowId;
    std::function<void()> open;
    std::vector<CloseWay> ways;
};

TEST_F(GameScreenDialogsOpenCloseTest, EveryDialogClosesEachWayAndOpensAgain) {
    GameDialogs& dialogs = DialogsOf(*screen);
    const std::vector<DialogCase> cases = {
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
        {"select action", ActionWindow::WindowId, [&] { dialogs.UpdateActions(false, {}, true); },
         {{"Cancel", Press(ActionWindow::CancelId)}}},
        {"move items", MoveItemsDialog::WindowId, [&] { dialogs.OpenMoveItems(Coins, 5); },
         {{"Cancel", Press(MoveItemsDialog::CancelId)}, {"Move", Press(MoveItemsDialog::MoveId)}}},
        {"report", ReportDialog::WindowId, Key("Send Report"),
         {{"Cancel", Press(ReportDialog::CancelId)}, {"Report", Press(ReportDialog::ReportId)}}},
        {"camera", CameraWindow::WindowId, [&] { dialogs.OpenCameraWindow(*screen->options, *screen->cameraStore, [] {}); },
         {{"Close", Press(CameraWindow::CloseId)}}},
        {"ban window", GmBanWindow::WindowId, [&] { dialogs.OpenBanWindow(); }, {{"Close", Press(GmBanWindow::CloseId)}}},
        {"confirmation", ConfirmDialog::WindowId, [&] { dialogs.Confirm("Sure?", "Really?", [] {}); },
         {{"Cancel", Label(ConfirmDialog::WindowId, "Cancel")}, {"OK", Label(ConfirmDialog::WindowId, "OK")}}},
        {"market", MarketWindow::WindowId, [&] {
             MarketItemsPage page;
             page.newPage = true;
             dialogs.ShowMarketItems(page);
         },
         {{"Close", Press(MarketWindow::CloseId)}}},
        {"create sell offer", MarketWindow::SellWindowId, [&] {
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
    for (const DialogCase& c : cases) {
        for (const CloseWay& way : c.ways) {
            SCOPED_TRACE(std::string(c.name) + ", closed by " + way.name);
            c.open();
            client.RunOneFrame();
            ASSERT_EQ(Shown(c.windowId), 1) << "opens";
            way.close();
            client.RunOneFrame();
            EXPECT_EQ(Shown(c.windowId), 0) << "closes";
            c.open();
            client.RunOneFrame();
            EXPECT_EQ(Shown(c.windowId), 1) << "opens again";
            way.close();
            c.open();
            client.RunOneFrame();
            EXPECT_EQ(Shown(c.windowId), 1) << "closed and opened in one frame, it is there once";
            way.close();
            client.RunOneFrame();
            EXPECT_EQ(Shown(c.windowId), 0) << "and closes again";
        }
    }
}

} // namespace
