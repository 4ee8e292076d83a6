// Economy, house and hunting messages: each read whole with and without a game screen, cut short
// or with counts beyond its bytes read safely, and in game each lands in its window or the task
// tracker.
#include "ProtocolRig.h"
#include "GameDialogsOf.h"
#include "RecordReader.h"
#include "WorldRig.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/items_economy/HouseBiddingDialog.h"
#include "dialogs/items_economy/MarketWindow.h"
#include "gui/KGUI.h"
#include "dialogs/items_economy/OutfitWindow.h"
#include "dialogs/items_economy/RewardWindow.h"
#include "world/Thing.h"
#include "dialogs/items_economy/SummonMonsterDialog.h"
#include "dialogs/library_social/HouseWindow.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUISelect.h"
#include "gui/GUITable.h"
#include "panels/ExperienceCalculator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

// Market page with bank balance 5000: a sell row with details (count 3, owner "Ann") and a buy
// row without (item 7, count 9).
Bytes MarketPage() {
    // The byte after the opcode is 1 for a new page, and only then does the bank balance follow.
    // In the first row, the flags 0x03 announce a count and an owner text; the last number of each
    // row is the offer's count.
    return RecordBytes()
        .U8(47).U8(1).U64(5000).U32(2)
        .U32(11).U8(2).U8(1).Float(2.5f).String("You").U8(1).U16(3031).Varint(0x03).U16(3).String("Ann").U32(3)
        .U32(12).U8(0).U8(0).Float(1.0f).String("Bob").U8(0).U16(7).U32(9)
        .bytes;
}

Bytes MarketMore() {
    // With 0 after the opcode the rows join the page shown, and no balance is sent.
    return RecordBytes().U8(47).U8(0).U32(1).U32(13).U8(0).U8(0).Float(4.0f).String("Cy").U8(0).U16(8).U32(1).bytes;
}

Bytes MarketOffers() {
    // One trade: time, item name, seller, price and count.
    return RecordBytes().U8(48).U32(1).U32(21).String("Ann").String("sells").Float(3.0f).U32(4).bytes;
}

Bytes ItemChoices() {
    return RecordBytes().U8(54).U16(2).U16(3031).String("gold coin").U16(7).String("stone").bytes;
}

Bytes HouseBidding() {
    return RecordBytes().U8(41).U8(1).U16(1).U32(77).String("Hut").String("Ann").U32(100).U32(3600).U32(50).bytes;
}

Bytes HouseManagementBytes() {
    // After position (100, 200, 7), role 2 and flags 5 come three lists, each led by a one-byte
    // count: invitees, tile permissions and decorations.
    return RecordBytes()
        .U8(40).String("Meadow Hut").U16(100).U16(200).U8(7).U8(2).U8(5)
        .U8(1).String("Bob").U8(1)
        .U8(1).String("Cy").U8(3)
        .U8(1).U32(9).String("Lamp").String("20")
        .bytes;
}

Bytes LootDialog() {
    // Title and text, then a one-byte count of entries, each with item id, item count and hover
    // text.
    return RecordBytes().U8(71).String("Reward").String("Well done").U8(2).U32(3031).U16(50).String("gold")
        .U32(7).U16(1).String("stone").bytes;
}

Bytes KillTaskSet(int mode, int id, const std::string& name, int done, int total) {
    // Modes 0 and 2 both set a task in these tests; the kills done come before the total.
    return RecordBytes().U8(65).U8(mode).U16(id).String(name).String("").U16(done).U16(total).bytes;
}

Bytes KillTaskRemoved(int id) {
    // Mode 1 removes a task, so the message ends after the id.
    return RecordBytes().U8(65).U8(1).U16(id).bytes;
}

Bytes SummonList() {
    return RecordBytes().U8(45).U8(2).String("Rat").U16(20).String("Wolf").U16(55).bytes;
}

// One outfit of kind 7 (passed as 0), one hair style of kind 3, no beard, flag set.
Bytes OutfitWindowLooks() {
    // The three bytes after the opcode count outfits, hair styles and beards: 1, 1 and 0. An
    // outfit has an addon count after its value (128, kind 7, value 2, 1 addon); a hair style ends
    // with its value (5, kind 3, value 4).
    return RecordBytes().U8(51).U8(1).U8(1).U8(0).U32(128).U8(7).U16(2).U8(1).U32(5).U8(3).U16(4).U8(1).bytes;
}

// One whole message, with the label that a failure is reported under.
struct Case {
    const char* name;
    Bytes part;
};

// Both the whole-read and the cut-short test run over this list, so a message added here is
// covered by both.
std::vector<Case> Cases() {
    return {{"market page", MarketPage()},
            {"market rows", MarketMore()},
            {"market offers", MarketOffers()},
            {"market item choices", ItemChoices()},
            {"house bidding", HouseBidding()},
            {"house management", HouseManagementBytes()},
            {"loot dialog", LootDialog()},
            {"kill task", KillTaskSet(0, 4, "Rats", 1, 10)},
            {"kill task removed", KillTaskRemoved(4)},
            {"summon list", SummonList()},
            {"outfit window", OutfitWindowLooks()}};
}

