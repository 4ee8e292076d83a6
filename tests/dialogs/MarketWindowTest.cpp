// The player market: which offers each page, category and search shows, what accepting,
// withdrawing, Ctrl+clicking and the two offer windows send, the history's table and dates, and
// the lists' bounds.
#include "dialogs/items_economy/MarketWindow.h"

#include "ChildOf.h"
#include "DrawnFrame.h"
#include "DrawnText.h"
#include "GuiTestWindow.h"
#include "ScopedItemTypes.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUISelect.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITable.h"
#include "gui/GUITableRow.h"
#include "gui/GUITextbox.h"
#include "world/ItemType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr uint16_t Apple = 2050;
constexpr uint16_t Sword = 2051;
constexpr uint16_t Ring = 2052;
constexpr int Food = 2;
constexpr int Melee = 4;

// A request as "what field field ...", a place as "(x y z)".
std::string Place(const Position& p) {
    return "(" + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z) + ")";
}

// %g keeps six significant digits, which hides a float's rounding: 0.129f prints as "0.129". Large
// prices turn to exponents, so 2000000000 is expected as "2e+09".
std::string Price(float price) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", price);
    return text;
}

// Runs a real MarketWindow against a test GUI. Requests land in `sent` as text lines, so a test
// compares one list to check what was sent, in which order, and that nothing else was.
class MarketWindowTest : public testing::Test {
protected:
    void SetUp() override {
        test.UseFixedWidthFont(7);
        items.Add(Apple).name = "Red Apple";
        items.Add(Sword).name = "Sword";
        // The ring is the one type flagged as a market piece. The tests use it wherever pieces
        // differ: they are sold one at a time, need their item on the slot, and are bought by
        // tier.
        items.Add(Ring, ItemFlag::MarketPiece).name = "Ring of Ages";
    }

    // The callbacks capture the fixture, so they must not outlive it. They write to its lists when
    // called, and a second window built from Requests() logs into the same `sent`.
    MarketWindow::Requests Requests() {
        MarketWindow::Requests requests;
        requests.refresh = [this] { sent.push_back("refresh"); };
        requests.buy = [this](uint32_t offer, int item, uint32_t amount) {
            sent.push_back("buy " + std::to_string(offer) + " " + std::to_string(item) + " " + std::to_string(amount));
        };
        // The position is appended when the pointer is set. "sell 3 2050 0" therefore means that
        // no item was handed over, while the ring's sale ends in its place.
        requests.sell = [this](uint32_t offer, int item, uint32_t amount, const Position* from) {
            sent.push_back("sell " + std::to_string(offer) + " " + std::to_string(item) + " " +
                           std::to_string(amount) + (from ? " " + Place(*from) : ""));
        };
        requests.createSellOffer = [this](const Thing& item, float price, uint32_t amount) {
            sent.push_back("create sell " + std::to_string(item.GetId()) + " " + Price(price) + " " +
                           std::to_string(amount) + " " + Place(item.GetPosition()));
        };
        requests.createBuyOffer = [this](int item, float price, uint32_t amount, int rarity) {
            sent.push_back("create buy " + std::to_string(item) + " " + Price(price) + " " + std::to_string(amount) +
                           " " + std::to_string(rarity));
        };
        requests.offerMarked = [this](int item, const std::string& player) {
            sent.push_back("marked " + std::to_string(item) + " " + player);
        };
        requests.withdraw = [this](uint32_t offer) { sent.push_back("withdraw " + std::to_string(offer)); };
        // Read at the time of the call, so a test can change ownName while a window is open and
        // the market sees the new name the next time it asks.
        requests.playerName = [this] { return ownName; };
        // Status lines go to a list of their own, so a message to the player never disturbs a
        // comparison of the requests sent.
        requests.showStatus = [this](const std::string& text) { status.push_back(text); };
        return requests;
    }

    static std::unique_ptr<Thing> Item(uint16_t id, int count) {
        auto item = std::make_unique<Thing>();
        item->SetId(id);
        item->SetCount(count);
        return item;
    }

    // Opens the market with the demo offers: two sellers and a buyer of food, a sword seller and
    // the player's own offers.
    void OpenWithOffers() {
        // Clearing first lets a test call this again on the same market, as the one that closes
        // and reopens it does, without doubling the offers.
        market.ClearItems();
        market.SetBankBalance(1000);
        market.OpenWindow();
        market.AddItem(Item(Apple, 5), 1, "Ann", 3.5f, Food, true);
        market.AddItem(Item(Apple, 9), 2, "Bob", 2.0f, Food, true);
        market.AddItem(Item(Apple, 20), 3, "Cy", 1.0f, Food, false);
        market.AddItem(Item(Sword, 1), 4, "Ann", 100.0f, Melee, true);
        market.AddItem(Item(Sword, 2), 5, "Me", 90.0f, Melee, true);
        market.AddItem(Item(Ring, 1), 6, "Me", 500.0f, Melee, false);
        market.UpdateRowControls();
    }

