// The "House Bidding" window: the order of the houses, each row's texts with the time left at its
// edges, what the bid button sends and that the window closes after it, and the panel it draws.
#include "dialogs/items_economy/HouseBiddingDialog.h"

#include "GuiTestWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds one auction as the server would send it. The bid is 12 in each offer, and an empty bidder
// stands for a house nobody has bid on, whatever number the bid field holds.
HouseAuction Offer(uint32_t id, const std::string& name, const std::string& bidder, uint32_t seconds,
                   uint32_t rent = 1000) {
    HouseAuction offer;
    offer.id = id;
    offer.name = name;
    offer.text = bidder;
    offer.first = 12;
    // Unsigned on the wire.
    offer.second = seconds;
    offer.third = rent;
    return offer;
}

// Members are built in the order they are declared, so the window and the bid list exist before
// the dialog that uses them, and the dialog is destroyed before they are. Keep the dialog last.
class HouseBiddingDialogTest : public testing::Test {
protected:
    HouseBiddingDialogTest() {
        test.OpenNativeWindow();
        test.UseFixedWidthFont(7);
    }
    // Runs while the dialog member is being initialised, before the constructor's body. It just
    // stores a callback holding this fixture, so the list of bids is first touched when a bid is
    // sent.
    HouseBiddingDialog::Requests Recording() {
        HouseBiddingDialog::Requests requests;
        requests.bid = [this](uint32_t house, uint32_t bid) { bids.emplace_back(house, bid); };
        return requests;
    }
    // The cast result is dereferenced unchecked, so the window must have been opened before this
    // is called.
    GUISelect& List() { return *dynamic_cast<GUISelect*>(test.gui.FindControl(HouseBiddingDialog::ListId)); }
    void Frame() {
        test.window.ProcessEvents();
        test.gui.Draw();
    }

    GuiTestWindow test{1000, 700};
    // The dialog reads its clock through a callback returning this field, so a test moves time by
    // assigning to it and nothing depends on the real clock.
    int64_t now = 1'800'000'000;
    std::vector<std::pair<uint32_t, uint32_t>> bids;
    HouseBiddingDialog dialog{test.window, Recording(), [this] { return now; }};
};

TEST_F(HouseBiddingDialogTest, HousesWithMoreTimeComeFirstAndEndedOnesLast) {
    // The two ended houses tie at 0 seconds and keep the order they arrived in, 2 before 4.
    dialog.SetHouses({Offer(1, "A", "x", 100), Offer(2, "B", "x", 0), Offer(3, "C", "x", 300), Offer(4, "D", "x", 0)});
    std::vector<uint32_t> order;
    for (const HouseBiddingDialog::House& house : dialog.GetHouses())
        order.push_back(house.auction.id);
    EXPECT_EQ(order, (std::vector<uint32_t>{3, 1, 2, 4}));
}

TEST_F(HouseBiddingDialogTest,
       SecondsAndRentFromTwoToTheThirtyFirstOnReadNegativeSoSuchHousesAreOverAndLast) {
    // As signed 32-bit values the seconds of B are -2147483648 and those of D are -1. Ordering by
    // those raw values would put D before B. The expected 2 before 4 shows that ended houses count
    // as equal and keep their arrival order.
    dialog.SetHouses({Offer(1, "A", "x", 100), Offer(2, "B", "x", 0x80000000u, 0xFFFFFFFFu),
                      Offer(3, "C", "x", 300), Offer(4, "D", "x", 0xFFFFFFFFu)});
    std::vector<uint32_t> order;
    for (const HouseBiddingDialog::House& house : dialog.GetHouses())
        order.push_back(house.auction.id);
    EXPECT_EQ(order, (std::vector<uint32_t>{3, 1, 2, 4}));
    dialog.OpenWindow(true);
    // Row 0 is the header, so house n of the sorted list is on row n + 1: C, A, B, D fill rows 1
    // to 4.
    EXPECT_EQ(List().GetItem(3)->text, "B");
    EXPECT_EQ(List().GetItem(3)->rightText, "Over");
    EXPECT_EQ(List().GetItem(3)->detailRight, "Rent -1 gold");
    EXPECT_EQ(List().GetItem(4)->rightText, "Over");
}