GameDialogs& Dialogs(WorldRig& rig) {
    return DialogsOf(*rig.screen);
}

// The rows of the open summon window, or null.
GUISelect* SummonRows(GameDialogs& dialogs) {
    return dialogs.summonMonsterDialog->FindList();
}

} // namespace

TEST(ProtocolEconomyTest, EachMessageIsReadWholeWithAndWithoutAGameScreen) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        {
            // The inner block destroys this rig, which has no game screen, before the world rig is
            // built.
            ProtocolRig rig;
            rig.DeliverParts({c.part, c.part});
            EXPECT_EQ(rig.State(), ConnectionState::Connected);
        }
        WorldRig rig;
        rig.DeliverParts({c.part, c.part});
        // Loot dialogs and kill counters only post their work, so their windows are not touched
        // until this runs.
        rig.RunPosted();
        EXPECT_EQ(rig.State(), ConnectionState::Connected);
    }
}

TEST(ProtocolEconomyTest, EveryMessageCutShortIsReadSafely) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        ExpectEveryCutReadSafely(c.part);
    }
}

// Six messages claim far more entries than they carry, up to 4294967295, and each carries exactly
// one. The one whole entry has to be kept, and the reader has to stop where the bytes end.
TEST(ProtocolEconomyTest, CountsBeyondTheBytesStopAtTheEndOfTheMessage) {
    WorldRig rig;
    auto started = std::chrono::steady_clock::now();
    rig.Deliver({RecordBytes().U8(47).U8(1).U64(1).U32(0xFFFFFFFF).U32(1).U8(0).U8(0).Float(1).String("a").U8(0)
                     .U16(7).U32(1).bytes});
    rig.Deliver({RecordBytes().U8(48).U32(0xFFFFFFFF).U32(1).String("a").String("b").Float(1).U32(1).bytes});
    rig.Deliver({RecordBytes().U8(54).U16(0xFFFF).U16(7).String("stone").bytes});
    rig.Deliver({RecordBytes().U8(41).U8(0).U16(0xFFFF).U32(1).String("Hut").String("").U32(1).U32(2).U32(3).bytes});
    rig.Deliver({RecordBytes().U8(45).U8(255).String("Rat").U16(20).bytes});
    rig.Deliver({RecordBytes().U8(71).String("t").String("x").U8(255).U32(1).U16(2).String("gold").bytes});
    rig.RunPosted();
    // A reader that went on counting to 0xFFFFFFFF after the bytes ran out would take far longer
    // or fill the memory; the limit is wide enough for slow machines.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // A count that is too high is not treated as a protocol error: the connection stays up.
    EXPECT_EQ(rig.State(), ConnectionState::Connected);
    GameDialogs& dialogs = Dialogs(rig);
    EXPECT_EQ(dialogs.marketWindow->GetOffers().size(), 1u);
    EXPECT_EQ(dialogs.marketWindow->GetHistory().size(), 1u);
    EXPECT_EQ(dialogs.marketWindow->GetCatalogue().size(), 1u);
    EXPECT_EQ(dialogs.houseBiddingDialog->GetHouses().size(), 1u);
    ASSERT_NE(SummonRows(dialogs), nullptr);
    EXPECT_EQ(SummonRows(dialogs)->GetRowCount(), 1);
    // The size is asserted first, because the next line indexes the page.
    ASSERT_EQ(dialogs.rewardWindow->GetPages().size(), 1u);
    EXPECT_EQ(dialogs.rewardWindow->GetPages()[0].entries.size(), 1u);
}