    // The demo offers as the server's page carries them, under its serial.
    static MarketItemsPage DemoPage(uint64_t serial) {
        // Each call builds an equal page, so two calls differ by the serial alone. That lets a
        // test show the same content once as a known page and once as a new one.
        MarketItemsPage page;
        page.serial = serial;
        page.newPage = true;
        page.bankBalance = 1000;
        // Offer 4 belongs to Dan at 90 here, not to Ann at 100 as in OpenWithOffers. No row is
        // owned by "Me", so the own offers stay empty until ownName becomes "Dan".
        for (auto [offerId, itemId, count, player, price, category, sell] :
             {std::tuple{1u, Apple, 5u, "Ann", 3.5f, Food, true},
              std::tuple{2u, Apple, 9u, "Bob", 2.0f, Food, true},
              std::tuple{3u, Apple, 20u, "Cy", 1.0f, Food, false},
              std::tuple{4u, Sword, 1u, "Dan", 90.0f, Melee, true}}) {
            MarketItemRow& row = page.rows.emplace_back();
            row.offerId = offerId;
            row.itemId = itemId;
            row.count = count;
            row.text = player;
            row.price = price;
            row.value = category;
            row.sell = sell;
        }
        page.rows[0].hasDetails = true;
        page.rows[0].details.count = 5;
        page.rows[0].details.owner = "Ann";
        return page;
    }

    // The table exists while the market window is open. The result is dereferenced unchecked, so
    // open the market first, and fetch the table again after a reopen.
    GUITable& Table() { return *dynamic_cast<GUITable*>(test.gui.FindControl(MarketWindow::TableId)); }
    GUITextbox& Box(int id) { return *dynamic_cast<GUITextbox*>(test.gui.FindControl(id)); }
    // Offer ids of the visible rows in table order.
    std::vector<uint32_t> Shown() {
        // Walks the table's rows rather than the offers, so the ids come out in the sorted order
        // on screen. Each row is matched to its offer by pointer, and hidden rows are left out.
        std::vector<uint32_t> ids;
        for (GUITableRow* row : Table().rows)
            if (row->visible)
                for (const MarketOffer& offer : market.GetOffers())
                    if (offer.row == row)
                        ids.push_back(offer.offerId);
        return ids;
    }
    // Sets the selection directly, without a mouse press, so it also reaches a row the current
    // filter hides. An unknown id leaves the selection as it was.
    void Select(uint32_t offerId) {
        for (const MarketOffer& offer : market.GetOffers())
            if (offer.offerId == offerId)
                Table().selectedRow = offer.row;
    }
    void Frame() { test.gui.Draw(); }

    GuiTestWindow test{1000, 700};
    ScopedItemTypes items;
    std::vector<std::string> sent;
    std::vector<std::string> status;
    std::string ownName = "Me";
    // Declared last because it is built from test.window and the fixture's callbacks. Members are
    // destroyed in reverse, so the market goes before the GUI, the item types and the lists it
    // uses.
    MarketWindow market{test.window, Requests()};
};

