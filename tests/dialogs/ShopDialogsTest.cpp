// The NPC's "Shop List" and the "Trade Item" amount window: rows and headers of each tab, the
// switch of a shop whose NPC only buys, what choosing, Ctrl+clicking and dropping send, the
// amount window's texts and what "Trade" sends, and that both close and open again.
#include "dialogs/items_economy/ShoplistWindow.h"
#include "dialogs/items_economy/TradeAmountDialog.h"

#include "DrawnFrame.h"
#include "GuiTestWindow.h"
#include "ScopedItemTypes.h"
#include "ShownTooltipTexts.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITextbox.h"
#include "world/ItemType.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr uint16_t Apple = 2050;
constexpr uint16_t Sword = 2051;
constexpr uint16_t Flask = 2052;

// The arguments follow ShopOffer's own field order, because the braces fill it by position.
// Offer(Apple, 5, 4, true, 3) is an apple at a regular 5 gold, now 4, sold by the NPC, with 3 held
// by the player.
ShopOffer Offer(uint16_t item, uint32_t regular, uint32_t price, bool npcSells, uint32_t held) {
    return {item, regular, price, npcSells, held};
}

// The texts of one list row, copied out of the control so that a whole tab can be compared with a
// single EXPECT_EQ. It keeps no pointer into the list, so it stays valid after a refill.
struct Row {
    std::string text, right, detail, detailRight;
    bool header;
    bool operator==(const Row&) const = default;
};

// GoogleTest prints rows through this when a comparison fails. A header is marked by a leading
// "[", so {"All offers", "", "", "", true} reads "[All offers|||".
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << (row.header ? "[" : "") << row.text << "|" << row.right << "|" << row.detail << "|"
               << row.detailRight;
}

// One select request as the shop sent it: sell is 0 for a choice on the buy tab and 1 for one on
// the sell tab.
struct Selected {
    uint32_t item;
    int sell;
    bool operator==(const Selected&) const = default;
};

class ShopDialogsTest : public testing::Test {
protected:
    // Three types are registered and 60000 is not, so tests use that id for an item without a
    // known type. Flask alone carries the TradedByAmount flag.
    void SetUp() override {
        test.UseFixedWidthFont(7);
        items.Add(Apple).name = "apple";
        items.Add(Sword).name = "sword";
        items.Add(Flask, ItemFlag::TradedByAmount).name = "flask";
    }

    // The requests record what the shop sends instead of passing it to a server. They capture this
    // fixture, so a shop built with them must not outlive it.
    ShoplistWindow::Requests ShopRequests() {
        ShoplistWindow::Requests requests;
        requests.select = [this](uint32_t item, int sell) { selected.push_back({item, sell}); };
        requests.rowMarked = [this](uint32_t item) { marked.push_back(item); };
        requests.serverLine = [this](const std::string& text) { lines.push_back(text); };
        return requests;
    }
    // Opens the window first and fills it afterwards, so the rows come from the explicit FillList.
    // ListAgain takes the other order, where OpenWindow itself has to show the offers.
    void OpenShop(const std::vector<ShopOffer>& offers) {
        // Offers outlive a closed window and AddOffer appends, so without this a second call in
        // one test would list the old offers too.
        shop.ClearOffers();
        shop.OpenWindow();
        for (const ShopOffer& offer : offers)
            shop.AddOffer(offer);
        shop.FillList();
    }
    // As the server's shop list reaches the window: the offers first, then the window opened.
    void ListAgain(const std::vector<ShopOffer>& offers) {
        shop.ClearOffers();
        for (const ShopOffer& offer : offers)
            shop.AddOffer(offer);
        shop.OpenWindow();
    }
    // The shop window must be open: the lookup goes through the control tree, and the result is
    // dereferenced at once. Don't hold the reference across a frame that removes the window.
    GUISelect& List() { return ListOf(test); }
    static GUISelect& ListOf(GuiTestWindow& window) {
        return *dynamic_cast<GUISelect*>(window.gui.FindControl(ShoplistWindow::ListId));
    }
    // Reads the rows in shown order, headers included, so an index into the result is also the
    // index that SetSelected and GetItem take.
    std::vector<Row> Rows() { return RowsOf(test); }
    static std::vector<Row> RowsOf(GuiTestWindow& window) {
        std::vector<Row> rows;
        for (int i = 0; i < ListOf(window).GetRowCount(); ++i) {
            const GUISelectOption& row = *ListOf(window).GetItem(i);
            rows.push_back({row.text, row.rightText, row.detail, row.detailRight, row.header});
        }
        return rows;
    }
    // Gives 0 when the window is gone or no tab is active, so a comparison with a tab's id then
    // fails instead of crashing.
    int ActiveTabId() {
        auto* tabs = dynamic_cast<GUITabgroup*>(test.gui.FindControl(ShoplistWindow::TabsId));
        return tabs && tabs->activeTab ? tabs->activeTab->id : 0;
    }
    // A frame, which also removes the windows queued for removal.
    void Frame() { test.gui.Draw(); }