TEST(ProtocolEconomyTest, MarketPagesFillTheRowsAndOnlyANewPageClearsAndOpens) {
    WorldRig rig;
    rig.DeliverParts({MarketPage()});
    // The window object outlives its closing, so this one reference serves the whole test.
    MarketWindow& market = *Dialogs(rig).marketWindow;
    EXPECT_TRUE(market.IsOpen());
    EXPECT_EQ(market.GetBankBalance(), 5000u);
    ASSERT_EQ(market.GetOffers().size(), 2u);
    // This reference and the one to the buy row point into the window's list, so they are used
    // only before the next message changes it.
    const MarketOffer& sell = market.GetOffers()[0];
    EXPECT_EQ(sell.offerId, 11u);
    EXPECT_EQ(sell.category, 2);
    EXPECT_TRUE(sell.sell);
    EXPECT_FLOAT_EQ(sell.price, 2.5f);
    EXPECT_EQ(sell.playerName, "You");
    // The offer's count comes from the end of the row, the item's count from the details; in this
    // sample both are 3.
    EXPECT_EQ(sell.count, 3);
    EXPECT_EQ(sell.item->GetId(), 3031u);
    EXPECT_EQ(sell.item->GetCount(), 3);
    EXPECT_EQ(sell.item->ownerText, "Ann");
    const MarketOffer& buy = market.GetOffers()[1];
    EXPECT_FALSE(buy.sell);
    EXPECT_EQ(buy.item->GetId(), 7u) << "a row without details still has its item and count";
    EXPECT_EQ(buy.item->GetCount(), 9);

    // Close and FinishRemoval take the window away completely, so that only the next message could
    // open it again.
    market.Close();
    rig.screen->gui->FinishRemoval(MarketWindow::WindowId);
    rig.DeliverParts({MarketMore()});
    EXPECT_FALSE(market.IsOpen()) << "rows for the page shown do not open the window";
    // Two rows of the page and one added make three, with the new one, 13, at the end.
    ASSERT_EQ(market.GetOffers().size(), 3u);
    EXPECT_EQ(market.GetOffers()[2].offerId, 13u);

    rig.DeliverParts({MarketPage()});
    EXPECT_EQ(market.GetOffers().size(), 2u) << "a new page frees the rows shown";
}

// The same page sent again keeps the rows and items it filled; rows added between, or a page
// differing in one byte, fill them anew.
TEST(ProtocolEconomyTest, TheSamePageAgainKeepsItsRowsAndAnyChangeFillsThemAnew) {
    // Two signs tell whether a page was filled anew: the address of a table row and a reference
    // that finds nothing once its item has been replaced.
    WorldRig rig;
    rig.DeliverParts({MarketPage()});
    MarketWindow& market = *Dialogs(rig).marketWindow;
    ASSERT_EQ(market.GetOffers().size(), 2u);
    // The address is only compared later, never followed, since the row may be gone by then.
    const GUITableRow* row = market.GetOffers()[0].row;
    ASSERT_NE(row, nullptr);
    // A page filled anew makes its items again from those the page before left.
    ThingRef item(market.GetOffers()[1].item.get());
    rig.DeliverParts({MarketPage()});
    ASSERT_EQ(market.GetOffers().size(), 2u);
    EXPECT_EQ(market.GetOffers()[0].row, row) << "kept";
    EXPECT_NE(item.Get(), nullptr);

    // The page is byte for byte the one sent before, but the row added in between means the table
    // no longer shows just that page. It must be filled again, which brings three rows back to
    // two.
    rig.DeliverParts({MarketMore(), MarketPage()});
    ASSERT_EQ(market.GetOffers().size(), 2u) << "a new page frees the rows added";
    EXPECT_EQ(item.Get(), nullptr) << "filled anew";

    // The items were made anew, so the test needs a reference to the present one before the next
    // change.
    ThingRef again(market.GetOffers()[1].item.get());
    Bytes changed = MarketPage();
    // The last byte belongs to the count of the buy row: the page keeps its length and its number
    // of rows and differs in that count alone.
    changed.back() ^= 1;
    rig.DeliverParts({changed});
    ASSERT_EQ(market.GetOffers().size(), 2u);
    EXPECT_EQ(again.Get(), nullptr) << "filled anew";
    EXPECT_NE(market.GetOffers()[1].item->GetCount(), 9);
    EXPECT_TRUE(market.IsOpen());
}

// A new page's rows take the items of the page before, made anew: nothing of an earlier item
// stays, and what referred to it finds nothing.
TEST(ProtocolEconomyTest, ANewPagesItemsKeepNothingOfThePageBefore) {
    WorldRig rig;
    rig.DeliverParts({MarketPage()});
    MarketWindow& market = *Dialogs(rig).marketWindow;
    ASSERT_EQ(market.GetOffers().size(), 2u);
    // These references are taken while the first page's items are valid and must find nothing at
    // the end, even if a new item takes the place of an old one.
    std::vector<ThingRef> before;
    for (const MarketOffer& offer : market.GetOffers())
        before.emplace_back(offer.item.get());
    RecordBytes page;
    // Three rows follow a page of two, so the last row has no earlier item in its place.
    page.U8(47).U8(1).U64(1).U32(3);
    // Row i offers item 100 + i with count 1 + i, without owner or details; the last one, i = 2,
    // is item 102 with count 3.
    for (int i = 0; i < 3; ++i)
        page.U32(20 + i).U8(0).U8(0).Float(1.0f).String("").U8(0).U16(100 + i).U32(1 + i);
    rig.DeliverParts({page.bytes});
    ASSERT_EQ(market.GetOffers().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Thing& item = *market.GetOffers()[static_cast<size_t>(i)].item;
        EXPECT_EQ(item.GetId(), static_cast<uint32_t>(100 + i));
        EXPECT_EQ(item.GetCount(), 1 + i);
        // The first item of the old page belonged to "Ann", so an owner left over would show here.
        EXPECT_EQ(item.ownerText, "");
        EXPECT_EQ(item.GetDetails(), nullptr);
        // A reference to a new item does find it, so the empty results below come from the old
        // items being gone, not from references that never work.
        EXPECT_TRUE(ThingRef(&item).Get() == &item);
    }
    for (const ThingRef& ref : before)
        EXPECT_EQ(ref.Get(), nullptr);
}