TEST_F(MarketWindowTest, PagesCategoriesAndSearchShowTheirOffers) {
    OpenWithOffers();
    EXPECT_TRUE(Table().HasFlag(GUIControlFlag::Hidden)) << "the category tiles come first";
    struct Case {
        const char* name;
        int page;
        int category;
        std::string search;
        std::vector<uint32_t> shown;
    };
    // The order follows the unit prices: sell offers 2, 1, 5, 4 cost 2, 3.5, 90 and 100, and buy
    // offers 3 and 6 pay 1 and 500. My offers mixes both kinds, the sale at 90 before the purchase
    // at 500.
    const Case cases[] = {
        {"all sell offers, cheapest first", MarketWindow::SellOffers, MarketWindow::AllItems, "", {2, 1, 5, 4}},
        {"food", MarketWindow::SellOffers, Food, "", {2, 1}},
        {"buy offers of every category", MarketWindow::BuyOffers, MarketWindow::AllItems, "", {3, 6}},
        {"search by a few letters in any case", MarketWindow::SellOffers, MarketWindow::AllItems, "APP", {2, 1}},
        {"a search that matches nothing", MarketWindow::SellOffers, MarketWindow::AllItems, "zz", {}},
        {"own offers whatever the category and search", MarketWindow::MyOffers, Food, "zz", {5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        market.SelectPage(c.page);
        market.ChooseCategory(c.category);
        Box(MarketWindow::SearchId).SetText(c.search);
        // The search box is filled without key events, so a frame is drawn before the visible rows
        // are read.
        Frame();
        market.UpdateRowControls();
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_FALSE(Table().HasFlag(GUIControlFlag::Hidden));
    }
    // Picks out offer 5, the player's own sword at 90, by item name and price. Its player column
    // must read "You (Sell)" instead of the name "Me". Ann's sword costs 100 and is passed over.
    for (GUITableRow* row : Table().rows)
        if (row->GetCell(2)->text == "Sword" && row->GetCell(4)->sortValue == 90.0)
            EXPECT_EQ(row->GetCell(3)->text, "You (Sell)");
}

// Attaching a control hands the theme's colours down: the window's own come after.
TEST_F(MarketWindowTest, TheTabStripKeepsItsDarkerFillAndItsTabsNone) {
    OpenWithOffers();
    auto* tabs = FirstChildOf<GUITabgroup>(*test.gui.FindWindow(MarketWindow::WindowId));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->fillColor, 0x32000000u);
    for (const GUITab* tab : tabs->GetTabs())
        EXPECT_EQ(tab->fillColor, 0u) << tab->title;
}

// The same page again keeps the rows it filled, and the table looks and behaves as one filled
// anew: unsorted, nothing selected. Another page still replaces them.
TEST_F(MarketWindowTest, TheSamePageAgainKeepsItsRowsAndLooksAsOneFilledAnew) {
    // A second market on its own screen serves as the yardstick. It is refilled under a new serial
    // while the first gets the known one, and both must then draw the same frame.
    GuiTestWindow other{1000, 700};
    other.UseFixedWidthFont(7);
    MarketWindow refilled{other.window, Requests()};
    for (MarketWindow* window : {&market, &refilled}) {
        MarketItemsPage page = DemoPage(7);
        window->ShowItems(page, 0);
        window->ChooseCategory(MarketWindow::AllItems);
    }
    Select(2);
    auto* otherTable = dynamic_cast<GUITable*>(other.gui.FindControl(MarketWindow::TableId));
    ASSERT_NE(otherTable, nullptr);
    // Entry 1 of the offers is offer 2, the row selected in the first market too. Both windows
    // thus enter the second page in the same state, sorted and with a selection to lose.
    otherTable->selectedRow = refilled.GetOffers()[1].row;
    EXPECT_EQ(Shown(), (std::vector<uint32_t>{2, 1, 4})) << "sorted by price";
    // The row pointers are noted before the second page arrives. Finding the same pointers
    // afterwards tells kept rows from rows built again with equal content.
    std::vector<GUITableRow*> rows;
    for (const MarketOffer& offer : market.GetOffers())
        rows.push_back(offer.row);

    MarketItemsPage again = DemoPage(7);
    market.ShowItems(again, 0);
    // The same content under serial 8 forces a real refill, which is what the kept rows are
    // compared with.
    MarketItemsPage other8 = DemoPage(8);
    refilled.ShowItems(other8, 0);
    std::vector<GUITableRow*> keptRows;
    for (const MarketOffer& offer : market.GetOffers())
        keptRows.push_back(offer.row);
    EXPECT_EQ(keptRows, rows) << "kept, not filled again";
    // The price order 2, 1, 4 from before is gone. Offer 3 is missing because it is a buy offer
    // and the sell page is showing.
    EXPECT_EQ(Shown(), (std::vector<uint32_t>{1, 2, 4})) << "in the page's order";
    EXPECT_EQ(Table().selectedRow, nullptr);
    EXPECT_EQ(market.GetOffers()[0].item->ownerText, "Ann");
    EXPECT_EQ(DrawnFrame(test), DrawnFrame(other));
    // Accepting a kept row proves that offers and rows are still tied together: row 4 has to lead
    // to offer 4, Dan's sword 2051.
    Select(4);
    market.Accept();
    EXPECT_EQ(sent, (std::vector<std::string>{"buy 4 2051 1"})) << "the kept rows are the offers";

    MarketItemsPage changed = DemoPage(9);
    // Bob's apples at 0.5 are now cheaper than Ann's at 3.5, yet 1, 2 is expected: a replaced page
    // comes in its own order, not sorted by price. Dropping the last row takes Dan's sword away.
    changed.rows[1].price = 0.5f;
    changed.rows.pop_back();
    market.ShowItems(changed, 0);
    market.UpdateRowControls();
    EXPECT_EQ(Shown(), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(market.GetOffers()[1].price, 0.5f) << "another page replaces the offers";
}

// Kept rows are what filling the page anew makes: after an item type is renamed or the player's
// own name changes, the same page again names the item and "You (Sell)" as a fresh fill does.
TEST_F(MarketWindowTest, TheSamePageAgainAfterARenameShowsWhatAFreshFillShows) {
    struct Case {
        const char* name;
        const char* swordName;
        const char* own;
        std::vector<std::string> swordRow;
    };
    const Case cases[] = {
        {"an item type renamed", "Broadsword", "Me", {"Broadsword", "Dan"}},
        {"the own name changed", "Sword", "Dan", {"Sword", "You (Sell)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are put back for each case, since the one before has changed the type's name
        // or the own name.
        items.Add(Sword).name = "Sword";
        ownName = "Me";
        GuiTestWindow keptScreen{1000, 700};
        GuiTestWindow freshScreen{1000, 700};
        keptScreen.UseFixedWidthFont(7);
        freshScreen.UseFixedWidthFont(7);
        MarketWindow kept{keptScreen.window, Requests()};
        MarketWindow fresh{freshScreen.window, Requests()};
        for (MarketWindow* window : {&kept, &fresh}) {
            MarketItemsPage page = DemoPage(7);
            window->ShowItems(page, 0);
            window->ChooseCategory(MarketWindow::AllItems);
        }

        // The change comes after both windows have shown the page, so `kept` holds rows with the
        // old wording. Serial 7 again must bring them up to date, and serial 8 makes `fresh` fill
        // anew for comparison.
        items.Add(Sword).name = c.swordName;
        ownName = c.own;
        MarketItemsPage again = DemoPage(7);
        kept.ShowItems(again, 0);
        MarketItemsPage other = DemoPage(8);
        fresh.ShowItems(other, 0);
        // The sword is the last row of DemoPage, hence back(). Cell 2 is the item's name and cell
        // 3 the player's.
        const MarketOffer& sword = kept.GetOffers().back();
        ASSERT_NE(sword.row, nullptr);
        EXPECT_EQ((std::vector<std::string>{sword.row->GetCell(2)->text, sword.row->GetCell(3)->text}), c.swordRow);
        EXPECT_EQ(DrawnFrame(keptScreen), DrawnFrame(freshScreen));
        // The own-offer list depends on the name as well. With "Dan" the sword belongs on it, and
        // with "Me" nothing in the page does, so kept rows must be judged by the current name here
        // too.
        kept.SelectPage(MarketWindow::MyOffers);
        fresh.SelectPage(MarketWindow::MyOffers);
        EXPECT_EQ(DrawnFrame(keptScreen), DrawnFrame(freshScreen)) << "the own offers";
    }
}

// The tiles lie four to a row from (50, 115) of the window, 127 by 66 and 137 by 76 apart; "Food" is
// the third. A press chooses the tile under it even in the frame the pointer arrived in, or with
// no move to it.
TEST_F(MarketWindowTest, APressChoosesTheCategoryTileUnderIt) {
    OpenWithOffers();
    GUIControl& dialog = *test.gui.FindControl(MarketWindow::WindowId);
    Frame();
    // The first tile spans 50 to 177 and the second starts at 187, so 182 is the middle of the
    // gap. The food tile starts at 50 + 2 * 137 = 324, and foodX lies ten pixels into it.
    int gapX = dialog.x + 50 + 127 + 5;
    int foodX = dialog.x + 50 + 2 * 137 + 10;
    int tileY = dialog.y + 115 + 10;
    test.gui.OnMouseMove(gapX, tileY);
    test.gui.OnMouseDown(gapX, tileY, 0);
    test.gui.OnMouseUp(gapX, tileY, 0);
    EXPECT_TRUE(Table().HasFlag(GUIControlFlag::Hidden)) << "between two tiles";
    test.gui.OnMouseMove(foodX, tileY);
    test.gui.OnMouseDown(foodX, tileY, 0);
    test.gui.OnMouseUp(foodX, tileY, 0);
    market.UpdateRowControls();
    std::vector<uint32_t> shown = Shown();
    // Sorted by id because this test asks which offers show, not in which order.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<uint32_t>{1, 2})) << "the food offers";
    EXPECT_EQ(Table().selectedRow, nullptr) << "the press that chose the tile chooses no row";
    // A press that no move brought to the tile (a click giving the window the focus) chooses it too.
    ASSERT_TRUE(test.Click(MarketWindow::BackId));
    Frame();
    // The last move leaves the pointer in the gap while the press lands on the food tile. The tile
    // must be found from the press's own coordinates, not from what the pointer was last over.
    test.gui.OnMouseMove(gapX, tileY);
    test.gui.OnMouseDown(foodX, tileY, 0);
    test.gui.OnMouseUp(foodX, tileY, 0);
    market.UpdateRowControls();
    shown = Shown();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<uint32_t>{1, 2})) << "the food offers";
}

// The table lies under the tiles, its title row under the top of the first row of tiles: a press
// there chooses the tile and sorts by price, never by the column the table has under the pointer.
TEST_F(MarketWindowTest, APressOnATileOverTheTablesTitlesSortsOnlyByPrice) {
    OpenWithOffers();
    GUIControl& dialog = *test.gui.FindControl(MarketWindow::WindowId);
    // Three pixels below the top of the tiles is a height at which the table beneath has its title
    // row, so a press handed on to the table would sort by a column.
    int y = dialog.y + 115 + 3;
    constexpr int AllItemsTile = 0, FoodTile = 2, OtherTile = 3;
    // Back is clicked after each round, so the tiles lie over the table again for the next one.
    // The three tiles sit at different x, over different parts of the title row.
    for (int n : {FoodTile, AllItemsTile, OtherTile}) {
        SCOPED_TRACE(n);
        Frame();
        int x = dialog.x + 50 + n * 137 + 60;
        test.gui.OnMouseMove(x, y);
        test.gui.OnMouseDown(x, y, 0);
        test.gui.OnMouseUp(x, y, 0);
        Frame();
        ASSERT_FALSE(Table().HasFlag(GUIControlFlag::Hidden));
        EXPECT_EQ(Table().sortTitle, "Each Price");
        EXPECT_FALSE(Table().descending);
        if (n == FoodTile) {
            EXPECT_EQ(Shown(), (std::vector<uint32_t>{2, 1})) << "Bob's cheaper apples first";
        }
        ASSERT_TRUE(test.Click(MarketWindow::BackId));
    }
    // Once shown, the titles take presses again.
    Frame();
    // The first press at this point chooses the food tile, and the second, with no move between,
    // reaches the title below it. That it sorts by "Player" shows there was a column there for the
    // earlier presses to hit.
    int foodX = dialog.x + 50 + FoodTile * 137 + 60;
    test.gui.OnMouseMove(foodX, y);
    test.gui.OnMouseDown(foodX, y, 0);
    test.gui.OnMouseUp(foodX, y, 0);
    Frame();
    test.gui.OnMouseDown(foodX, y, 0);
    test.gui.OnMouseUp(foodX, y, 0);
    EXPECT_EQ(Table().sortTitle, "Player");
}

TEST_F(MarketWindowTest, TheChosenOfferIsStillChosenAfterVisitingAnotherCategory) {
    OpenWithOffers();
    GUIControl& dialog = *test.gui.FindControl(MarketWindow::WindowId);
    // Tiles are numbered row by row, four to a row: tile 4 is column 0 of row 1, so its press
    // lands at x 60 and y 115 + 76 + 10 = 201 of the window. The frames around the press let the
    // window take up the change before and after it.
    auto pressTile = [&](int n) {
        Frame();
        int x = dialog.x + 50 + n % 4 * 137 + 10;
        int y = dialog.y + 115 + n / 4 * 76 + 10;
        test.gui.OnMouseMove(x, y);
        test.gui.OnMouseDown(x, y, 0);
        test.gui.OnMouseUp(x, y, 0);
        Frame();
    };
    constexpr int FoodTile = 2, MeleeTile = 4;
    pressTile(FoodTile);
    Select(1);
    Frame();
    ASSERT_TRUE(test.Click(MarketWindow::BackId));
    pressTile(MeleeTile);
    std::vector<uint32_t> swords = Shown();
    std::sort(swords.begin(), swords.end());
    EXPECT_EQ(swords, (std::vector<uint32_t>{4, 5})) << "the swords";
    ASSERT_TRUE(test.Click(MarketWindow::BackId));
    pressTile(FoodTile);
    // No row is selected again after the return to the food offers, so the request proves that the
    // earlier choice of offer 1 came back by itself. The untouched amount box stands for 1.
    market.Accept();
    EXPECT_EQ(sent, std::vector<std::string>{"buy 1 2050 1"}) << "Ann's apples, chosen before";
}

TEST_F(MarketWindowTest, AcceptBuysOrSellsTheSelectedOfferAndPiecesNeedTheirItem) {
    OpenWithOffers();
    market.ChooseCategory(MarketWindow::AllItems);
    market.Accept();
    EXPECT_TRUE(sent.empty()) << "no row selected";
    // The selection survives the search that hides its row, so Accept has to check that the row is
    // visible as well. Otherwise the player would buy something not on screen.
    Select(4);
    Box(MarketWindow::SearchId).SetText("apple");
    Frame();
    market.Accept();
    EXPECT_TRUE(sent.empty()) << "the selected sword is hidden by the search";
    Box(MarketWindow::SearchId).SetText("");
    Frame();

    Select(1);
    Box(MarketWindow::AmountId).SetText("3");
    Frame();
    auto* accept = dynamic_cast<GUIButton*>(test.gui.FindControl(MarketWindow::AcceptId));
    // 3 x 3.5 is 10.5, and the label shows the next whole number, 11.
    EXPECT_EQ(accept->label, "Buy (11 gold)") << "3 x 3.5 rounded up";
    market.Accept();

    market.SelectPage(MarketWindow::BuyOffers);
    // Cy's offer is a purchase, so accepting it sells to him. The amount "x" is no number and goes
    // out as 0 instead of being held back.
    Select(3);
    Box(MarketWindow::AmountId).SetText("x");
    market.Accept();

    // The buyer wants a piece, so the type alone is not enough: the first Accept sends nothing and
    // asks for the item. After the drop the request names the ring's own position.
    Select(6);
    market.Accept();
    EXPECT_EQ(status, std::vector<std::string>{"Please drag an item to be sold on the slot."});
    auto ring = Item(Ring, 1);
    ring->SetPosition({0xFFFF, 64, 2});
    market.OnItemDropped(std::move(ring));
    // The 7 is ignored for a piece: the request carries 1.
    Box(MarketWindow::AmountId).SetText("7");
    market.Accept();
    // The slot is emptied once the sale is sent, so the same ring cannot be offered a second time
    // by another Accept.
    EXPECT_EQ(market.GetSellToBuyerItem(), nullptr);
    EXPECT_EQ(sent, (std::vector<std::string>{"buy 1 2050 3", "sell 3 2050 0", "sell 6 2052 1 (65535 64 2)"}));
}

// The server's bank balance is unsigned: one past the signed range reads as the number it is.
TEST_F(MarketWindowTest, TheOfferPanelShowsTheWholeUnsignedBankBalance) {
    // 2^63 is the first value that a signed 64-bit number would show as negative, and the maximum
    // would read as -1. Digits are grouped in threes with spaces.
    const struct {
        uint64_t balance;
        const char* shown;
    } cases[] = {
        {1000, "You have 1 000 gold available on your bank balance."},
        {uint64_t{1} << 63, "You have 9 223 372 036 854 775 808 gold available on your bank balance."},
        {std::numeric_limits<uint64_t>::max(),
         "You have 18 446 744 073 709 551 615 gold available on your bank balance."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The balance doubles as the serial, so each case counts as a new page and not as the same
        // one again.
        MarketItemsPage page = DemoPage(c.balance);
        page.bankBalance = c.balance;
        market.ShowItems(page, 0);
        // Reset comes before the frame so that the texts examined are those of this draw and not
        // of an earlier balance.
        test.engine.Reset();
        Frame();
        std::vector<DrawnText> drawn = DrawnTextsWithoutOutline(test.engine);
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                                [&](const DrawnText& text) { return text.text.find(c.shown) == 0; }));
    }
}

TEST_F(MarketWindowTest, RightClicksWithdrawOwnOffersAndCtrlClicksMarkSellOffers) {
    OpenWithOffers();
    market.SelectPage(MarketWindow::MyOffers);
    Frame();
    // Counts visible rows alone, since hidden ones take no space on screen. Below a title of 25
    // pixels each row is 20 high, so the second one is hit at 25 + 20 + 10 = 55. An offer that is
    // not shown gives (0, 0).
    auto rowPoint = [&](uint32_t offerId) {
        int place = 0;
        for (GUITableRow* row : Table().rows) {
            if (!row->visible)
                continue;
            for (const MarketOffer& offer : market.GetOffers())
                if (offer.row == row && offer.offerId == offerId)
                    return std::pair{Table().x + 100, Table().y + 25 + 20 * place + 10};
            ++place;
        }
        return std::pair{0, 0};
    };
    auto [x, y] = rowPoint(6);
    market.OnOfferClick(x, y);
    market.SelectPage(MarketWindow::SellOffers);
    market.ChooseCategory(MarketWindow::AllItems);
    // Offer 1 is Ann's, so this click sends nothing: the final list has no withdrawal for it.
    auto [fx, fy] = rowPoint(1);
    market.OnOfferClick(fx, fy);
    // Marking is driven through the table's alternateRow, set here by hand. The next frame turns
    // it into a request with item and seller and clears it, so one click is not sent again on
    // later frames.
    for (const MarketOffer& offer : market.GetOffers())
        if (offer.offerId == 4)
            Table().alternateRow = offer.row;
    Frame();
    EXPECT_EQ(Table().alternateRow, nullptr);
    EXPECT_EQ(sent, (std::vector<std::string>{"withdraw 6", "marked 2051 Ann"}));
}

TEST_F(MarketWindowTest, RefreshWaitsForTheNextPage) {
    OpenWithOffers();
    market.SelectPage(MarketWindow::MyOffers);
    // The button stays disabled after a refresh, which keeps requests from piling up. Opening the
    // window again enables it and sends no request of its own, as the single "refresh" shows.
    market.Refresh();
    EXPECT_TRUE(test.gui.FindControl(MarketWindow::RefreshId)->HasFlag(GUIControlFlag::Disabled));
    market.OpenWindow();
    EXPECT_FALSE(test.gui.FindControl(MarketWindow::RefreshId)->HasFlag(GUIControlFlag::Disabled));
    EXPECT_EQ(sent, std::vector<std::string>{"refresh"});
}

TEST_F(MarketWindowTest, TheSellOfferWindowSendsTheTypedPriceAndRefusesOneAFloatCannotCarry) {
    OpenWithOffers();
    market.SelectPage(MarketWindow::MyOffers);
    auto apples = Item(Apple, 5);
    apples->SetPosition({0xFFFF, 64, 1});
    market.OnItemDropped(std::move(apples));
    ASSERT_NE(test.gui.FindWindow(MarketWindow::SellWindowId), nullptr);
    Box(MarketWindow::SellAmountId).SetText("4");
    // 1e40 is beyond the largest float, about 3.4e38. The refusal leaves the apples in the slot,
    // so the corrected price of 0.129 can be sent without dropping them again.
    Box(MarketWindow::SellPriceId).SetText("1e40");
    market.CreateSellOffer();
    EXPECT_TRUE(sent.empty()) << "a price no offer may have";
    Box(MarketWindow::SellPriceId).SetText("0.129");
    market.CreateSellOffer();
    EXPECT_EQ(market.GetCreateSellItem(), nullptr);

    auto ring = Item(Ring, 1);
    ring->SetPosition({0xFFFF, 3, 0});
    // No frame is drawn between the two offers, so the first window's removal is finished by hand
    // before the next drop opens it again.
    test.gui.FinishRemoval(MarketWindow::SellWindowId);
    market.OnItemDropped(std::move(ring));
    // A piece is sold singly: its amount box is locked and the request carries 1.
    EXPECT_TRUE(Box(MarketWindow::SellAmountId).HasFlag(GUIControlFlag::Disabled));
    Box(MarketWindow::SellPriceId).SetText("2000000000");
    market.CreateSellOffer();
    EXPECT_EQ(sent, (std::vector<std::string>{"create sell 2050 0.129 4 (65535 64 1)",
                                              "create sell 2052 2e+09 1 (65535 3 0)"}))
        << "the server decides on a price above any total";
}

TEST_F(MarketWindowTest, TheBuyOfferWindowNamesTheMatchingEntryAtTheSelectedRow) {
    market.AddCatalogueEntry(Apple, "Red Apple");
    market.AddCatalogueEntry(Sword, "Sword");
    market.AddCatalogueEntry(Ring, "Ring of Ages");
    OpenWithOffers();
    market.SelectPage(MarketWindow::MyOffers);
    market.OpenCreateBuyOffer();
    auto& list = *dynamic_cast<GUISelect*>(test.gui.FindControl(MarketWindow::BuyListId));
    // Three entries and the "-- Select item --" line, which stays at index 0 whatever the search.
    // Row counts below are therefore one more than the number of matches.
    EXPECT_EQ(list.GetRowCount(), 4);
    EXPECT_EQ(list.GetItem(0)->text, "-- Select item --");
    Box(MarketWindow::BuySearchId).SetText("r");
    Frame();
    ASSERT_EQ(list.GetRowCount(), 4) << "Red Apple, Sword and Ring of Ages hold an r";
    Box(MarketWindow::BuySearchId).SetText("RING");
    Frame();
    ASSERT_EQ(list.GetRowCount(), 2);
    // The player picks the ring with the mouse: the second row of 20 pixels.
    int rowX = list.x + 20;
    // One pixel of border, the 20 pixels of the placeholder row, then 10 to the middle of the next
    // row.
    int rowY = list.y + 1 + 20 + 10;
    test.gui.OnMouseMove(rowX, rowY);
    test.gui.OnMouseDown(rowX, rowY, 0);
    test.gui.OnMouseUp(rowX, rowY, 0);
    ASSERT_EQ(list.selected, 1);
    // The selection is taken up in a frame: the amount gives way to the tiers once the ring is
    // known to be the chosen item.
    Frame();
    EXPECT_TRUE(Box(MarketWindow::BuyAmountId).HasFlag(GUIControlFlag::Hidden)) << "a piece asks for a tier";
    auto* tiers = test.gui.FindControl(MarketWindow::BuyTiersId);
    // Ticking the last tier box goes out as rarity 3, the final number of the request. The amount
    // is 1, as a piece has no amount to type.
    dynamic_cast<GUICheckbox*>(tiers->children.back())->SetChecked(true, false);
    Box(MarketWindow::BuyPriceId).SetText("12.5");
    market.CreateBuyOffer();

    test.gui.FinishRemoval(MarketWindow::BuyWindowId);
    market.OpenCreateBuyOffer();
    // After reopening nothing is chosen, so the item goes out as 0, and "abc" as a price of 0. The
    // request is still sent, with the typed amount 3 and rarity 0.
    Box(MarketWindow::BuyAmountId).SetText("3");
    Box(MarketWindow::BuyPriceId).SetText("abc");
    market.CreateBuyOffer();
    EXPECT_EQ(sent, (std::vector<std::string>{"create buy 2052 12.5 1 3", "create buy 0 0 3 0"}));
}

TEST_F(MarketWindowTest, AnOfferWindowSendsEveryPriceAFloatCarriesAndSaysWhyItKeepsAnother) {
    OpenWithOffers();
    market.SelectPage(MarketWindow::MyOffers);
    struct Case {
        bool sell;
        const char* price;
        bool sent;
        const char* line;
    };
    // The line shown and the decision to send are separate. A sell price of -5 is called invalid
    // on screen yet still goes out, because a float can hold it; 1e40, nan and inf are held back.
    // The two windows word the same price differently.
    const Case cases[] = {
        {true, "-5", true, "The total offer price is invalid."},
        {true, "2000000000", true, "The total offer price is invalid."},
        {true, "1e40", false, "Please enter a valid price."},
        {true, "nan", false, "Please enter a valid price."},
        {false, "-5", true, "Please enter a valid price."},
        {false, "2000000000", true, "Total offer price is "},
        {false, "-1e40", false, "Please enter a valid price."},
        {false, "inf", false, "Please enter a valid price."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sell ? "sell " : "buy ") + c.price);
        // With my offers showing, a dropped item opens the sell window, while the buy window has a
        // call of its own.
        if (c.sell)
            market.OnItemDropped(Item(Apple, 1));
        else
            market.OpenCreateBuyOffer();
        Box(c.sell ? MarketWindow::SellPriceId : MarketWindow::BuyPriceId).SetText(c.price);
        test.engine.Reset();
        Frame();
        std::vector<DrawnText> drawn = DrawnTextsWithoutOutline(test.engine);
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const DrawnText& text) {
            // Compares the start of the text, since the line for a valid total goes on with the
            // amount.
            return text.text.find(c.line) == 0;
        })) << c.line;
        size_t before = sent.size();
        ASSERT_TRUE(test.Click(c.sell ? MarketWindow::SellCreateId : MarketWindow::BuyCreateId));
        EXPECT_EQ(sent.size(), before + (c.sent ? 1 : 0));
        // A refused price leaves its window open, so it is cancelled here. The frame that follows
        // lets the window go before the next case opens one.
        if (!c.sent)
            ASSERT_TRUE(test.Click(c.sell ? MarketWindow::SellCancelId : MarketWindow::BuyCancelId));
        Frame();
    }
}