    // A shop window built anew in a window of its own, with these offers.
    struct BuiltShop {
        // Serves as the reference that a reused window is compared with. The font is set before
        // the window opens, to match the fixture's, since drawn frames can only be equal if both
        // use the same text widths.
        BuiltShop(ShoplistWindow::Requests requests, const std::vector<ShopOffer>& offers)
            : shop(test.window, std::move(requests)) {
            test.UseFixedWidthFont(7);
            for (const ShopOffer& offer : offers)
                shop.AddOffer(offer);
            shop.OpenWindow();
        }
        // Declared before the shop because the shop is constructed with a reference to this window
        // and must be destroyed before it.
        GuiTestWindow test{1000, 700};
        ShoplistWindow shop;
    };

    GuiTestWindow test{1000, 700};
    ScopedItemTypes items;
    std::vector<Selected> selected;
    std::vector<uint32_t> marked;
    std::vector<std::string> lines;
    // Declared last: its requests write to the vectors above and it uses the test window, so all
    // of those are built before it and destroyed after it.
    ShoplistWindow shop{test.window, ShopRequests()};
};

// Attaching a control hands the theme's colours down: the window's own come after.
TEST_F(ShopDialogsTest, TheTabStripAndTheListKeepTheirOwnFills) {
    OpenShop({Offer(Apple, 5, 4, true, 3)});
    auto* tabs = dynamic_cast<GUITabgroup*>(test.gui.FindControl(ShoplistWindow::TabsId));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->fillColor, 0x32000000u);
    for (const GUITab* tab : tabs->GetTabs())
        EXPECT_EQ(tab->fillColor, 0u) << tab->title;
    EXPECT_EQ(List().fillColor, 0x1e000000u);
}

TEST_F(ShopDialogsTest, EachTabListsHeldOffersFirstThenAllOffersWithPricesAndNotes) {
    // The five offers cover the price notes and the split by tab. A price below the regular one (4
    // against 5) gives "Sale!", one above it (125 against 100) gives "Event!", and an equal one
    // (12500) gives no note. The last two offers are ones the NPC buys, so they belong to the sell
    // tab.
    OpenShop({Offer(Apple, 5, 4, true, 3), Offer(Sword, 100, 125, true, 0), Offer(Flask, 12500, 12500, true, 0),
              Offer(Apple, 2, 2, false, 3), Offer(60000, 0, 0, false, 0)});
    auto* dialog = dynamic_cast<GUIDialog*>(test.gui.FindWindow(ShoplistWindow::WindowId));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Shop List");
    EXPECT_EQ(dialog->x, 300);
    EXPECT_EQ(dialog->y, 142);
    EXPECT_EQ(ActiveTabId(), ShoplistWindow::BuyTabId);
    // The held apple is listed twice, once under "Inventory items" and again under "All offers";
    // the sword and flask, with none held, appear only in the second group. Prices are grouped by
    // thousands, as in "12 500 gold".
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Inventory items", "", "", "", true},
                                        {"apple", "4 gold", "Sale! From 5 gold", "3 in bag", false},
                                        {"All offers", "", "", "", true},
                                        {"apple", "4 gold", "Sale! From 5 gold", "3 in bag", false},
                                        {"sword", "125 gold", "Event! From 100 gold", "", false},
                                        {"flask", "12 500 gold", "", "", false}}));
    EXPECT_EQ(List().GetItem(3)->icon, Apple) << "the item's picture";

    // Switching the tab is enough to change the rows; no FillList follows. Item 60000 has no type,
    // so its row keeps an empty name but is still listed.
    shop.ShowTab(ShoplistWindow::SellMode);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Inventory items", "", "", "", true},
                                        {"apple", "2 gold", "", "3 in bag", false},
                                        {"All offers", "", "", "", true},
                                        {"apple", "2 gold", "", "3 in bag", false},
                                        {"", "0 gold", "", "", false}}));
}