namespace {

// A new page of `count` sell offers of food, told apart by the bank balance.
Bytes FoodOffersPage(int count, uint64_t balance) {
    // Two pages with the same count differ only in the balance, which is enough to make the second
    // one another page. Prices rise by one from row to row.
    RecordBytes page;
    page.U8(47).U8(1).U64(balance).U32(static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i)
        page.U32(static_cast<uint32_t>(100 + i)).U8(2).U8(1).Float(1.0f + static_cast<float>(i)).String("Ann").U8(0)
            .U16(7).U32(1);
    return page.bytes;
}

} // namespace

// The offers table keeps where the player scrolled it when the page is sent again (a refresh)
// and when another page comes; a page too short for it scrolls it as far as it still reaches.
TEST(ProtocolEconomyTest, RefreshAndANewPageKeepTheTableScrolledAsFarAsItReaches) {
    WorldRig rig;
    KGUI& gui = *rig.screen->gui;
    rig.DeliverParts({FoodOffersPage(100, 1)});
    MarketWindow& market = *Dialogs(rig).marketWindow;
    const GUIControl& dialog = *gui.FindWindow(MarketWindow::WindowId);
    // The "All Items" tile, then the wheel over the table, each in a frame that shows it.
    gui.Draw();
    // The pointer is moved first and then pressed and released at the same spot, as a player's
    // click would be; the spot is given relative to the window.
    gui.OnMouseMove(dialog.x + 60, dialog.y + 120);
    gui.OnMouseDown(dialog.x + 60, dialog.y + 120, 0);
    gui.OnMouseUp(dialog.x + 60, dialog.y + 120, 0);
    // If the click missed the tile, everything below would test another view, so the test stops
    // here.
    ASSERT_EQ(market.GetCategory(), MarketWindow::AllItems);
    // The table is looked up once, after the category is chosen, and used for all later pages:
    // they have to fill this control, not put another in its place.
    auto& table = *dynamic_cast<GUITable*>(gui.FindControl(MarketWindow::TableId));
    gui.Draw();
    gui.OnMouseMove(table.x + 100, table.y + 100);
    for (int i = 0; i < 20; ++i)
        gui.OnMouseWheel(1);
    ASSERT_NE(table.scrollbar, nullptr);
    const int scrolled = table.scrollbar->value;
    ASSERT_GT(scrolled, 200);
    // Twenty wheel steps of 15 make 300. The exact value shows that the list is long enough and
    // that no step was cut off at its end.
    ASSERT_EQ(scrolled, 20 * 15);

    rig.DeliverParts({FoodOffersPage(100, 1)});
    EXPECT_EQ(table.scrollbar->value, scrolled) << "the same page again";
    // The balance differs, so this page is not a repeat, yet the offset of 300 must survive.
    rig.DeliverParts({FoodOffersPage(100, 2)});
    EXPECT_EQ(table.scrollbar->value, scrolled) << "another page as long";
    // Thirty rows do not reach down to 300, so the offset has to come back to the new maximum.
    rig.DeliverParts({FoodOffersPage(30, 3)});
    EXPECT_EQ(table.scrollbar->value, table.scrollbar->GetMax()) << "a shorter page, to its end";
    EXPECT_LT(table.scrollbar->value, scrolled);
    // A value above zero tells a table moved to its end from one thrown back to the top.
    EXPECT_GT(table.scrollbar->value, 0);
}

TEST(ProtocolEconomyTest, MarketListsKeepTheirBoundsAcrossMessages) {
    WorldRig rig;
    MarketWindow& market = *Dialogs(rig).marketWindow;
    RecordBytes rows;
    // The 0 after the opcode adds rows without starting a page, so the bound has to hold for rows
    // that are only added.
    rows.U8(47).U8(0).U32(2000);
    for (int i = 0; i < 2000; ++i)
        rows.U32(i).U8(0).U8(0).Float(1).String("").U8(0).U16(7).U32(1);
    rig.Deliver({rows.bytes});
    // Of the 2000 rows sent, the list keeps no more than its bound.
    EXPECT_EQ(market.GetOffers().size(), MarketWindow::MaxOffers);

    RecordBytes choices;
    choices.U8(54).U16(3000);
    for (int i = 0; i < 3000; ++i)
        choices.U16(i).String(std::string(2, 'x'));
    rig.Deliver({choices.bytes});
    // The same 3000 choices come twice, 6000 in all: the second message has to count what the
    // first one left in the list.
    rig.Deliver({choices.bytes});
    EXPECT_EQ(market.GetCatalogue().size(), MarketWindow::MaxCatalogue);

    // A text of 5000 letters is cut to the limit, and the trade itself is still listed.
    rig.Deliver({RecordBytes().U8(48).U32(1).U32(1).String(std::string(5000, 'a')).String("").Float(1).U32(1).bytes});
    EXPECT_EQ(market.GetHistory().back().itemName.size(), MarketWindow::MaxTextLength);
}