TEST_F(MarketWindowTest, TheHistoryTableShowsLocalDatesAndIsFilledAnewEachTime) {
    // The dates are in local time, so the zone is fixed to make the expected text the same on any
    // machine. It holds for the whole process and is not put back afterwards.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(MarketWindow::FormatHistoryDate(1741338300), "03/07/25 09:05");
    market.AddHistory({1741338300, "Sword", "Ann", 2.5f, 3});
    // A trade with a negative time must not appear, which is why one row is expected from two
    // entries.
    market.AddHistory({-5, "Lost", "Bob", 1.0f, 1});
    market.OpenHistory();
    // Opened twice on purpose: a table that was added to instead of filled anew would show the
    // sword twice.
    market.OpenHistory();
    auto& table = *dynamic_cast<GUITable*>(test.gui.FindControl(MarketWindow::HistoryTableId));
    ASSERT_EQ(table.rows.size(), 1u);
    const GUITableRow& row = *table.rows.front();
    EXPECT_EQ(row.GetCell(0)->text, "03/07/25 09:05");
    EXPECT_EQ(row.GetCell(1)->text, "Sword");
    EXPECT_EQ(row.GetCell(2)->text, "Ann");
    EXPECT_EQ(row.GetCell(3)->text, "2.50");
    EXPECT_EQ(row.GetCell(4)->number, 3);
}

