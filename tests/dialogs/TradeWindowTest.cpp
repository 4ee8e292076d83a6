// The player trade window: its button locks and then accepts, enabled only as the server's flags
// allow; the offers fill rows of eight with the own scroll bar stepping by rows, every slot placed
// and clipped to its area, and a press finding only slots in view; the window goes with its object,
// a new trade opens a new one, and a trade opened while one goes keeps the window as one just
// built.
#include "dialogs/items_economy/TradeWindow.h"

#include "DrawnFrame.h"
#include "GuiTestWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUITextbox.h"
#include "panels/ItemSlot.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct Action {
    int action;
    int position;
    bool operator==(const Action&) const = default;
};

class TradeWindowTest : public testing::Test {
protected:
    TradeWindowTest() { test.UseFixedWidthFont(7); }
    std::unique_ptr<TradeWindow> Open(const std::string& partner) {
        TradeWindow::Requests requests;
        requests.action = [this](int action, int position) { actions.push_back({action, position}); };
        auto window = std::make_unique<TradeWindow>(test.window, partner, std::move(requests));
        window->OpenWindow();
        return window;
    }
    GUIButton& Button() { return *dynamic_cast<GUIButton*>(test.gui.FindControl(TradeWindow::AcceptId)); }
    void Frame() { test.gui.Draw(); }

    GuiTestWindow test{1000, 700};
    std::vector<Action> actions;
};

TEST_F(TradeWindowTest, TheButtonLocksThenAcceptsOnceThePartnerLockedToo) {
    std::unique_ptr<TradeWindow> trade = Open("Maelis");
    auto* dialog = dynamic_cast<GUIDialog*>(test.gui.FindWindow(TradeWindow::WindowId));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Trade");
    EXPECT_EQ(dialog->x, 300);
    EXPECT_EQ(dialog->y, 192);
    EXPECT_EQ(Button().label, "Lock");
    ASSERT_TRUE(test.Click(TradeWindow::AcceptId));
    trade->SetAcceptState(false, true, false);
    EXPECT_EQ(Button().label, "Lock") << "unchanged while the own offer is open";
    trade->SetAcceptState(true, false, false);
    EXPECT_EQ(Button().label, "Accept");
    EXPECT_TRUE(Button().HasFlag(GUIControlFlag::Disabled));
    trade->SetAcceptState(true, true, true);
    EXPECT_TRUE(Button().HasFlag(GUIControlFlag::Disabled)) << "the third flag";
    trade->SetAcceptState(true, true, false);
    EXPECT_FALSE(Button().HasFlag(GUIControlFlag::Disabled));
    Frame();
    ASSERT_TRUE(test.Click(TradeWindow::AcceptId));
    ASSERT_TRUE(test.Click(TradeWindow::CancelId));
    EXPECT_EQ(actions, (std::vector<Action>{{TradeWindow::LockOffer, -1}, {TradeWindow::AcceptTrade, -1},
                                            {TradeWindow::CancelTrade, -1}}));
    EXPECT_TRUE(test.gui.FindWindow(TradeWindow::WindowId)) << "only the server ends the trade";
}

TEST_F(TradeWindowTest, OffersFillRowsOfEightAndTheScrollBarStepsByRows) {
    std::unique_ptr<TradeWindow> trade = Open("Maelis");
    auto& own = *dynamic_cast<GUIScrollbar*>(test.gui.FindControl(TradeWindow::OwnScrollbarId));
    auto& partner = *dynamic_cast<GUIScrollbar*>(test.gui.FindControl(TradeWindow::PartnerScrollbarId));
    for (size_t i = 1; i <= TradeWindow::MaxItems + 4; ++i) {
        trade->AddItem(3031, true, 0);
        const int rows = static_cast<int>((std::min(i, TradeWindow::MaxItems) + 7) / 8);
        ASSERT_EQ(own.GetMax(), rows - 1) << i << " entries";
    }
    trade->AddItem(3031, false, 0);
    EXPECT_EQ(trade->GetEntries(true).size(), TradeWindow::MaxItems);
    EXPECT_EQ(own.GetMax(), 12) << "13 rows";
    EXPECT_EQ(partner.GetMax(), 0);
    own.SetValue(3);
    Frame();
    const GUIControl* dialog = test.gui.FindWindow(TradeWindow::WindowId);
    const ItemSlot& first = *trade->GetEntries(true)[24].slot;
    EXPECT_EQ(first.x, dialog->x + 25);
    EXPECT_EQ(first.y, dialog->y + 55) << "row 3 is the first in view";

    trade->ClearItems();
    EXPECT_EQ(own.GetMax(), 0);
    EXPECT_TRUE(trade->GetEntries(true).empty());
}