TEST(ProtocolEconomyTest, MarketHistoryAndCatalogueAreAppended) {
    WorldRig rig;
    // The choices are sent twice on purpose: two entries each time make four.
    rig.DeliverParts({MarketOffers(), ItemChoices(), ItemChoices()});
    MarketWindow& market = *Dialogs(rig).marketWindow;
    ASSERT_EQ(market.GetHistory().size(), 1u);
    const MarketHistoryEntry& entry = market.GetHistory()[0];
    EXPECT_EQ(entry.time, 21);
    // The texts go by their place in the message, the first being the item and the second the
    // seller, whatever words the sample puts there.
    EXPECT_EQ(entry.itemName, "Ann");
    EXPECT_EQ(entry.seller, "sells");
    EXPECT_FLOAT_EQ(entry.price, 3.0f);
    EXPECT_EQ(entry.count, 4u);
    ASSERT_EQ(market.GetCatalogue().size(), 4u) << "choices received twice are listed twice";
    EXPECT_EQ(market.GetCatalogue()[1].itemId, 7);
    // Index 3 is the second entry of the second message, so the copies stand one after the other.
    EXPECT_EQ(market.GetCatalogue()[3].name, "stone");
}

// A trade whose time reads negative as a signed number is dropped; a new page empties the history.
TEST(ProtocolEconomyTest, MarketHistoryDropsNegativeTimesAndANewPageClearsIt) {
    WorldRig rig;
    // 0x80000000 reads as -2147483648 in a signed 32-bit number. The second trade has a valid time
    // and must still be read properly, so the bytes of the dropped one have to be consumed in
    // full.
    rig.DeliverParts({RecordBytes().U8(48).U32(2).U32(0x80000000u).String("a").String("b").Float(1).U32(1)
                          .U32(1700000000).String("Sword").String("Ann").Float(2).U32(3).bytes});
    MarketWindow& market = *Dialogs(rig).marketWindow;
    ASSERT_EQ(market.GetHistory().size(), 1u);
    EXPECT_EQ(market.GetHistory()[0].itemName, "Sword");
    // MarketPage starts a new page, which empties the history as well as the rows.
    rig.DeliverParts({MarketPage()});
    EXPECT_TRUE(market.GetHistory().empty());
}

TEST(ProtocolEconomyTest, HouseMessagesFillTheirWindows) {
    WorldRig rig;
    rig.DeliverParts({HouseBidding(), HouseManagementBytes()});
    HouseBiddingDialog& bidding = *Dialogs(rig).houseBiddingDialog;
    EXPECT_TRUE(bidding.IsOpen());
    ASSERT_EQ(bidding.GetHouses().size(), 1u);
    EXPECT_EQ(bidding.GetHouses()[0].auction.id, 77u);
    EXPECT_EQ(bidding.GetHouses()[0].auction.name, "Hut");
    EXPECT_EQ(bidding.GetHouses()[0].auction.text, "Ann");
    EXPECT_EQ(bidding.GetHouses()[0].auction.second, 3600);
    // The message holds no such value: it is filled in when the message arrives.
    EXPECT_GT(bidding.GetHouses()[0].receivedAt, 0);

    HouseWindow& window = *Dialogs(rig).houseWindow;
    // The reference is kept across the second house message, so the test relies on the window
    // updating this record in place.
    const HouseManagement& house = window.GetHouse();
    EXPECT_TRUE(window.IsOpen());
    EXPECT_EQ(house.name, "Meadow Hut");
    EXPECT_EQ(house.position, (Position{100, 200, 7}));
    EXPECT_EQ(house.role, 2);
    EXPECT_EQ(house.flags, 5);
    ASSERT_EQ(house.invitees.size(), 1u);
    EXPECT_EQ(house.invitees[0].name, "Bob");
    EXPECT_TRUE(house.invitees[0].subOwner);
    ASSERT_EQ(house.tilePermissions.size(), 1u);
    EXPECT_EQ(house.tilePermissions[0].permission, 3);
    ASSERT_EQ(house.decorations.size(), 1u);
    EXPECT_EQ(house.decorations[0].id, 9u);
    EXPECT_EQ(house.decorations[0].second, "20");

    // Another house at (1, 2, 3) with role 0 and flags 0; the three zeros at the end are empty
    // lists, which must clear the entries of the first message.
    rig.DeliverParts({RecordBytes().U8(40).String("Other").U16(1).U16(2).U8(3).U8(0).U8(0).U8(0).U8(0).U8(0).bytes});
    EXPECT_TRUE(house.invitees.empty()) << "each message replaces the lists";
    EXPECT_EQ(house.name, "Other");
}

