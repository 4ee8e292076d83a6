// The NPC sell window: its title names the item, a later list replaces the shown pieces, the
// total with the Epic and Legendary bonus, "Select all", what "Sell" sends, the empty-list text,
// that it closes and opens again, and that a window restarted after it closed is one just built.
#include "dialogs/items_economy/ShopTradeWindow.h"

#include "DrawnFrame.h"
#include "GuiTestWindow.h"
#include "ScopedItemTypes.h"
#include "gui/GUIButton.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUIText.h"
#include "panels/ItemGrid.h"
#include "panels/ItemSlot.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

constexpr uint16_t Sword = 2060;

// Makes one sword for each tier, in the given order, so a piece's index in the window is its index
// in the list passed here. The caller gets ownership and hands it on to AddItems.
std::vector<std::unique_ptr<Thing>> Pieces(const std::vector<uint8_t>& tiers) {
    std::vector<std::unique_ptr<Thing>> pieces;
    for (uint8_t tier : tiers) {
        auto piece = std::make_unique<Thing>();
        piece->SetId(Sword);
        piece->SetTier(tier);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// One sell request as sent. The count is the number of pieces in the window, not of those
// selected; the selected ones are given by their positions.
struct Sale {
    int item;
    uint32_t price;
    int count;
    std::vector<uint32_t> positions;
    bool operator==(const Sale&) const = default;
};

class ShopTradeWindowTest : public testing::Test {
protected:
    ShopTradeWindowTest() {
        // The window's own close runs after the next event pump.
        test.OpenNativeWindow();
        test.UseFixedWidthFont(7);
        items.Add(Sword).name = "sword";
    }
    // Adds a new window to the tree, set up as the tests expect but without an item. After the
    // window closes and a Frame has run, ask Find for it instead of using this reference.
    ShopTradeWindow& Open() {
        ShopTradeWindow::Requests requests;
        requests.sell = [this](int item, uint32_t price, int count, const std::vector<uint32_t>& positions) {
            sales.push_back({item, price, count, positions});
        };
        auto* window = new ShopTradeWindow(std::move(requests));
        test.gui.AddControl(window, true);
        window->CenterOnScreen();
        return *window;
    }
    ShopTradeWindow* Find() {
        return dynamic_cast<ShopTradeWindow*>(test.gui.FindWindow(ShopTradeWindow::WindowId));
    }
    // Slots exist only once RefreshSelection has built the grid, so call that first. The index is
    // the piece's position in the list.
    void Select(ShopTradeWindow& window, int index) { window.GetGrid().GetSlot(index)->SetSelected(true); }
    // Events are pumped before drawing because the window's close is deferred to the pump; a draw
    // alone would leave it in the tree.
    void Frame() {
        test.window.ProcessEvents();
        test.gui.Draw();
    }

    GuiTestWindow test{1000, 700};
    ScopedItemTypes items;
    std::vector<Sale> sales;
};

TEST_F(ShopTradeWindowTest, TheTitleNamesTheItemAndALaterListReplacesTheShownPieces) {
    ShopTradeWindow& window = Open();
    // The title the dialog draws.
    const GUIDialog& dialog = window;
    EXPECT_EQ(dialog.title, "Sell items...");
    window.SetItem(60000, 5);
    EXPECT_EQ(dialog.title, "Sell items...") << "an unknown type keeps the title";
    window.SetItem(Sword, 100);
    EXPECT_EQ(dialog.title, "Sell sword");
    EXPECT_EQ(window.x, 250);
    EXPECT_EQ(window.y, 160);

    // The pieces arrive in parts that add up until RefreshSelection shows them: 2 + 1 gives three
    // slots.
    window.AddItems(Pieces({0, 1}));
    window.AddItems(Pieces({2}));
    EXPECT_TRUE(window.GetShownItems().empty()) << "shown only after the last part";
    window.RefreshSelection();
    EXPECT_EQ(window.GetGrid().GetSlotCount(), 3);
    // The first part after a refresh starts a new list, so one slot remains instead of four.
    window.AddItems(Pieces({3}));
    window.RefreshSelection();
    ASSERT_EQ(window.GetShownItems().size(), 1u);
    EXPECT_EQ(window.GetGrid().GetSlotCount(), 1);
    EXPECT_EQ(window.GetShownItems()[0]->GetTier(), 3);
}

TEST_F(ShopTradeWindowTest, TheTotalAddsTheBonusOfEpicAndLegendaryPieces) {
    struct Case {
        int epic, legendary;
        std::vector<int> selected;
        std::string total;
    };
    // The modifiers are percentages of the price, and only the part above 100 is a bonus. With 250
    // and 1000 at a price of 100, the epic piece adds 150 and the legendary one 900, so three
    // pieces give 300 + 1050 = 1 350. A modifier of 100 adds nothing.
    const Case cases[] = {
        {100, 150, {}, "0 x 100 = 0 gold"},
        {100, 150, {0, 1}, "2 x 100 = 200 gold"},
        {100, 150, {0, 2, 3}, "3 x 100 + 50 = 350 gold"},
        {200, 150, {2}, "1 x 100 + 100 = 200 gold"},
        {250, 1000, {1, 2, 3}, "3 x 100 + 1050 = 1 350 gold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        ShopTradeWindow& window = Open();
        window.SetItem(Sword, 100);
        window.SetPriceModifiers(c.epic, c.legendary);
        // One piece of each tier, so a selected index is also the tier: 2 is the epic piece and 3
        // the legendary one.
        window.AddItems(Pieces({0, 1, 2, 3}));
        window.RefreshSelection();
        for (int index : c.selected)
            Select(window, index);
        EXPECT_EQ(window.TotalText(), c.total);
        EXPECT_EQ(window.CanSell(), !c.selected.empty());
        window.Close();
        Frame();
    }
}

TEST_F(ShopTradeWindowTest, SelectAllInvertsAndSellSendsThePositionsThenCloses) {
    ShopTradeWindow& window = Open();
    window.SetItem(Sword, 7);
    window.AddItems(Pieces({0, 0, 0, 0}));
    window.RefreshSelection();
    Select(window, 1);
    // Each slot is flipped, not set: with piece 1 selected, pieces 0, 2 and 3 become selected, and
    // a second call brings back piece 1 alone.
    window.SelectAll();
    EXPECT_EQ(window.GetGrid().CountSelected(), 3);
    window.SelectAll();
    EXPECT_EQ(window.GetGrid().CountSelected(), 1) << "twice restores the selection";
    Select(window, 3);
    window.Sell();
    // Four pieces were listed and two selected, so the count is 4 and the positions are 1 and 3,
    // counted from zero.
    EXPECT_EQ(sales, (std::vector<Sale>{{Sword, 7, 4, {1, 3}}}));
    Frame();
    EXPECT_EQ(Find(), nullptr);

    ShopTradeWindow& again = Open();
    again.SetItem(Sword, 7);
    // A refresh without pieces must not close the window; it stays open with nothing to sell.
    again.RefreshSelection();
    Frame();
    EXPECT_EQ(Find(), &again);
    EXPECT_FALSE(again.CanSell());
}

TEST_F(ShopTradeWindowTest, ARebuildWithoutPiecesTellsThePlayer) {
    ShopTradeWindow& window = Open();
    window.SetItem(Sword, 7);
    Frame();
    // Collects only the texts not hidden, in child order, so the empty-list text counts just when
    // the player could see it.
    auto shownTexts = [&] {
        std::vector<std::string> texts;
        for (GUIControl* child : window.children)
            if (auto* text = dynamic_cast<GUIText*>(child); text && !text->HasFlag(GUIControlFlag::Hidden))
                texts.push_back(text->text);
        return texts;
    };
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"0 x 7 = 0 gold"})) << "not before a rebuild";
    window.RefreshSelection();
    Frame();
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"0 x 7 = 0 gold", "You don't have this item in your inventory."}));
}