// Every slot of either side is placed by its row from the first in view and clipped to its area,
// rows scrolled out too; a press finds only the slots of the rows in view, also on the edge they
// share with a row scrolled out.
TEST_F(TradeWindowTest, EverySlotIsPlacedAndClippedToItsAreaAndAPressFindsOnlyTheRowsInView) {
    std::unique_ptr<TradeWindow> trade = Open("Maelis");
    // Four own rows, three of the partner's.
    for (int i = 0; i < 30; ++i)
        trade->AddItem(3031, true, 0);
    for (int i = 0; i < 20; ++i)
        trade->AddItem(3031, false, 0);
    Frame();
    // The own scroll bar's down arrow, pressed once: one row down.
    const GUIControl& own = *test.gui.FindControl(TradeWindow::OwnScrollbarId);
    test.gui.OnMouseMove(own.x + 7, own.y + own.height - 5);
    test.gui.OnMouseDown(own.x + 7, own.y + own.height - 5, 0);
    test.gui.OnMouseUp(own.x + 7, own.y + own.height - 5, 0);
    Frame();
    const GUIControl& dialog = *test.gui.FindWindow(TradeWindow::WindowId);
    for (bool side : {true, false}) {
        SCOPED_TRACE(side ? "own" : "partner");
        const int ax = dialog.x + TradeWindow::OwnAreaLeft;
        const int ay = dialog.y + (side ? TradeWindow::OwnAreaTop : TradeWindow::PartnerAreaTop);
        const int firstRow = side ? 1 : 0;
        const std::vector<TradeWindow::TradeEntry>& entries = trade->GetEntries(side);
        for (size_t i = 0; i < entries.size(); ++i) {
            const ItemSlot& slot = *entries[i].slot;
            const int row = static_cast<int>(i) / 8 - firstRow;
            EXPECT_FALSE(slot.HasFlag(GUIControlFlag::Hidden)) << i;
            EXPECT_EQ(slot.x, ax + 5 + static_cast<int>(i) % 8 * 40) << i;
            EXPECT_EQ(slot.y, ay + 5 + row * 40) << i;
            EXPECT_EQ(slot.clipRect.x1, ax + 1);
            EXPECT_EQ(slot.clipRect.y1, ay + 1);
            EXPECT_EQ(slot.clipRect.x2, ax + 358);
            EXPECT_EQ(slot.clipRect.y2, ay + 88);
        }
    }

    const int ax = dialog.x + TradeWindow::OwnAreaLeft;
    const int ay = dialog.y + TradeWindow::OwnAreaTop;
    struct Case {
        const char* name;
        int x;
        int y;
        int position;
    };
    const Case cases[] = {
        {"the first row's foot, above the first row in view", ax + 50, ay + 2, TradeWindow::NoEntry},
        {"the top edge of the first row in view, the first row's foot too", ax + 50, ay + 5, 9},
        {"the first row in view", ax + 50, ay + 20, 9},
        {"the bottom edge of the last row in view, the fourth row's head too", ax + 90, ay + 85, 18},
        {"the fourth row's head, below the rows in view", ax + 90, ay + 87, TradeWindow::NoEntry},
        {"right of the slots", ax + 340, ay + 20, TradeWindow::NoEntry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trade->ItemIndexAt(c.x, c.y, true), c.position);
        actions.clear();
        trade->OnRightClick(c.x, c.y);
        EXPECT_EQ(actions, (std::vector<Action>{{TradeWindow::RemoveOwnOffer, c.position}}));
    }
}