TEST(ProtocolEconomyTest, LootAndSummonListsArriveInMessageOrder) {
    WorldRig rig;
    rig.DeliverParts({LootDialog(), SummonList()});
    RewardWindow& rewards = *Dialogs(rig).rewardWindow;
    EXPECT_FALSE(rewards.IsOpen()) << "the loot dialog is posted work";
    // Only now is the page added and the window opened.
    rig.RunPosted();
    EXPECT_TRUE(rewards.IsOpen());
    ASSERT_EQ(rewards.GetPages().size(), 1u);
    const RewardWindow::Page& page = rewards.GetPages()[0];
    EXPECT_EQ(page.title, "Reward");
    EXPECT_EQ(page.text, "Well done");
    ASSERT_EQ(page.entries.size(), 2u);
    EXPECT_EQ(page.entries[0].item->GetId(), 3031u);
    EXPECT_EQ(page.entries[0].item->GetCount(), 50);
    // The second entry is checked through its hover text, which comes from the last field of the
    // entry.
    EXPECT_EQ(page.entries[1].hoverText, "stone");

    GUISelect* summons = SummonRows(Dialogs(rig));
    ASSERT_NE(summons, nullptr);
    ASSERT_EQ(summons->GetRowCount(), 2);
    EXPECT_EQ(summons->GetItem(1)->text, "Wolf");
    // The window builds this text from the bare number 55 in the message.
    EXPECT_EQ(summons->GetItem(1)->rightText, "55 mana");
}

TEST(ProtocolEconomyTest, KillCountersSetReplaceAndRemoveTasks) {
    WorldRig rig;
    // Task 4 is set to 1 of 10 and later to 9 of 10, which replaces it; task 5 is set and then
    // removed. One task is left, with 9 kills done.
    rig.DeliverParts({KillTaskSet(0, 4, "Rats", 1, 10), KillTaskSet(2, 5, "Wolves", 8, 10),
                      KillTaskSet(0, 4, "Rats", 9, 10), KillTaskRemoved(5)});
    ExperienceCalculator& tracker = *rig.screen->experienceCalculator;
    EXPECT_TRUE(tracker.GetTasks().empty()) << "kill counters are posted work";
    rig.RunPosted();
    ASSERT_EQ(tracker.GetTasks().size(), 1u);
    EXPECT_EQ(tracker.GetTasks()[0].id, 4);
    EXPECT_EQ(tracker.GetTasks()[0].done, 9);
    EXPECT_EQ(tracker.GetTasks()[0].name, "Rats");

    rig.DeliverParts({KillTaskSet(0, 6, "Bats", 0, 30), KillTaskSet(2, 7, "Bears", 1, 2)});
    rig.RunPosted();
    ASSERT_EQ(tracker.GetTasks().size(), 3u);
    // Kills left are 10 - 9 = 1 for task 4, 2 - 1 = 1 for task 7 and 30 for task 6. On the tie,
    // task 4 stays ahead of task 7, and task 6 comes last although it arrived before 7.
    EXPECT_EQ(tracker.GetTasks()[0].id, 4) << "sorted by kills left";
    EXPECT_EQ(tracker.GetTasks()[1].id, 7);
    EXPECT_EQ(tracker.GetTasks()[2].id, 6);

    // A hundred more tasks with ids of their own would make 103, so the tracker has to stop at its
    // bound.
    for (int id = 100; id < 200; ++id)
        rig.DeliverParts({KillTaskSet(0, id, "Many", 0, 1)});
    rig.RunPosted();
    EXPECT_EQ(tracker.GetTasks().size(), ExperienceCalculator::MaxTasks);
}

TEST(ProtocolEconomyTest, OutfitWindowGetsTheLooksWithKnownKindsAndTheLookWorn) {
    WorldRig rig;
    OutfitWindow& outfits = *Dialogs(rig).outfitWindow;
    // Without an own creature there is no worn look to show: the one shown stays.
    const Outfit shown{4780, 1, 2, 3, 4, 5, 6, 7, 8, 0};
    // The look is set before the message, with values that can be told from a default one, so a
    // change by the message would be noticed.
    outfits.SetCurrentLook(shown, true);
    rig.DeliverParts({OutfitWindowLooks()});
    EXPECT_EQ(outfits.GetLook(), shown);
    EXPECT_NE(outfits.GetDialog(), nullptr);
    ASSERT_EQ(outfits.GetOutfits().size(), 1u);
    EXPECT_EQ(outfits.GetOutfits()[0].id, 128u);
    EXPECT_EQ(outfits.GetOutfits()[0].lockCode, 0) << "an unknown lock is passed as 0";
    EXPECT_EQ(outfits.GetOutfits()[0].value, 2);
    EXPECT_EQ(outfits.GetOutfits()[0].addonCount, 1);
    ASSERT_EQ(outfits.GetHairStyles().size(), 1u);
    // Kind 3 is known and passed on unchanged, unlike the outfit's kind 7.
    EXPECT_EQ(outfits.GetHairStyles()[0].lockCode, 3);
    EXPECT_EQ(outfits.GetHairStyles()[0].value, 4);
    EXPECT_TRUE(outfits.GetBeards().empty());
}