TEST_F(HouseBiddingDialogTest, TheTimeLeftCountsDownFromTheArrival) {
    dialog.SetHouses({Offer(1, "A", "Maelis", 7200)});
    const HouseBiddingDialog::House& house = dialog.GetHouses()[0];
    // Each unit is rounded down and the largest one that fits is used: 7200 - 3601 leaves 3599
    // seconds, which is 59 minutes, 7200 - 7140 leaves exactly 60, which is still 1 minute, and
    // one second later the text changes to seconds.
    std::vector<std::pair<int64_t, std::string>> cases = {{0, "2 hour(s) left"},    {3601, "59 minutes(s) left"},
                                                          {7140, "1 minutes(s) left"}, {7141, "59 second(s) left"},
                                                          {7199, "1 second(s) left"}, {7200, "Over"}};
    // Kept apart because the loop overwrites the clock; each case is measured from the arrival,
    // not from the case before it.
    int64_t arrived = now;
    for (const auto& [passed, text] : cases) {
        now = arrived + passed;
        EXPECT_EQ(dialog.TimeLeftText(house), text) << passed << " seconds after";
    }
    // The clock now stands 7200 seconds after the first arrival. The new list brings a full 7200
    // seconds again, so the dash comes from the missing bidder and not from the time.
    dialog.SetHouses({Offer(1, "A", "", 7200)});
    EXPECT_EQ(dialog.TimeLeftText(dialog.GetHouses()[0]), "-") << "without a bidder";
}

TEST_F(HouseBiddingDialogTest, RowsShowTheBidAndRentAndABidGoesToTheChosenHouse) {
    // The cottage has more time left, so it sorts to row 1 and the mill to row 2. Its 3599 seconds
    // are one short of an hour and show as 59 minutes.
    dialog.SetHouses({Offer(7, "Lakeside Cottage", "Maelis", 3599, 1234567), Offer(9, "Old Mill", "", 600)});
    dialog.OpenWindow(true);
    GUISelect& list = List();
    EXPECT_EQ(list.fillColor, 0x1e000000u) << "its own fill, not the theme's that attaching handed down";
    ASSERT_EQ(list.GetRowCount(), 3);
    EXPECT_EQ(list.GetItem(0)->text, "-- Select House --");
    EXPECT_EQ(list.GetItem(1)->text, "Lakeside Cottage");
    EXPECT_EQ(list.GetItem(1)->rightText, "59 minutes(s) left");
    EXPECT_EQ(list.GetItem(1)->detail, "Highest bid 12 cards by Maelis");
    EXPECT_EQ(list.GetItem(1)->detailRight, "Rent 1 234 567 gold");
    EXPECT_EQ(list.GetItem(2)->detail, "No bid yet");
    EXPECT_EQ(list.GetItem(2)->rightText, "-");

    ASSERT_TRUE(test.Click(HouseBiddingDialog::BidId));
    Frame();
    EXPECT_TRUE(bids.empty()) << "with the header row chosen nothing is sent";
    EXPECT_FALSE(dialog.IsOpen()) << "but the window closes";

    // Leading digits are taken and the rest ignored, so "25 cards" bids 25, while text without a
    // number still sends a bid of 0. Each bid closes the window, so each pass opens it again and
    // looks its controls up anew.
    for (const auto& [typed, bid] : std::vector<std::pair<std::string, uint32_t>>{{"25 cards", 25}, {"abc", 0}}) {
        dialog.OpenWindow(true);
        List().SetSelected(2);
        dynamic_cast<GUITextbox*>(test.gui.FindControl(HouseBiddingDialog::AmountId))->SetText(typed);
        ASSERT_TRUE(test.Click(HouseBiddingDialog::BidId));
        Frame();
        ASSERT_FALSE(bids.empty());
        EXPECT_EQ(bids.back(), std::make_pair(uint32_t{9}, bid)) << typed;
    }
}