TEST_F(TradeWindowTest, TheWindowGoesWithItsTradeAndANewTradeOpensAgain) {
    std::unique_ptr<TradeWindow> trade = Open("Maelis");
    trade->AddItem(3031, true, 0);
    trade.reset();
    Frame();
    EXPECT_EQ(test.gui.FindWindow(TradeWindow::WindowId), nullptr);
    trade = Open("Aldric");
    EXPECT_NE(test.gui.FindWindow(TradeWindow::WindowId), nullptr);
    EXPECT_EQ(trade->GetPartner(), "Aldric");
    // Closed some other way, the window took its slots; the trade goes on without them.
    trade->AddItem(3031, true, 0);
    test.gui.RemoveControl(test.gui.FindWindow(TradeWindow::WindowId), true);
    EXPECT_EQ(trade->GetEntries(true)[0].slot, nullptr);
    trade->ClearItems();
    EXPECT_FALSE(trade->HitTest(320, 250));
    trade->SetAcceptState(true, true, false);
    // The next trade with the same object builds the window anew, and its buttons act.
    trade->Restart("Brena");
    trade->OpenWindow();
    ASSERT_NE(test.gui.FindWindow(TradeWindow::WindowId), nullptr);
    EXPECT_EQ(Button().label, "Lock");
    ASSERT_TRUE(test.Click(TradeWindow::AcceptId));
    EXPECT_EQ(actions, (std::vector<Action>{{TradeWindow::LockOffer, -1}}));
}

// A trade opened while one is going keeps the window: it looks and acts as one just built for the
// new partner, and the old trade's offers and locks are gone.
TEST_F(TradeWindowTest, ANewTradeKeepsTheWindowAsOneJustBuilt) {
    std::unique_ptr<TradeWindow> trade = Open("Maelis");
    for (int i = 0; i < 20; ++i)
        trade->AddItem(3031, true, 0);
    trade->AddItem(3031, false, 0);
    trade->SetAcceptState(true, true, false);
    dynamic_cast<GUIScrollbar*>(test.gui.FindControl(TradeWindow::OwnScrollbarId))->SetValue(1);
    trade->SetDragHover(320, 250, true);
    GUIControl* kept = test.gui.FindWindow(TradeWindow::WindowId);
    ASSERT_NE(kept, nullptr);
    const int32_t keptSerial = kept->serial;
    kept->MoveBy(-30, 25);
    Button().pressed = true;
    Frame();

    trade->Restart("Aldric");
    trade->OpenWindow();
    Frame();
    ASSERT_NE(test.gui.FindWindow(TradeWindow::WindowId), nullptr);
    EXPECT_EQ(test.gui.FindWindow(TradeWindow::WindowId)->serial, keptSerial) << "kept, not built again";
    EXPECT_EQ(trade->GetPartner(), "Aldric");
    EXPECT_TRUE(trade->GetEntries(true).empty());
    EXPECT_TRUE(trade->GetEntries(false).empty());
    EXPECT_FALSE(trade->IsOwnLocked());
    EXPECT_FALSE(trade->IsPartnerLocked());
    for (int id : {TradeWindow::OwnScrollbarId, TradeWindow::PartnerScrollbarId})
        EXPECT_NE(dynamic_cast<GUIScrollbar*>(test.gui.FindControl(id)), nullptr) << "found by its id";

    GuiTestWindow other{1000, 700};
    other.UseFixedWidthFont(7);
    TradeWindow built{other.window, "Aldric", {}};
    built.OpenWindow();
    EXPECT_EQ(DrawnFrame(test), DrawnFrame(other));
    trade->AddItem(3031, true, 0);
    built.AddItem(3031, true, 0);
    EXPECT_EQ(DrawnFrame(test), DrawnFrame(other)) << "an offer shows where it shows in a new window";
    EXPECT_EQ(Button().label, "Lock");
    EXPECT_FALSE(Button().HasFlag(GUIControlFlag::Disabled));
    ASSERT_TRUE(test.Click(TradeWindow::AcceptId));
    EXPECT_EQ(actions, (std::vector<Action>{{TradeWindow::LockOffer, -1}}))
        << "the kept window's buttons act";
}