TEST_F(ShopTradeWindowTest, APieceListAtItsBoundKeepsNoMore) {
    ShopTradeWindow& window = Open();
    window.SetItem(Sword, 7);
    // Five pieces over the bound are passed in a single part, so the limit has to hold within one
    // call as well.
    window.AddItems(Pieces(std::vector<uint8_t>(ShopTradeWindow::MaxItems + 5, 0)));
    window.RefreshSelection();
    EXPECT_EQ(window.GetShownItems().size(), ShopTradeWindow::MaxItems);
    EXPECT_EQ(window.GetGrid().GetSlotCount(), static_cast<int>(ShopTradeWindow::MaxItems));
}

// A window that went out of the tree with pieces, a selection, a scroll, a held button and a drag,
// restarted and added again, draws and acts as one just built, and shows another item's pieces
// where a new window shows them.
TEST_F(ShopTradeWindowTest, ARestartedWindowIsOneJustBuilt) {
    GuiTestWindow other{1000, 700};
    other.UseFixedWidthFont(7);
    // The reference window gets no requests and is never asked to sell; it only shows how a new
    // window looks.
    auto* built = new ShopTradeWindow({});
    other.gui.AddControl(built, true);
    built->CenterOnScreen();

    ShopTradeWindow& kept = Open();
    kept.SetItem(Sword, 100);
    kept.SetPriceModifiers(150, 200);
    kept.AddItems(Pieces(std::vector<uint8_t>(80, 2)));
    kept.RefreshSelection();
    Select(kept, 3);
    kept.MoveBy(-40, 30);
    Frame();
    // From here the window is given every kind of leftover state: scrolled to the end, hovered,
    // buttons held down, dragged and highlighted. Restart has to undo it all.
    for (GUIControl* child : kept.children)
        if (auto* scrollbar = dynamic_cast<GUIScrollbar*>(child))
            scrollbar->SetValue(scrollbar->GetMax());
    test.gui.OnMouseMove(kept.x + 180, kept.y + 355);
    for (GUIControl* child : kept.children)
        if (auto* button = dynamic_cast<GUIButton*>(child))
            button->pressed = true;
    kept.dragging = true;
    // Lit by a tutorial step that ended while the window was away.
    kept.highlighted = true;
    for (GUIControl* child : kept.children)
        child->highlighted = true;
    const int32_t serial = kept.serial;

    std::list<GUIControl*> nodes;
    // Takes the window out of the tree without destroying it, which is why its serial is unchanged
    // later. The same list is handed back to ReturnControl.
    test.gui.SetControlAside(&kept, nodes);
    kept.Restart();
    // These checks run before the window returns to the tree, so the state is known to be cleared
    // by Restart and not by adding it again.
    EXPECT_FALSE(kept.highlighted);
    for (GUIControl* child : kept.children)
        EXPECT_FALSE(child->highlighted) << typeid(*child).name();
    EXPECT_TRUE(kept.GetShownItems().empty());
    EXPECT_EQ(kept.GetGrid().GetSlotCount(), 0);
    test.gui.ReturnControl(&kept, true, &nodes);
    kept.CenterOnScreen();
    // Moves the pointer off the window, so that no hover effect makes its frame differ from the
    // reference's.
    test.gui.OnMouseMove(0, 0);
    ASSERT_EQ(Find(), &kept);
    EXPECT_EQ(Find()->serial, serial);
    EXPECT_EQ(kept.title, built->title);
    EXPECT_EQ(kept.GetItemId(), 0);
    EXPECT_EQ(kept.GetPrice(), 0u);
    EXPECT_FLOAT_EQ(kept.GetEpicRate(), 0.0f);
    EXPECT_FLOAT_EQ(kept.GetLegendaryRate(), 0.0f);
    EXPECT_FALSE(kept.dragging);
    EXPECT_EQ(kept.x, built->x);
    EXPECT_EQ(kept.y, built->y);
    EXPECT_EQ(DrawnFrame(test), DrawnFrame(other));

    // Both windows get the same steps, so a difference in the next frames can only come from state
    // that the restart left behind.
    for (ShopTradeWindow* window : {&kept, built}) {
        window->SetItem(Sword, 7);
        window->SetPriceModifiers(300, 100);
        window->AddItems(Pieces({0, 2, 3}));
        window->RefreshSelection();
        Select(*window, 1);
    }
    EXPECT_EQ(DrawnFrame(test), DrawnFrame(other)) << "another item's pieces show as in a new window";
    // The selected piece is epic at 300 percent of 7 gold, so the bonus is 200 percent, 14 gold,
    // and the total 21.
    EXPECT_EQ(kept.TotalText(), "1 x 7 + 14 = 21 gold");
    EXPECT_TRUE(kept.CanSell());
    kept.Sell();
    EXPECT_EQ(sales, (std::vector<Sale>{{Sword, 7, 3, {1}}})) << "the restarted window's buttons act";
}

} // namespace
