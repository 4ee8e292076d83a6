// Every window a server message opens ends up shown when the message comes twice before a frame,
// and when it comes right after the window was closed (by the server or by a press) in the same
// frame: the new window replaces the one whose removal was queued.
#include "EnteredGameScreen.h"
#include "WaitUntil.h"
#include "dialogs/items_economy/ActionWindow.h"
#include "dialogs/items_economy/BrewingDialog.h"
#include "dialogs/items_economy/DungeonWindow.h"
#include "dialogs/items_economy/HouseBiddingDialog.h"
#include "dialogs/items_economy/ItemUpgradeWindow.h"
#include "dialogs/items_economy/MarketWindow.h"
#include "dialogs/items_economy/OutfitWindow.h"
#include "dialogs/items_economy/ShopTradeWindow.h"
#include "dialogs/items_economy/ShoplistWindow.h"
#include "dialogs/items_economy/SummonMonsterDialog.h"
#include "dialogs/items_economy/TradeAmountDialog.h"
#include "dialogs/items_economy/TradeWindow.h"
#include "dialogs/items_economy/TutorialCompleteDialog.h"
#include "dialogs/library_social/GmBanWindow.h"
#include "dialogs/library_social/GuildWindow.h"
#include "dialogs/library_social/HouseWindow.h"
#include "dialogs/library_social/HumanCheckDialog.h"
#include "dialogs/library_social/NoGuildDialog.h"
#include "engine/KWindow.h"
#include "gamescreen/StatusText.h"
#include "gui/GUIButton.h"
#include "gui/KGUI.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// A window the server opens, and what closes it: a server message, or a press on a control (by
// its id, or by its label where it has none).
struct ServerWindow {
    const char* name;
    int windowId;
    const char* opening;
    // Null when the window is closed by a press instead; when set, closeId and closeLabel are not
    // read.
    const char* closing = nullptr;
    // Used only when both closing and closeLabel are null, so a row that gives a label leaves 0
    // here.
    int closeId = 0;
    const char* closeLabel = nullptr;
};

// Each case runs on one connection and one GUI. Receive handles server messages without a frame,
// PressClose works a window's own control, and Shown counts the result once the test has run a
// frame.
class GameScreenServerWindowsTest : public EnteredGameScreen {
protected:
    void SetUp() override {
        EnteredGameScreen::SetUp();
        EnterConnected(server);
        // Borrowed from the client's window; PressClose and Shown search it.
        gui = client.App().GetWindow()->GetGUI();
        client.RunOneFrame();
    }

    // Sends the messages in one frame, followed by a status text, and reads until that has come:
    // no frame runs in between.
    void Receive(std::vector<std::string> names) {
        // A line left from an earlier call would end the wait below at once, before the new
        // messages were read.
        StatusText::Instance()->status.lines.clear();
        // Last in the batch, so its line shows that the messages before it were handled:
        // "ShopClose", "ShopList" goes out as "ShopClose", "ShopList", "StatusText".
        names.push_back("StatusText");
        server.Control("game/message", json{{"names", names}, {"together", true}}.dump());
        ASSERT_TRUE(WaitUntil([&] {
            // Polls only the connection. RunOneFrame here would carry out a queued removal between
            // two messages, and the cases would no longer test a close and an open within one
            // frame.
            client.App().PollConnection();
            return !StatusText::Instance()->status.lines.empty();
        }));
    }

    // A press on the window's control that closes it.
    void PressClose(const ServerWindow& c) {
        if (!c.closeLabel) {
            ASSERT_TRUE(client.Click(c.closeId));
            return;
        }
        // The label is looked for in this window alone, since another window may have a button
        // labelled the same, such as "Cancel".
        GUIControl* window = gui->FindWindow(c.windowId);
        ASSERT_NE(window, nullptr);
        // Only direct children are searched; a button nested in another control is not found.
        for (GUIControl* child : window->children)
            if (auto* button = dynamic_cast<GUIButton*>(child); button && button->label == c.closeLabel) {
                // The loop is left right after the click, so it does not go on over children that
                // the click may have changed.
                client.Click(*button);
                return;
            }
        FAIL() << "no button " << c.closeLabel;
    }

    // Counts among the root's direct children instead of stopping at the first match, so a window
    // left there twice gives 2. Hidden ones do not count.
    int Shown(int id) {
        return static_cast<int>(std::count_if(
            gui->root->children.begin(), gui->root->children.end(), [id](const GUIControl* window) {
                return window->id == id && !window->HasFlag(GUIControlFlag::Hidden);
            }));
    }