TEST_F(ShopDialogsTest, AnOffersTooltipShowsTheItemAsItsOwnTooltipDoes) {
    ItemType& sword = *ItemTypes::GetInstance().Get(Sword);
    // The type gets equipment data with a melee value and a property before the shop opens, so
    // there is an attribute for the tooltip to show.
    sword.SetExtra(std::make_unique<EquipmentInfo>());
    sword.GetExtra()->melee = 10;
    sword.AddProperty({"Tobin", 5, 0});
    OpenShop({Offer(Sword, 100, 100, true, 0)});
    GUISelect& list = List();
    ASSERT_EQ(list.GetItem(1)->text, "sword");
    // Aims at the middle of row 1: one pixel below the list's top edge, past the whole header row,
    // then half a row further. Row 1 is the sword because nothing is held and only the "All
    // offers" header precedes it.
    test.gui.OnMouseMove(list.x + 20, list.y + 1 + list.rowHeight + list.rowHeight / 2);
    // The frame is drawn with the pointer in place before the tooltips are, and the texts are read
    // only after both.
    test.gui.Draw();
    test.gui.DrawTooltips();
    std::set<std::string> texts = ShownTooltipTexts(test.gui);
    EXPECT_TRUE(texts.contains("sword"));
    EXPECT_TRUE(texts.contains("Melee")) << "the attributes, whatever the type's own record asks";
    EXPECT_FALSE(texts.contains("Sellable")) << "the market's sale row belongs to the bestiary's loot";
}

TEST_F(ShopDialogsTest, AShopWhoseNpcOnlyBuysOpensOnTheSellTabOnceAShopList) {
    // With no offer the NPC sells, the buy tab would have nothing to show, so the shop moves to
    // the sell tab by itself.
    OpenShop({Offer(Apple, 2, 2, false, 0)});
    EXPECT_EQ(shop.GetMode(), ShoplistWindow::SellMode);
    EXPECT_EQ(ActiveTabId(), ShoplistWindow::SellTabId);
    // The player may still go back to the empty buy tab. The automatic switch happens once for a
    // shop list, so the refill that follows must leave the chosen tab alone.
    shop.ShowTab(ShoplistWindow::BuyMode);
    shop.FillList();
    EXPECT_EQ(shop.GetMode(), ShoplistWindow::BuyMode) << "not undone by a refill";
    // The "All offers" header stays even without offers, while "Inventory items" is left out when
    // nothing is held.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"All offers", "", "", "", true}}));

    shop.ClearOffers();
    shop.FillList();
    EXPECT_EQ(Rows(), (std::vector<Row>{{"All offers", "", "", "", true}})) << "an empty shop";
    // Only a header is there to choose, so no request may be sent.
    shop.Choose();
    EXPECT_TRUE(selected.empty());
}

TEST_F(ShopDialogsTest, ChoosingCtrlClickingAndDroppingSendTheirRequests) {
    // One offer for each direction: the buy tab holds the header and the sword, the sell tab lists
    // the held apple in both groups.
    OpenShop({Offer(Sword, 100, 100, true, 0), Offer(Apple, 2, 2, false, 1)});
    List().SetSelected(0);
    shop.Choose();
    EXPECT_TRUE(selected.empty()) << "a header chooses nothing";
    List().SetSelected(1);
    // Goes through the button instead of calling Choose, which also proves that the button is
    // wired to it.
    ASSERT_TRUE(test.Click(ShoplistWindow::ChooseId));
    EXPECT_EQ(selected, (std::vector<Selected>{{Sword, 0}}));

    // Sets the mark directly, standing in for a Ctrl+click on row 1. The shop picks it up while a
    // frame is drawn and must clear it, or the second frame would send the request again.
    List().marked = 1;
    Frame();
    Frame();
    EXPECT_EQ(marked, (std::vector<uint32_t>{Sword})) << "one request a Ctrl+click";

    // A drop means selling, so on the buy tab it only produces a line of advice and no select
    // request.
    shop.OnItemDropped(Apple);
    EXPECT_EQ(lines, (std::vector<std::string>{"Choose the Sell to NPC tab if you want to sell items."}));
    shop.ShowTab(ShoplistWindow::SellMode);
    // The NPC does not buy the sword, so this drop is refused with a line. The apple dropped next
    // is among the NPC's purchases and sends a select request with sell set to 1.
    shop.OnItemDropped(Sword);
    shop.OnItemDropped(Apple);
    EXPECT_EQ(lines.back(), "You can not sell this item here.");
    EXPECT_EQ(selected.back(), (Selected{Apple, 1}));
    // Row 3 is the apple under "All offers": rows 0 and 2 are the headers and row 1 is the same
    // apple as a held item.
    List().SetSelected(3);
    shop.Choose();
    EXPECT_EQ(selected.back(), (Selected{Apple, 1})) << "the sell tab's choice sells";
}