// A trade that ended leaves its window going and acting no more; the next trade started with the
// same object keeps the window when no frame took it yet, else builds one, and either way the
// window looks and acts as one just built, with the keyboard where the ending left it.
TEST_F(TradeWindowTest, ATradeStartedAfterOneEndedShowsAWindowAsOneJustBuilt) {
    for (bool frameBetween : {false, true}) {
        SCOPED_TRACE(frameBetween ? "a frame between" : "no frame between");
        GuiTestWindow fresh{1000, 700};
        fresh.UseFixedWidthFont(7);
        TradeWindow built{fresh.window, "Aldric", {}};
        built.OpenWindow();

        std::unique_ptr<TradeWindow> trade = Open("Maelis");
        for (int i = 0; i < 12; ++i)
            trade->AddItem(3031, i % 2 == 0, 0);
        trade->SetAcceptState(true, true, false);
        GUIControl* first = test.gui.FindWindow(TradeWindow::WindowId);
        const int32_t firstSerial = first->serial;
        first->MoveBy(40, -30);
        Frame();
        test.gui.OnMouseMove(first->x + 150, first->y + 290);
        Button().pressed = true;
        trade->End();
        EXPECT_TRUE(test.gui.IsRemovalQueued(TradeWindow::WindowId));
        EXPECT_TRUE(trade->GetEntries(true).empty());
        dynamic_cast<GUIButton*>(test.gui.FindControl(TradeWindow::CancelId))->Click(0, 0);
        EXPECT_TRUE(actions.empty()) << "an ended trade's window acts no more";
        if (frameBetween)
            Frame();
        auto* other = new GUIDialog;
        other->id = 5000;
        other->SetRect(0, 0, 10, 10);
        test.gui.AddControl(other, true);
        test.gui.focus = other;

        trade->Restart("Aldric");
        trade->OpenWindow();
        GUIControl* shown = test.gui.FindWindow(TradeWindow::WindowId);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->serial == firstSerial, !frameBetween) << "kept while it had not gone";
        EXPECT_FALSE(test.gui.IsRemovalQueued(TradeWindow::WindowId));
        EXPECT_EQ(test.gui.focus, other) << "a window opening takes no keyboard";
        EXPECT_EQ(test.gui.root->children.back(), shown) << "on top";
        test.gui.RemoveControl(other, true);
        test.gui.OnMouseMove(0, 0);
        built.SetDragHover(0, 0, false);
        EXPECT_EQ(DrawnFrame(test), DrawnFrame(fresh));
        trade->AddItem(3031, false, 0);
        built.AddItem(3031, false, 0);
        EXPECT_EQ(DrawnFrame(test), DrawnFrame(fresh)) << "an offer shows where it shows in a new window";
        EXPECT_EQ(Button().label, "Lock");
        EXPECT_FALSE(Button().pressed);
        ASSERT_TRUE(test.Click(TradeWindow::AcceptId));
        EXPECT_EQ(actions, (std::vector<Action>{{TradeWindow::LockOffer, -1}})) << "the window acts again";
        trade.reset();
        Frame();
        actions.clear();
    }
}

// A new trade takes the keyboard from the old window, as its closing did, and the window comes
// on top, as one just added.
TEST_F(TradeWindowTest, ANewTradeGivesTheChatLineTheKeyboardAndComesOnTop) {
    auto* chatLine = new GUITextbox;
    chatLine->id = 25;
    test.gui.AddControl(chatLine, true);
    std::unique_ptr<TradeWindow> trade = Open("Maelis");
    auto* other = new GUIDialog;
    other->id = 5000;
    test.gui.AddControl(other, true);
    test.gui.focus = other;

    trade->Restart("Aldric");
    trade->OpenWindow();
    EXPECT_EQ(test.gui.focus, chatLine);
    EXPECT_EQ(test.gui.root->children.back(), test.gui.FindWindow(TradeWindow::WindowId));
}

} // namespace