// A traded price that is no number shows and sorts as 0, as an offer's does.
TEST_F(MarketWindowTest, AHistoryPriceThatIsNoNumberShowsAsZero) {
    // NaN compares false with any number, so a column holding one has no consistent order. Both
    // the text and the sort value must be 0 for the three of them.
    for (float price : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity()})
        market.AddHistory({1741338300, "Sword", "Ann", price, 1});
    market.OpenHistory();
    auto& table = *dynamic_cast<GUITable*>(test.gui.FindControl(MarketWindow::HistoryTableId));
    ASSERT_EQ(table.rows.size(), 3u);
    for (const auto& row : table.rows) {
        EXPECT_EQ(row->GetCell(3)->text, "0");
        EXPECT_EQ(row->GetCell(3)->sortValue, 0.0);
    }
}

TEST_F(MarketWindowTest, ListsKeepTheirBoundsAndAFullHistoryKeepsTheNewest) {
    OpenWithOffers();
    // Six offers are there already, so this goes well past the limit. The surplus is left out of
    // the offers and of the table alike, which keeps the two the same length.
    for (size_t i = 0; i < MarketWindow::MaxOffers + 5; ++i)
        market.AddItem(Item(Apple, 1), static_cast<uint32_t>(100 + i), "Zed", 1.0f, Food, true);
    EXPECT_EQ(market.GetOffers().size(), MarketWindow::MaxOffers);
    EXPECT_EQ(Table().rows.size(), MarketWindow::MaxOffers);
    // One entry too many, with times from 0 to MaxHistory. Time 0 is the one missing, so the front
    // is 1 and the back is the newest.
    for (size_t i = 0; i < MarketWindow::MaxHistory + 1; ++i)
        market.AddHistory({static_cast<int64_t>(i), "Sword", "Ann", 1.0f, 1});
    ASSERT_EQ(market.GetHistory().size(), MarketWindow::MaxHistory);
    EXPECT_EQ(market.GetHistory().front().time, 1);
    EXPECT_EQ(market.GetHistory().back().time, static_cast<int64_t>(MarketWindow::MaxHistory));
    // The same entry is added again and again and still fills the list to its limit, so equal
    // entries are not merged.
    for (size_t i = 0; i < MarketWindow::MaxCatalogue + 1; ++i)
        market.AddCatalogueEntry(Apple, "Red Apple");
    EXPECT_EQ(market.GetCatalogue().size(), MarketWindow::MaxCatalogue);
}