TEST_F(ShopDialogsTest, TheShopClosesByItsButtonOrTheServerAndOpensAgainOnTheBuyTab) {
    // The first pass closes by the button, the second by Hide as the server's end of trade does.
    // Both must leave the same state behind.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        OpenShop({Offer(Sword, 100, 100, true, 0), Offer(Apple, 2, 2, false, 1)});
        shop.ShowTab(ShoplistWindow::SellMode);
        if (way == 0)
            ASSERT_TRUE(test.Click(ShoplistWindow::CloseId));
        else
            shop.Hide();
        // Closing only queues the window for removal; this frame carries it out, and IsOpen is
        // checked after that.
        Frame();
        EXPECT_FALSE(shop.IsOpen());
        EXPECT_EQ(shop.GetOffers(ShoplistWindow::NpcSells).size(), 1u) << "the offers stay";
        OpenShop({Offer(Sword, 100, 100, true, 0)});
        EXPECT_EQ(shop.GetMode(), ShoplistWindow::BuyMode);
        // Exactly one window may hang under the root; a second would mean that the closed one was
        // left in the tree.
        EXPECT_EQ(test.gui.root->children.size(), 1u);
        // Leaves the shop closed, so the second pass starts with a newly built window as the first
        // did.
        shop.Hide();
        Frame();
    }
}

// Ended by the server and listed again before the next frame, the shop's window is kept rather
// than built again: it must look and act as one just built, with the new offers.
TEST_F(ShopDialogsTest, AShopListedAgainWhileClosingLooksAsOneJustBuilt) {
    OpenShop({Offer(Sword, 100, 100, true, 0), Offer(Apple, 2, 2, false, 1), Offer(Flask, 9, 9, false, 0)});
    GUIControl* kept = test.gui.FindWindow(ShoplistWindow::WindowId);
    ASSERT_NE(kept, nullptr);
    // The serial tells whether it is the same control. A pointer could not, since a new window may
    // be allocated at the address of a deleted one.
    const int32_t keptSerial = kept->serial;
    // From here to Hide the window is put into a state unlike a new one: moved, on the other tab,
    // another row selected and the focus gone. Each of these must be reset when the shop is listed
    // again.
    kept->MoveBy(-30, 25);
    auto* tabs = dynamic_cast<GUITabgroup*>(test.gui.FindControl(ShoplistWindow::TabsId));
    // Sets the strip's active tab, while ShowTab below sets the shop's mode, so both are away from
    // the buy tab.
    tabs->SetActiveTab(tabs->GetTabs().back());
    shop.ShowTab(ShoplistWindow::SellMode);
    List().SetSelected(2);
    test.gui.focus = nullptr;
    // No frame follows, so the window is still in the tree and waiting for removal when the next
    // offers arrive.
    shop.Hide();
    const std::vector<ShopOffer> offers = {Offer(Apple, 5, 4, true, 3), Offer(Sword, 100, 125, true, 0),
                                           Offer(Flask, 2, 2, false, 0)};
    shop.ClearOffers();
    for (const ShopOffer& offer : offers)
        shop.AddOffer(offer);
    shop.OpenWindow();
    ASSERT_NE(test.gui.FindWindow(ShoplistWindow::WindowId), nullptr);
    EXPECT_EQ(test.gui.FindWindow(ShoplistWindow::WindowId)->serial, keptSerial) << "kept, not built again";
    // This frame would delete the window if it were still queued for removal, so finding the same
    // serial afterwards shows that it no longer is.
    Frame();
    ASSERT_NE(test.gui.FindWindow(ShoplistWindow::WindowId), nullptr);
    EXPECT_EQ(test.gui.FindWindow(ShoplistWindow::WindowId)->serial, keptSerial)
        << "its removal was called off";

    BuiltShop built(ShopRequests(), offers);
    // Comparing what both windows draw also catches leftovers that no single check below names,
    // such as the old position.
    EXPECT_EQ(DrawnFrame(test), DrawnFrame(built.test));
    EXPECT_EQ(shop.GetMode(), ShoplistWindow::BuyMode);
    EXPECT_EQ(ActiveTabId(), ShoplistWindow::BuyTabId);
    EXPECT_EQ(List().selected, 0);
    EXPECT_EQ(test.gui.focus, &List());
    EXPECT_EQ(test.gui.defaultButtonId, ShoplistWindow::ChooseId);
    // Row 1 is the held apple of the new list. Before the window was hidden, row 1 of the buy tab
    // was the sword, so a stale row would send the wrong item.
    List().SetSelected(1);
    ASSERT_TRUE(test.Click(ShoplistWindow::ChooseId));
    EXPECT_EQ(selected, (std::vector<Selected>{{Apple, 0}})) << "the kept window buys what it shows";
}