TEST_F(HouseBiddingDialogTest, WithoutTheRightToBidTheButtonIsDisabledAndAnOpenWindowStaysAsItIs) {
    dialog.OpenWindow(false);
    auto& bid = *dynamic_cast<GUIButton*>(test.gui.FindControl(HouseBiddingDialog::BidId));
    EXPECT_TRUE(bid.HasFlag(GUIControlFlag::Disabled));
    // The right to bid counts when the window is opened; a second call on the open window does not
    // enable the button.
    dialog.OpenWindow(true);
    EXPECT_TRUE(bid.HasFlag(GUIControlFlag::Disabled));
    dialog.SetHouses({Offer(1, "A", "x", 5)});
    EXPECT_EQ(List().GetRowCount(), 2) << "a new list shows at once";

    // The offers share one id and are still counted one by one, so the five beyond the limit are
    // cut off and not merged.
    std::vector<HouseAuction> many(HouseBiddingDialog::MaxHouses + 5, Offer(1, "A", "x", 5));
    dialog.SetHouses(many);
    EXPECT_EQ(dialog.GetHouses().size(), HouseBiddingDialog::MaxHouses);
    ASSERT_TRUE(test.Click(HouseBiddingDialog::CloseId));
    Frame();
    EXPECT_FALSE(dialog.IsOpen());
}

TEST_F(HouseBiddingDialogTest, ThePanelBehindTheControlsKeepsSevenPixelsFromEitherSide) {
    dialog.OpenWindow(true);
    Frame();
    const GUIControl& window = *test.gui.FindWindow(HouseBiddingDialog::WindowId);
    // The panel's margins depend on this width: 7 + 436 + 7 = 450.
    ASSERT_EQ(window.width, 450);
    // Clears what the first frame recorded, so the fill searched for below comes from the second.
    test.engine.Reset();
    Frame();
    // The bevel box at (7, 25), 436 by 283: its inside is filled.
    const std::string inside = "FillRect(0x1e000000, " + std::to_string(window.x + 8) + ", " +
                               std::to_string(window.y + 26) + ", 434, 281, 0, false)";
    const std::vector<std::string> fills = test.engine.Texts("FillRect");
    EXPECT_NE(std::find(fills.begin(), fills.end(), inside), fills.end()) << inside;
}

// The same list again leaves the open window's rows and the chosen house as a refill leaves them;
// a list arriving later counts its time left anew, and a changed bid shows.
TEST_F(HouseBiddingDialogTest, TheSameListAgainKeepsTheRowsAndATimeOrBidChangeShows) {
    const std::vector<HouseAuction> houses = {Offer(7, "Lakeside Cottage", "Maelis", 3599, 1234567),
                                              Offer(9, "Old Mill", "", 600)};
    dialog.SetHouses(houses);
    dialog.OpenWindow(true);
    List().SetSelected(2);
    dialog.SetHouses(houses);
    ASSERT_EQ(List().GetRowCount(), 3);
    EXPECT_EQ(List().selected, 2);
    EXPECT_EQ(List().GetItem(1)->rightText, "59 minutes(s) left");
    EXPECT_EQ(List().GetItem(1)->detail, "Highest bid 12 cards by Maelis");
    EXPECT_EQ(List().GetItem(2)->text, "Old Mill");
    // Had the old arrival been kept, 3599 - 60 = 3539 seconds would show as 58 minutes. An equal
    // list must therefore still renew the arrival time.
    now += 60;
    dialog.SetHouses(houses);
    EXPECT_EQ(dialog.GetHouses()[0].receivedAt, now) << "arrived now: its time counts from now";
    EXPECT_EQ(List().GetItem(1)->rightText, "59 minutes(s) left");
    std::vector<HouseAuction> raised = houses;
    raised[0].first = 15;
    dialog.SetHouses(raised);
    EXPECT_EQ(List().GetItem(1)->detail, "Highest bid 15 cards by Maelis");
    EXPECT_EQ(List().selected, 2);
}

TEST_F(HouseBiddingDialogTest, RowsMadeAfterTheArrivalAreMadeAgainWhenTheSameListComes) {
    const std::vector<HouseAuction> houses = {Offer(7, "Lakeside Cottage", "Maelis", 3600)};
    dialog.SetHouses(houses);
    // The rows are made with 3600 - 30 = 3570 seconds left, hence 59 minutes. The repeated list
    // starts again at 3600, so rows may not be kept merely because the houses are equal: their
    // texts also depend on when they were made.
    now += 30;
    dialog.OpenWindow(true);
    ASSERT_EQ(List().GetItem(1)->rightText, "59 minutes(s) left");
    dialog.SetHouses(houses);
    EXPECT_EQ(List().GetItem(1)->rightText, "1 hour(s) left");
}

} // namespace