TEST_F(MarketWindowTest, CloseEndsEveryMarketWindowAndTheMarketOpensAgain) {
    OpenWithOffers();
    market.SelectPage(MarketWindow::MyOffers);
    market.OpenHistory();
    market.OpenCreateBuyOffer();
    test.Click(MarketWindow::CloseId);
    // The window found closed below is looked up after a frame, and likewise after Close().
    Frame();
    EXPECT_EQ(test.gui.FindWindow(MarketWindow::WindowId), nullptr);
    // The close button ends the market's main window alone, whereas Close() takes the buy and
    // history windows with it.
    EXPECT_NE(test.gui.FindWindow(MarketWindow::HistoryWindowId), nullptr) << "the other windows stay";
    market.Close();
    Frame();
    for (int id : {MarketWindow::WindowId, MarketWindow::BuyWindowId, MarketWindow::HistoryWindowId})
        EXPECT_EQ(test.gui.FindWindow(id), nullptr);
    OpenWithOffers();
    EXPECT_TRUE(Table().HasFlag(GUIControlFlag::Hidden)) << "opened again on the category tiles";
    // The market was left on my offers, so this shows that opening starts over on the sell page
    // and does not return to the last one.
    EXPECT_EQ(market.GetPage(), MarketWindow::SellOffers);
}

} // namespace