// Listed again with the offers it shows, the shop keeps its rows rather than making them again:
// open or on its way out, it must look and act as one filled anew.
TEST_F(ShopDialogsTest, AShopListedAgainWithTheSameOffersKeepsItsRowsAsFilledAnew) {
    std::vector<ShopOffer> offers;
    // Twelve offers alternate sword and apple at prices 8 to 19, with 0, 1 or 2 held in turn.
    // Eight of them are held, so the buy tab has 22 rows: a header, 8 held offers, a header and
    // all 12.
    for (int i = 0; i < 12; ++i)
        offers.push_back(Offer(i % 2 ? Apple : Sword, 10, 8 + i, true, i % 3));
    offers.push_back(Offer(Flask, 9, 9, false, 0));
    for (bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "closing" : "open");
        OpenShop(offers);
        // Row 11 is the second offer under "All offers", since rows 0 to 9 are the two headers and
        // the eight held offers.
        List().SetSelected(11);
        List().SetScrollValue(200);
        // A closing shop must come back as new, so it also gets a filter and a mark to lose. An
        // open one keeps its selection.
        if (closing) {
            List().SetFilter("app");
            List().marked = 3;
            shop.Hide();
        }
        // The tooltip object belongs to its row, so finding the same pointer after the relisting
        // shows that the row was not rebuilt.
        const GUITooltip* tooltip = List().GetItem(11)->rowTooltip;
        ListAgain(offers);
        ASSERT_NE(List().GetItem(11), nullptr);
        EXPECT_EQ(List().GetItem(11)->rowTooltip, tooltip) << "kept, not made again";

        BuiltShop built(ShopRequests(), offers);
        GuiTestWindow& other = built.test;
        // Relisting an open shop keeps the chosen row and scrolls it into view, so the reference
        // window is brought to that state before comparing. After closing, the reference stays as
        // built.
        if (!closing) {
            ListOf(other).SetSelected(11);
            ListOf(other).ScrollToSelected();
        }
        EXPECT_EQ(Rows(), RowsOf(other));
        EXPECT_EQ(List().selected, ListOf(other).selected);
        EXPECT_EQ(List().marked, ListOf(other).marked);
        EXPECT_EQ(List().GetScrollValue(), ListOf(other).GetScrollValue());
        EXPECT_EQ(DrawnFrame(test), DrawnFrame(other));
        shop.Hide();
        Frame();
    }
}

// The types of items the shop does not offer may arrive between two lists: its rows stay.
TEST_F(ShopDialogsTest, AShopListedAgainAfterAnotherItemsTypeArrivedKeepsItsRows) {
    const std::vector<ShopOffer> offers = {Offer(Apple, 5, 4, true, 3), Offer(Sword, 100, 125, true, 0)};
    OpenShop(offers);
    const GUITooltip* tooltip = List().GetItem(1)->rowTooltip;
    // The type table changes between two equal lists, but not for an item on offer, so this alone
    // must not cause a rebuild.
    items.Add(2060).name = "shield";
    ListAgain(offers);
    ASSERT_NE(List().GetItem(1), nullptr);
    EXPECT_EQ(List().GetItem(1)->rowTooltip, tooltip) << "kept, not made again";

    BuiltShop built(ShopRequests(), offers);
    EXPECT_EQ(Rows(), RowsOf(built.test));
    EXPECT_EQ(DrawnFrame(test), DrawnFrame(built.test));
}