// The protocol reads each message into records it keeps from the last one: whatever the last
// message had beyond this one (more entries, longer texts, item details) must not show.
TEST(ProtocolEconomyTest, AMessageAfterALongerOneShowsOnlyItsOwnEntries) {
    // Forty letters, longer than any text that replaces it, so a remainder of the old text would
    // be seen.
    const std::string longName(40, 'n');
    // Two messages of the same kind and a check of the window after both. The longer one fills
    // records with more than the shorter one overwrites.
    struct KeptCase {
        const char* name;
        Bytes longer;
        Bytes shorter;
        std::function<void(GameDialogs&)> check;
    };
    // In the market case, the flags of the item details say what follows: 0x23 brings a count, an
    // owner and a tag, 0xA3 a further text as well, and 0 nothing at all.
    std::vector<KeptCase> cases = {
        {"market page",
         RecordBytes().U8(47).U8(1).U64(1).U32(2)
             .U32(1).U8(0).U8(1).Float(1).String(longName).U8(1).U16(7).Varint(0xA3).U16(3).String(longName)
             .String(longName).U8(4).U32(3)
             .U32(2).U8(0).U8(1).Float(1).String(longName).U8(1).U16(7).Varint(0x23).U16(5).String("Ann").U8(4).U32(5)
             .bytes,
         RecordBytes().U8(47).U8(1).U64(1).U32(2)
             .U32(3).U8(0).U8(0).Float(1).String("a").U8(0).U16(8).U32(9)
             .U32(4).U8(0).U8(0).Float(1).String("").U8(1).U16(8).Varint(0).U32(2)
             .bytes,
         [](GameDialogs& dialogs) {
             const std::vector<MarketOffer>& rows = dialogs.marketWindow->GetOffers();
             // Both pages have two rows, so each new row follows one that had full details.
             ASSERT_EQ(rows.size(), 2u);
             EXPECT_EQ(rows[0].playerName, "a");
             // Without details the count is the one at the end of the row, 9, not the 3 of the row
             // before it.
             EXPECT_EQ(rows[0].item->GetCount(), 9);
             EXPECT_EQ(rows[0].item->ownerText, "");
             EXPECT_EQ(rows[1].playerName, "");
             EXPECT_EQ(rows[1].item->ownerText, "") << "details without texts";
             EXPECT_EQ(rows[1].item->thirdText, "");
             EXPECT_EQ(rows[1].item->tag, -1) << "details without a tag";
             // The flags are 0, so the details give no count and the row's own 2 is used.
             EXPECT_EQ(rows[1].item->GetCount(), 2);
         }},
        {"house management",
         RecordBytes().U8(40).String(longName).U16(1).U16(2).U8(3).U8(1).U8(7)
             .U8(2).String(longName).U8(1).String("Bob").U8(1)
             .U8(1).String(longName).U8(3)
             .U8(1).U32(9).String(longName).String(longName)
             .bytes,
         RecordBytes().U8(40).String("Hut").U16(4).U16(5).U8(6).U8(0).U8(0).U8(1).String("Cy").U8(0).U8(0).U8(0).bytes,
         [](GameDialogs& dialogs) {
             const HouseManagement& house = dialogs.houseWindow->GetHouse();
             EXPECT_EQ(house.name, "Hut");
             EXPECT_EQ(house.position, (Position{4, 5, 6}));
             // The first message had two invitees, the first of them a sub-owner; now there is
             // one, and he is not.
             ASSERT_EQ(house.invitees.size(), 1u);
             EXPECT_EQ(house.invitees[0].name, "Cy");
             EXPECT_FALSE(house.invitees[0].subOwner);
             EXPECT_TRUE(house.tilePermissions.empty());
             EXPECT_TRUE(house.decorations.empty());
         }},
        {"house bidding",
         RecordBytes().U8(41).U8(1).U16(2).U32(1).String(longName).String(longName).U32(1).U32(2).U32(3)
             .U32(2).String("Two").String("").U32(1).U32(2).U32(3).bytes,
         RecordBytes().U8(41).U8(0).U16(1).U32(5).String("Hut").String("").U32(4).U32(5).U32(6).bytes,
         [](GameDialogs& dialogs) {
             const HouseBiddingDialog& bidding = *dialogs.houseBiddingDialog;
             // Two houses came before and one comes now: the list is replaced, not added to.
             ASSERT_EQ(bidding.GetHouses().size(), 1u);
             EXPECT_EQ(bidding.GetHouses()[0].auction.id, 5u);
             EXPECT_EQ(bidding.GetHouses()[0].auction.name, "Hut");
             // An empty text has to overwrite the forty letters that stood in the same place.
             EXPECT_EQ(bidding.GetHouses()[0].auction.text, "");
         }},
        {"summon list",
         RecordBytes().U8(45).U8(2).String(longName).U16(20).String("Wolf").U16(55).bytes,
         RecordBytes().U8(45).U8(1).String("Rat").U16(3).bytes,
         [longName](GameDialogs& dialogs) {
             // The open window keeps the list it was built with.
             GUISelect* list = SummonRows(dialogs);
             ASSERT_NE(list, nullptr);
             // Both rows are from the first message; the "Rat" of the second one does not show.
             ASSERT_EQ(list->GetRowCount(), 2);
             EXPECT_EQ(list->GetItem(0)->text, longName);
             EXPECT_EQ(list->GetItem(1)->rightText, "55 mana");
         }},
        {"outfit window",
         RecordBytes().U8(51).U8(2).U8(1).U8(1).U32(1).U8(1).U16(1).U8(9).U32(2).U8(1).U16(1).U8(9)
             .U32(3).U8(1).U16(1).U32(4).U8(1).U16(1).U8(1).bytes,
         RecordBytes().U8(51).U8(0).U8(1).U8(0).U32(5).U8(2).U16(6).U8(0).bytes,
         [](GameDialogs& dialogs) {
             const OutfitWindow& window = *dialogs.outfitWindow;
             // The first message had two outfits and this one has none, so the list has to be
             // emptied.
             EXPECT_TRUE(window.GetOutfits().empty());
             ASSERT_EQ(window.GetHairStyles().size(), 1u);
             EXPECT_EQ(window.GetHairStyles()[0].id, 5u);
             // The outfits of the first message had 9 addons each, a number that must not carry
             // over to a hair style.
             EXPECT_EQ(window.GetHairStyles()[0].addonCount, 0) << "hair styles carry no addons";
             EXPECT_TRUE(window.GetBeards().empty());
             EXPECT_EQ(window.GetLook().look, 10) << "no outfit: the plain look";
         }},
        {"market history, appended",
         RecordBytes().U8(48).U32(2).U32(1).String(longName).String(longName).Float(1).U32(1)
             .U32(2).String("b").String("c").Float(1).U32(1).bytes,
         RecordBytes().U8(48).U32(1).U32(3).String("d").String("").Float(2).U32(7).bytes,
         [longName](GameDialogs& dialogs) {
             const std::deque<MarketHistoryEntry>& history = dialogs.marketWindow->GetHistory();
             // Trades are added to the history, so the first message's two stay and the new one
             // comes third, at index 2.
             ASSERT_EQ(history.size(), 3u);
             EXPECT_EQ(history[0].itemName, longName);
             EXPECT_EQ(history[2].itemName, "d");
             EXPECT_EQ(history[2].seller, "");
             EXPECT_EQ(history[2].count, 7u);
         }},
        {"loot dialog",
         RecordBytes().U8(71).String(longName).String(longName).U8(2).U32(1).U16(2).String(longName)
             .U32(3).U16(4).String("b").bytes,
         RecordBytes().U8(71).String("t").String("").U8(1).U32(5).U16(6).String("c").bytes,
         [](GameDialogs& dialogs) {
             // The second message queues as the next page, with only its own entries.
             const RewardWindow& window = *dialogs.rewardWindow;
             // The first page stays at index 0, so the new one is looked for at index 1.
             ASSERT_EQ(window.GetPages().size(), 2u);
             const RewardWindow::Page& page = window.GetPages()[1];
             EXPECT_EQ(page.title, "t");
             EXPECT_EQ(page.text, "");
             // The first message had two entries; a second one here would be left over from it.
             ASSERT_EQ(page.entries.size(), 1u);
             EXPECT_EQ(page.entries[0].item->GetId(), 5u);
             EXPECT_EQ(page.entries[0].hoverText, "c");
         }},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a rig of its own, so that anything left over can only come from the
        // case's own longer message.
        WorldRig rig;
        rig.DeliverParts({c.longer});
        // Posted work of the first message is finished before the second arrives, so the two are
        // handled strictly one after the other.
        rig.RunPosted();
        rig.DeliverParts({c.shorter});
        rig.RunPosted();
        // A failed ASSERT leaves only the check function, so the remaining cases still run.
        c.check(Dialogs(rig));
    }
}