    DevServer server;
    KGUI* gui = nullptr;
};

TEST_F(GameScreenServerWindowsTest, AWindowOpenedAgainBeforeTheNextFrameIsShown) {
    // A window that can be closed in several ways has a row for each: trade amount has three, by
    // its trade button, by its cancel button and by the server's "ShopClose".
    const std::vector<ServerWindow> cases = {
        {"player trade", TradeWindow::WindowId, "PlayerTradeOpen", "PlayerTradeClose"},
        {"shop list", ShoplistWindow::WindowId, "ShopList", "ShopClose"},
        {"shop list, closed", ShoplistWindow::WindowId, "ShopList", nullptr, ShoplistWindow::CloseId},
        {"trade amount, traded", TradeAmountDialog::WindowId, "TradeAmount", nullptr,
         TradeAmountDialog::TradeId},
        {"trade amount, cancelled", TradeAmountDialog::WindowId, "TradeAmount", nullptr,
         TradeAmountDialog::CancelId},
        {"trade amount, shop closed", TradeAmountDialog::WindowId, "TradeAmount", "ShopClose"},
        {"shop trade", ShopTradeWindow::WindowId, "ShopTrade", "ShopTradeClose"},
        {"shop trade, cancelled", ShopTradeWindow::WindowId, "ShopTrade", nullptr, 0, "Cancel"},
        {"enchanting", ItemUpgradeWindow::WindowId, "ItemUpgrade", "ItemUpgradeClosed"},
        {"enchanting, cancelled", ItemUpgradeWindow::WindowId, "ItemUpgrade", nullptr,
         ItemUpgradeWindow::CancelId},
        {"dungeon entry", DungeonWindow::WindowId, "DungeonEntry", "DungeonClosed"},
        {"dungeon entry, closed", DungeonWindow::WindowId, "DungeonEntry", nullptr, DungeonWindow::CloseId},
        {"brewing", BrewingDialog::WindowId, "Brewing", nullptr, BrewingDialog::CloseId},
        {"summon list", SummonMonsterDialog::WindowId, "SummonList", nullptr, SummonMonsterDialog::CancelId},
        {"house management", HouseWindow::WindowId, "HouseManagement", nullptr, HouseWindow::CancelId},
        {"house bidding", HouseBiddingDialog::WindowId, "HouseBidding", nullptr, HouseBiddingDialog::CloseId},
        {"guild", GuildWindow::WindowId, "Guild", nullptr, GuildWindow::CloseId},
        {"guild list", NoGuildDialog::WindowId, "GuildList", nullptr, NoGuildDialog::CloseId},
        {"select action", ActionWindow::WindowId, "ActionWindow", nullptr, ActionWindow::CancelId},
        {"character builder", OutfitWindow::WindowId, "OutfitWindow", nullptr, OutfitWindow::CloseId},
        {"ban window", GmBanWindow::WindowId, "BanWindowOpen", nullptr, GmBanWindow::CloseId},
        {"tutorial complete", TutorialCompleteDialog::WindowId, "TutorialComplete", nullptr,
         TutorialCompleteDialog::CloseId},
        {"market", MarketWindow::WindowId, "MarketItems", nullptr, MarketWindow::CloseId},
    };
    // The rows share one client, so each must end with its window gone: a trade amount window left
    // over from one row would be counted in the next.
    for (const ServerWindow& c : cases) {
        SCOPED_TRACE(c.name);
        // Both openings are handled before the frame below, so the second meets the first one's
        // window. The expected count of 1 rules out a duplicate (2) as well as a removal that took
        // both (0).
        Receive({c.opening, c.opening});
        client.RunOneFrame();
        // Stops the whole test, as the steps below need an open window to close.
        ASSERT_EQ(Shown(c.windowId), 1) << "opened twice, it is there once";
        if (c.closing) {
            // Close and open go in one batch, so the removal the close queued is still pending
            // when the new window is made.
            Receive({c.closing, c.opening});
        } else {
            // No frame is run between the press and the message, which gives the same order as the
            // batch above.
            PressClose(c);
            Receive({c.opening});
        }
        client.RunOneFrame();
        EXPECT_EQ(Shown(c.windowId), 1) << "closed and opened again in one frame, it is there";
        // Closes the reopened window the same way as before, which shows that its replacement
        // still answers to that message or control.
        if (c.closing)
            Receive({c.closing});
        else
            PressClose(c);
        // The removal takes effect in a frame, so the count is read only after one.
        client.RunOneFrame();
        EXPECT_EQ(Shown(c.windowId), 0) << "and closes";
    }
}

} // namespace