TEST_F(ShopDialogsTest, AShopListedAgainFollowsAChangedOfferOrItemType) {
    const std::vector<ShopOffer> offers = {Offer(Apple, 5, 4, true, 3), Offer(Sword, 100, 125, true, 0)};
    OpenShop(offers);
    // Only the apple's price differs, from 4 to 6, which passes the regular 5 and so turns the
    // note from "Sale!" into "Event!".
    ListAgain({Offer(Apple, 5, 6, true, 3), Offer(Sword, 100, 125, true, 0)});
    EXPECT_EQ(Rows()[1], (Row{"apple", "6 gold", "Event! From 5 gold", "3 in bag", false}));
    // Puts the original offers back first, so that the next relisting differs from this one in the
    // sword's type alone.
    ListAgain(offers);
    // The offers stay equal while the type behind one of them changes. Comparing offers alone
    // would keep the old name in the row.
    items.Add(Sword).name = "long sword";
    ListAgain(offers);
    EXPECT_EQ(Rows().back(), (Row{"long sword", "125 gold", "Event! From 100 gold", "", false}));
}

TEST_F(ShopDialogsTest, AKeptRowShowsItsAnimatedItemAsOneMadeNow) {
    // Two pictures of a tenth of a second each.
    ItemType& torch = items.Add(2053);
    torch.name = "torch";
    torch.phases = 1;
    torch.phaseSpeed = 10;
    const std::vector<ShopOffer> offers = {Offer(2053, 5, 5, true, 0)};
    OpenShop(offers);
    const int shown = List().GetItem(1)->icon;
    // Waits until the animation has left the picture stored in the row, so that a kept row with
    // its old icon can be told from an updated one.
    while (Thing::GetSpriteIndex(2053, 1, nullptr) == shown)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ListAgain(offers);
    EXPECT_EQ(List().GetItem(1)->icon, Thing::GetSpriteIndex(2053, 1, nullptr));
}

TEST_F(ShopDialogsTest, AShopListAtItsBoundKeepsEveryOfferAndNoMore) {
    shop.ClearOffers();
    shop.OpenWindow();
    // Three offers more than the bound are added; the surplus must be dropped. The offers are
    // identical, and the row count shows that duplicates are not merged.
    for (int i = 0; i < MaxShopOffers + 3; ++i)
        shop.AddOffer(Offer(Apple, 1, 1, true, 0));
    shop.FillList();
    EXPECT_EQ(shop.GetOffers(ShoplistWindow::NpcSells).size(), static_cast<size_t>(MaxShopOffers));
    // One row for each offer plus the "All offers" header; nothing is held, so there is no second
    // group.
    EXPECT_EQ(List().GetRowCount(), MaxShopOffers + 1);
}

// Builds on the shop fixture for its window, item types and Frame. The shop itself stays closed in
// these tests.
class TradeAmountTest : public ShopDialogsTest {
protected:
    TradeAmountDialog::Requests Requests() {
        TradeAmountDialog::Requests requests;
        requests.trade = [this](int item, uint32_t amount, int buying) { trades.push_back({item, amount, buying}); };
        return requests;
    }
    // Replaces the whole text of the amount field. The dialog must be open, as the field is looked
    // up in the tree and used at once.
    void Type(const std::string& text) {
        dynamic_cast<GUITextbox*>(test.gui.FindControl(TradeAmountDialog::AmountId))->SetText(text);
    }
    std::string Typed() {
        return dynamic_cast<GUITextbox*>(test.gui.FindControl(TradeAmountDialog::AmountId))->GetText();
    }

    // One trade request as sent; buying is 1 when the player buys from the NPC.
    struct Sent {
        int item;
        uint32_t amount;
        int buying;
        bool operator==(const Sent&) const = default;
    };
    std::vector<Sent> trades;
    // Declared after trades, which its request writes to, so the vector exists for as long as the
    // dialog does.
    TradeAmountDialog dialog{test.window, Requests()};
};

TEST_F(TradeAmountTest, BuyingTellsWhatTheGoldPaysForAndMaximumWritesIt) {
    struct Case {
        const char* name;
        uint32_t price;
        uint64_t gold;
        std::string lastLine;
        std::string maximum;
    };
    // The affordable number is the gold divided by the price: 120 / 5 = 24, and 120 / 200 = 0. At
    // 1 gold each, 25000 gold pays for 25 000 pieces, yet "Maximum" writes no more than 10000, so
    // the text and the field differ there.
    const Case cases[] = {
        {"a few", 5, 120, "That means you can buy 24 of them.", "24"},
        {"too poor", 200, 120, "You can not afford to buy this item.", "0"},
        {"more than ten thousand", 1, 25000, "That means you can buy 25 000 of them.", "10000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.OpenWindow({Apple, c.price, c.gold, true, false});
        EXPECT_EQ(dialog.Explanation(), "You are buying apple for " + std::to_string(c.price) + " gold each.\nYou have " +
                                            (c.gold == 25000 ? "25 000" : std::to_string(c.gold)) +
                                            " gold available.\n" + c.lastLine);
        EXPECT_STREQ(dialog.MaximumLabel(), "Maximum");
        dialog.FillMaximum();
        EXPECT_EQ(Typed(), c.maximum);
        // Close with a frame after it removes the window, so each case starts from a new one
        // instead of resetting the last.
        dialog.Close();
        Frame();
    }
}

TEST_F(TradeAmountTest, SellingTellsWhatIsCarriedOfPiecesOrEmptyItems) {
    struct Case {
        uint16_t item;
        uint64_t carried;
        std::string rest;
    };
    // The line about the gold appears only from two pieces on: 3000 x 2 = 6 000 and 4 x 2 = 8. For
    // a single piece the text ends in the newline before it. The gold is grouped by thousands, the
    // carried count is not.
    const Case cases[] = {
        {Apple, 1, "You are carrying 1 piece of this item with you.\n"},
        {Apple, 0, "You are not carrying this item with you."},
        {Apple, 3000, "You are carrying 3000 pieces of this item with you.\nThat means you will get 6 000 gold if you sell them all."},
        {Flask, 1, "You are carrying 1 empty item of this type with you.\n"},
        {Flask, 0, "You are not carrying any empty items of this type."},
        {Flask, 4, "You are carrying 4 empty items of this type with you.\nThat means you will get 8 gold if you sell them all."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        // The last value selects the wording for empty items and is set for the flask only; the
        // texts for none, one and several all change with it.
        dialog.OpenWindow({c.item, 2, c.carried, false, c.item == Flask});
        std::string name = c.item == Flask ? "flask" : "apple";
        EXPECT_EQ(dialog.Explanation(), "You are selling " + name + " for 2 gold each.\n" + c.rest);
        EXPECT_STREQ(dialog.MaximumLabel(), "Sell all");
        dialog.Close();
        Frame();
    }
    dialog.OpenWindow({60000, 2, 0, false, false});
    // rfind with position 0 can match only at the start, so this checks the beginning of the text
    // and leaves the rest open.
    EXPECT_EQ(dialog.Explanation().rfind("You are selling an unknown item for", 0), 0u);
}

// The gold for everything carried is the true product, held at the most the figure shows; a
// product past 64 bits does not wrap round to a small figure.
TEST_F(TradeAmountTest, SellingAHugeCountNamesTheTrueGoldHeldAtTheMostShown) {
    struct Case {
        uint32_t price;
        uint64_t carried;
        std::string gold;
    };
    // The first product, 2^63 - 2, still fits and is shown exactly. The second, 3 x 2^62, fits in
    // 64 unsigned bits but passes the largest figure, 2^63 - 1. The others pass 64 bits: 2 x (2^63
    // + 1) would wrap round to 2, and 4 x 2^63 to 0.
    const Case cases[] = {
        {2, (uint64_t{1} << 62) - 1, "9 223 372 036 854 775 806"},
        {3, uint64_t{1} << 62, "9 223 372 036 854 775 807"},
        {2, (uint64_t{1} << 63) + 1, "9 223 372 036 854 775 807"},
        {4, uint64_t{1} << 63, "9 223 372 036 854 775 807"},
        {0xFFFFFFFF, std::numeric_limits<uint64_t>::max(), "9 223 372 036 854 775 807"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carried);
        dialog.OpenWindow({Apple, c.price, c.carried, false, false});
        std::string text = dialog.Explanation();
        EXPECT_EQ(text.substr(text.rfind('\n') + 1), "That means you will get " + c.gold + " gold if you sell them all.");
        dialog.Close();
        Frame();
    }
}

TEST_F(TradeAmountTest, TheAmountIsReadAsTypedTheTotalTurnsRedAndTradeSendsIt) {
    // At 5 gold each and 12 gold available, two apples (10) can be paid for and three (15) cannot.
    dialog.OpenWindow({Apple, 5, 12, true, false});
    auto* window = test.gui.FindWindow(TradeAmountDialog::WindowId);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->x, 275);
    EXPECT_EQ(window->y, 233);
    EXPECT_EQ(Typed(), "1");
    struct Case {
        std::string typed;
        int32_t amount;
        std::string total;
        bool over;
    };
    // Leading spaces and trailing letters are skipped, so " 3x" reads as 3, and text without a
    // number counts as 0. A negative amount gives a negative total, which is not over what is
    // available.
    for (const Case& c : {Case{"2", 2, "Total price: 10 gold", false}, Case{" 3x", 3, "Total price: 15 gold", true},
                          Case{"abc", 0, "Total price: 0 gold", false}, Case{"-4", -4, "Total price: -20 gold", false}}) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);
        EXPECT_EQ(dialog.Amount(), c.amount);
        EXPECT_EQ(dialog.TotalText(), c.total);
        EXPECT_EQ(dialog.OverAvailable(), c.over);
    }
    // A second offer while open changes the texts and keeps the amount typed.
    Type("3");
    // With 500 gold the same three apples, 15 gold in all, are no longer over the limit.
    dialog.OpenWindow({Apple, 5, 500, true, false});
    EXPECT_EQ(Typed(), "3");
    EXPECT_FALSE(dialog.OverAvailable());
    Frame();
    ASSERT_TRUE(test.Click(TradeAmountDialog::TradeId));
    EXPECT_EQ(trades, (std::vector<Sent>{{Apple, 3, 1}}));
    // Trading closes the dialog, but the window leaves the tree only with this frame.
    Frame();
    EXPECT_FALSE(dialog.IsOpen());
}

TEST_F(TradeAmountTest, CancelClosesWithoutSendingAndTheWindowOpensAgain) {
    dialog.OpenWindow({Apple, 5, 12, false, false});
    // The label is written while a frame is drawn, so it can't be checked before one.
    Frame();
    auto* maximum = dynamic_cast<GUIButton*>(test.gui.FindControl(TradeAmountDialog::MaximumId));
    ASSERT_NE(maximum, nullptr);
    EXPECT_EQ(maximum->label, "Sell all") << "set by the frame";
    ASSERT_TRUE(test.Click(TradeAmountDialog::CancelId));
    Frame();
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_TRUE(trades.empty());
    dialog.OpenWindow({Apple, 5, 12, false, false});
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_EQ(Typed(), "1") << "a new window starts at one";

    // The window built anew is the one a later offer while closing resets.
    Type("7");
    // No frame follows this Close, so the next OpenWindow meets a window that is still closing.
    // The typed 7 must go back to 1, and the focus and default button must be set again.
    dialog.Close();
    test.gui.focus = nullptr;
    dialog.OpenWindow({Apple, 5, 12, false, false});
    EXPECT_EQ(Typed(), "1");
    EXPECT_EQ(test.gui.focus, test.gui.FindControl(TradeAmountDialog::AmountId));
    EXPECT_EQ(test.gui.defaultButtonId, TradeAmountDialog::TradeId);
}

// Cancelled and offered again before the next frame, the window is kept rather than built again:
// it must look and act as one just built, for the new offer.
TEST_F(TradeAmountTest, AnOfferWhileTheWindowIsClosingShowsItAsANewWindow) {
    dialog.OpenWindow({Apple, 5, 12, false, false});
    Frame();
    GUIControl* kept = test.gui.FindWindow(TradeAmountDialog::WindowId);
    ASSERT_NE(kept, nullptr);
    const int32_t keptSerial = kept->serial;
    kept->MoveBy(20, 20);
    Type("7");
    dialog.Close();
    test.gui.focus = nullptr;
    // The new offer buys where the old one sold, and has another price and amount, so any text
    // left from the first offer would show in the drawn frame.
    dialog.OpenWindow({Apple, 4, 30, true, false});
    ASSERT_NE(test.gui.FindWindow(TradeAmountDialog::WindowId), nullptr);
    EXPECT_EQ(test.gui.FindWindow(TradeAmountDialog::WindowId)->serial, keptSerial)
        << "kept, not built again";
    EXPECT_EQ(Typed(), "1");
    EXPECT_EQ(test.gui.focus, test.gui.FindControl(TradeAmountDialog::AmountId));
    EXPECT_EQ(test.gui.defaultButtonId, TradeAmountDialog::TradeId);

    GuiTestWindow other{1000, 700};
    other.UseFixedWidthFont(7);
    // The reference dialog has a window of its own and is never clicked, so the single trade
    // recorded below comes from the kept one.
    TradeAmountDialog built{other.window, Requests()};
    built.OpenWindow({Apple, 4, 30, true, false});
    EXPECT_EQ(DrawnFrame(test), DrawnFrame(other));
    ASSERT_TRUE(test.Click(TradeAmountDialog::TradeId));
    EXPECT_EQ(trades, (std::vector<Sent>{{Apple, 1, 1}}));
}

} // namespace
