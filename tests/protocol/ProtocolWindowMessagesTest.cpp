// The window messages: each is read whole with or without a game screen, so the parts after it
// stay in step, and in game each reaches its window, the action bar or the side window.
#include "RecordReader.h"
#include "GameDialogsOf.h"
#include "WorldBytes.h"
#include "WorldRig.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/items_economy/BrewingDialog.h"
#include "dialogs/items_economy/DungeonWindow.h"
#include "dialogs/items_economy/ShoplistWindow.h"
#include "dialogs/items_economy/TradeAmountDialog.h"
#include "dialogs/items_economy/TradeWindow.h"
#include "world/Thing.h"
#include "dialogs/items_economy/TutorialCompleteDialog.h"
#include "dialogs/items_economy/TutorialDialog.h"
#include "dialogs/library_social/Book.h"
#include "dialogs/library_social/GmBanWindow.h"
#include "dialogs/library_social/GuildWindow.h"
#include "dialogs/library_social/HumanCheckDialog.h"
#include "dialogs/library_social/OpenChannelDialog.h"
#include "gamescreen/ChatChannel.h"
#include "gamescreen/ChatSystem.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/Actionbox.h"
#include "panels/Container.h"
#include "panels/HouseSideWindow.h"
#include "panels/PartyInvite.h"
#include "panels/TimedBanner.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Closes a chain of writer calls. The bytes are returned by value because the RecordBytes is often
// a temporary that is gone at the end of the statement.
Bytes Of(const RecordBytes& record) {
    return record.bytes;
}

// After the opcode come the item id, the price of one, the number owned as a u64 and 1 for buying;
// the TradeAmount case below reads each of them back.
Bytes TradeAmount() {
    return Of(RecordBytes().U8(23).U16(3031).U32(12).U64(5000).U8(1));
}
// The byte after the opcode counts the names, so it has to change together with the strings.
Bytes ChannelList() {
    return Of(RecordBytes().U8(28).U8(2).String("Trade").String("Help"));
}
Bytes TradeOpen() {
    return Of(RecordBytes().U8(32).String("Bob"));
}
// Accepted by the partner only; two own items of one offer (slot value 4), one of the partner's.
Bytes TradeUpdate() {
    // The first two bytes after the opcode are the own and the partner's acceptance, here 0 and 1.
    RecordBytes bytes;
    bytes.U8(33).U8(0).U8(1).U8(0);
    WorldBytes::Item(bytes, 3031).U8(4);
    WorldBytes::Item(bytes, 3031).U8(4);
    // 0xFFFF in the place of an item id ends a list. The own list comes first and the partner's
    // second, and each needs its end mark even when it is empty.
    bytes.U16(0xFFFF);
    WorldBytes::Item(bytes, 2160).U8(0);
    return Of(bytes.U16(0xFFFF));
}
// Row i has the item id 100 + i and the kind i % 2, so the rows alternate between the shop's two
// lists: in ShopList(2) item 101 has kind 1 and is found under NpcSells.
Bytes ShopList(int count) {
    RecordBytes bytes;
    bytes.U8(36).U16(count);
    for (int i = 0; i < count; ++i)
        bytes.U16(100 + i).U32(7).U32(50).U8(i % 2).U32(3);
    return Of(bytes);
}
// The 1 makes the book writable and the 9 is its number of pages; the text holds just two, parted
// by '|'.
Bytes BookMessage() {
    return Of(RecordBytes().U8(43).U8(1).U8(9).U16(100).U16(200).U8(7).String("one|two").U16(1950));
}
// The length depends on the state: the u16 and the u8 follow only when brewing is active, so the
// inactive form is three bytes long. A reader that expected them in both forms would take bytes of
// the message behind it.
Bytes Brewing(bool active) {
    RecordBytes bytes;
    bytes.U8(61).U8(1).U8(active ? 1 : 0);
    if (active)
        bytes.U16(300).U8(2);
    return Of(bytes);
}
// The second byte chooses the form: 0 opens the window and carries all of this, while 1 closes it
// and has nothing behind it. The 1500 comes back as the reward's experience in the DungeonOpens
// case.
Bytes DungeonOpen() {
    RecordBytes bytes;
    bytes.U8(97).U8(0).String("Crypt").U8(2);
    for (int i = 0; i < 6; ++i)
        bytes.U32(i);
    bytes.U16(0).U32(1500).U32(20);
    for (int i = 0; i < 3; ++i)
        bytes.U16(i).U8(1).U8(2);
    return Of(bytes);
}
// The text decides what the value means: with an empty text it is a tutorial page, otherwise it is
// the sprite of a banner that shows the text.
Bytes Tutorial(int value, const std::string& text) {
    return Of(RecordBytes().U8(69).U16(value).String(text));
}

// Every window message of this family, whole.
std::vector<Bytes> EveryMessage() {
    // The order matters to the test that sends them all to one rig: a trade is opened before it is
    // updated and closed, and the brewing window before its state arrives. Opcodes 61, 67 and 97
    // appear with several second bytes, since for 61 and 97 that byte also decides how much
    // follows.
    return {{14, 3},
            TradeAmount(),
            ChannelList(),
            {31},
            TradeOpen(),
            TradeUpdate(),
            {34},
            ShopList(2),
            {37},
            {39, 7, 0, 0, 0, 30},
            BookMessage(),
            {53, 99, 0, 0, 0, 5, 0},
            {55},
            {57},
            {60},
            {61, 0, 0, 0},
            Brewing(true),
            Brewing(false),
            {61, 9},
            {67, 1},
            {67, 5},
            Tutorial(12, ""),
            Tutorial(7, "Walk"),
            Of(RecordBytes().U8(70).String("Bob").U16(0)),
            {84},
            DungeonOpen(),
            {97, 1},
            {97, 3},
            Of(RecordBytes().U8(101).String("Your house"))};
}

} // namespace

// Without a screen there is no window to fill, but the fields must still be consumed; leftover
// bytes would be taken for the next opcode.
TEST(ProtocolWindowMessagesTest, EveryMessageIsReadWholeWithoutAGameScreen) {
    for (const Bytes& message : EveryMessage()) {
        // Each message has its own rig, because an error leaves the connection Idle and would make
        // the messages after it fail too.
        ProtocolRig rig;
        rig.DeliverParts({message});
        EXPECT_EQ(rig.State(), ConnectionState::Connected) << Hex(message);
    }
}

TEST(ProtocolWindowMessagesTest, EveryMessageIsReadWholeInGame) {
    // One rig serves all messages here, so each one also meets the windows and the state that
    // those before it left behind.
    WorldRig rig;
    for (const Bytes& message : EveryMessage()) {
        rig.DeliverParts({message});
        rig.RunPosted();
        EXPECT_EQ(rig.State(), ConnectionState::Connected) << Hex(message);
    }
}

// The counts and lengths promise more than the frame holds: the second message names 255 channels
// and a first name of 5 letters, but has one letter. Fields beyond the end read as zeros, so a
// loop that waited only for the 0xFFFF of a trade list would never see it. A short message is no
// protocol error, hence Connected.
TEST(ProtocolWindowMessagesTest, CutShortOrOverlongCountsAreReadSafely) {
    std::vector<Bytes> hostile = {{23, 1},
                                  {28, 255, 5, 0, 'a'},
                                  {33, 1, 1, 1, 0xB7, 0x0B},
                                  {36, 0xFF, 0xFF, 1, 0},
                                  {43, 1, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF},
                                  {61, 0, 200},
                                  {61, 1, 1},
                                  {69, 1, 0, 0xFF, 0xFF},
                                  {97, 0, 0xFF, 0xFF}};
    for (const Bytes& message : hostile) {
        WorldRig rig;
        // The message is a frame by itself, so that what it lacks lies beyond the frame's end and
        // is not taken from a message behind it.
        rig.Deliver({message});
        rig.RunPosted();
        EXPECT_EQ(rig.State(), ConnectionState::Connected) << Hex(message);
    }
}

TEST(ProtocolWindowMessagesTest, ShopListsAndTradeOffersKeepTheirBound) {
    WorldRig rig;
    // Five rows too many are sent, and the count in the message is honest, so it is the client's
    // own limit that cuts the list.
    rig.DeliverParts({ShopList(MaxShopOffers + 5)});
    const ShoplistWindow& shop = *DialogsOf(*rig.screen).shoplistWindow;
    // The limit holds for both lists together, not for each: the rows alternate between them, so
    // only the sum can be compared with it.
    EXPECT_EQ(shop.GetOffers(ShoplistWindow::NpcBuys).size() + shop.GetOffers(ShoplistWindow::NpcSells).size(),
              static_cast<size_t>(MaxShopOffers));

    RecordBytes update;
    // No side has accepted; the own list then gets three items more than a side can hold.
    update.U8(33).U8(0).U8(0).U8(0);
    for (int i = 0; i < PlayerTradeState::MaxItems + 3; ++i)
        WorldBytes::Item(update, 3031).U8(0);
    // The first mark ends the overlong own list and the second is an empty partner's list.
    update.U16(0xFFFF).U16(0xFFFF);
    rig.DeliverParts({TradeOpen(), Of(update)});
    // The window is used through this pointer next, so a trade that did not open has to stop the
    // test here.
    ASSERT_NE(rig.protocol.tradeWindow, nullptr);
    EXPECT_EQ(rig.protocol.tradeWindow->GetEntries(true).size(), static_cast<size_t>(PlayerTradeState::MaxItems));
    // Ending the trade also clears the protocol's pointer, so no trade window is left over when
    // the rig goes.
    rig.DeliverParts({{34}});
}

// The server ends a trade and opens the next before a frame took the window: the window is kept
// for the new partner, empty and unlocked, and stays once the frame comes.
TEST(ProtocolWindowMessagesTest, ATradeOpenedRightAfterOneEndedKeepsTheWindow) {
    WorldRig rig;
    KGUI& gui = *rig.screen->gui;
    // The first trade gets items and a partner's lock, so that there is something the second one
    // could wrongly inherit.
    rig.DeliverParts({TradeOpen(), TradeUpdate()});
    GUIControl* first = gui.FindWindow(TradeWindow::WindowId);
    ASSERT_NE(first, nullptr);
    // The number is copied now, since the pointer could dangle by the time of the comparison if
    // the window were built anew.
    const int32_t firstSerial = first->serial;
    // Both messages go in one delivery, with no frame drawn by the test between the end of one
    // trade and the start of the next.
    rig.DeliverParts({{34}, Of(RecordBytes().U8(32).String("Eve"))});
    TradeWindow* trade = rig.protocol.tradeWindow;
    ASSERT_NE(trade, nullptr);
    EXPECT_EQ(trade->GetPartner(), "Eve");
    EXPECT_TRUE(trade->GetEntries(true).empty());
    EXPECT_FALSE(trade->IsPartnerLocked());
    ASSERT_NE(gui.FindWindow(TradeWindow::WindowId), nullptr);
    // An equal serial shows that this is the same control; finding a window with the same id would
    // not tell a kept one from a new one.
    EXPECT_EQ(gui.FindWindow(TradeWindow::WindowId)->serial, firstSerial) << "kept, not built again";
    // The end of the first trade must not leave its removal waiting, or the next frame would take
    // the window from under the new trade.
    EXPECT_FALSE(gui.IsRemovalQueued(TradeWindow::WindowId)) << "the frame leaves it";
    rig.DeliverParts({TradeUpdate()});
    EXPECT_EQ(trade->GetEntries(true).size(), 2u) << "the kept trade takes updates";
    rig.DeliverParts({{34}});
    // The two go at different times: the protocol lets go of the window at once, while the window
    // itself waits in the queue for the next frame.
    EXPECT_EQ(rig.protocol.tradeWindow, nullptr);
    EXPECT_TRUE(gui.IsRemovalQueued(TradeWindow::WindowId)) << "an ended trade's window goes with the frame";
}

// One row of the table below: the messages are delivered in order to a fresh rig, and then the
// check looks at the result.
struct InGameCase {
    // Also becomes the end of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    std::vector<Bytes> messages;
    std::function<void(WorldRig&)> check;
};

// GoogleTest finds this by the argument's type and prints the name for a failed case; otherwise it
// would dump the bytes of the struct. It has to stay in the type's own namespace.
void PrintTo(const InGameCase& given, std::ostream* out) {
    *out << given.name;
}

class WindowMessageInGame : public ::testing::TestWithParam<InGameCase> {};

TEST_P(WindowMessageInGame, ReachesItsWindow) {
    WorldRig rig;
    // The channel list fills only an open window.
    DialogsOf(*rig.screen).openChannelDialog->OpenWindow();
    // Each message is delivered by itself, so a case with several of them tests what a later one
    // does to the state of an earlier one.
    for (const Bytes& message : GetParam().messages)
        rig.DeliverParts({message});
    rig.RunPosted();
    // An ASSERT that fails inside the check returns from the lambda alone, so the removal of the
    // trade window below still happens.
    GetParam().check(rig);
    // The session's end takes the trade window down, as the program does.
    delete rig.protocol.tradeWindow;
    // Leaves no pointer to the deleted window in the protocol. Most cases have no trade, and
    // deleting null does nothing.
    rig.protocol.tradeWindow = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowMessageInGame,
    ::testing::Values(
        InGameCase{"TradeAmount", {TradeAmount()},
                   [](WorldRig& rig) {
                       const TradeAmountDialog& dialog = *DialogsOf(*rig.screen).tradeAmountDialog;
                       EXPECT_TRUE(dialog.IsOpen());
                       EXPECT_EQ(dialog.GetOffer().itemId, 3031);
                       EXPECT_EQ(dialog.GetOffer().price, 12u);
                       EXPECT_EQ(dialog.GetOffer().owned, 5000u);
                       EXPECT_TRUE(dialog.GetOffer().buying);
                   }},
        // 2^63 + 1 pieces at 2 gold: more gold than the figure holds, never a wrapped small one.
        InGameCase{"TradeAmountSellingMoreThanTheGoldFigureHolds",
                   {Of(RecordBytes().U8(23).U16(3031).U32(2).U64((uint64_t{1} << 63) + 1).U8(0))},
                   [](WorldRig& rig) {
                       // In 64 bits the product, 2^64 + 2, would wrap to 2. The text must show the
                       // largest int64_t instead.
                       std::string text = DialogsOf(*rig.screen).tradeAmountDialog->Explanation();
                       // Only the last line is compared. Were there no line break, npos + 1 would
                       // be 0 and the whole text would be taken.
                       EXPECT_EQ(text.substr(text.rfind('\n') + 1),
                                 "That means you will get 9 223 372 036 854 775 807 gold if you sell them all.");
                   }},
        InGameCase{"ShopCloseEndsTheAmountAndHidesTheList", {TradeAmount(), ShopList(1), {37}},
                   [](WorldRig& rig) {
                       // Removed at the start of the next frame.
                       rig.screen->gui->Draw();
                       // The one close message has to end both: the amount dialog opened by the
                       // first message and the list opened by the second.
                       EXPECT_FALSE(DialogsOf(*rig.screen).tradeAmountDialog->IsOpen());
                       EXPECT_FALSE(DialogsOf(*rig.screen).shoplistWindow->IsOpen());
                   }},
        InGameCase{"ChannelListReplacesTheList", {ChannelList(), ChannelList()},
                   [](WorldRig& rig) {
                       auto* list = dynamic_cast<GUISelect*>(rig.screen->gui->FindControl(OpenChannelDialog::ListId));
                       ASSERT_NE(list, nullptr);
                       // The same two names came twice, so a list that was added to instead of
                       // replaced would have 4 rows.
                       ASSERT_EQ(list->GetRowCount(), 2);
                       EXPECT_EQ(list->GetItem(0)->text, "Trade");
                       EXPECT_EQ(list->GetItem(1)->text, "Help");
                   }},
        InGameCase{"BanWindow", {{31}},
                   [](WorldRig& rig) { EXPECT_NE(rig.screen->gui->FindWindow(GmBanWindow::WindowId), nullptr); }},
        InGameCase{"TradeOpenAndUpdate", {TradeOpen(), TradeUpdate()},
                   [](WorldRig& rig) {
                       TradeWindow* trade = rig.protocol.tradeWindow;
                       ASSERT_NE(trade, nullptr);
                       EXPECT_EQ(trade->GetPartner(), "Bob");
                       EXPECT_FALSE(trade->IsOwnLocked());
                       EXPECT_TRUE(trade->IsPartnerLocked());
                       // True asks for the own side and false for the partner's. The size is
                       // asserted first because the next line reads the second entry.
                       ASSERT_EQ(trade->GetEntries(true).size(), 2u);
                       // The byte behind each item is the group of its entry; both own items carry
                       // 4, which makes them one offer.
                       EXPECT_EQ(trade->GetEntries(true)[1].group, 4);
                       ASSERT_EQ(trade->GetEntries(false).size(), 1u);
                       EXPECT_EQ(trade->GetEntries(false)[0].item->GetId(), 2160u);
                   }},
        InGameCase{"ASecondTradeReplacesTheFirst", {TradeOpen(), TradeUpdate(), Of(RecordBytes().U8(32).String("Eve"))},
                   [](WorldRig& rig) {
                       // No close message comes between the two trades: opening the second is by
                       // itself enough to drop the items and the lock of the first.
                       TradeWindow* trade = rig.protocol.tradeWindow;
                       ASSERT_NE(trade, nullptr);
                       EXPECT_EQ(trade->GetPartner(), "Eve");
                       EXPECT_NE(rig.screen->gui->FindWindow(TradeWindow::WindowId), nullptr);
                       EXPECT_TRUE(trade->GetEntries(true).empty());
                       EXPECT_TRUE(trade->GetEntries(false).empty());
                       EXPECT_FALSE(trade->IsOwnLocked());
                       EXPECT_FALSE(trade->IsPartnerLocked());
                   }},
        // The protocol refills the state it keeps: nothing of a longer update before shows.
        InGameCase{"ATradeUpdateAfterALongerOneShowsOnlyItsItems",
                   {TradeOpen(),
                    Of(RecordBytes().U8(33).U8(1).U8(1).U8(1)
                           .U16(3031).Varint(0x23).U16(5).String(std::string(40, 'o')).U8(7).U8(4)
                           .U16(3031).Varint(0).U8(4).U16(0xFFFF)
                           .U16(2160).Varint(0).U8(0).U16(0xFFFF)),
                    Of(RecordBytes().U8(33).U8(0).U8(0).U8(0).U16(7).Varint(0).U8(0).U16(0xFFFF).U16(0xFFFF))},
                   [](WorldRig& rig) {
                       // The first update's leading item has 0x23 and three more fields behind it;
                       // the item of the second update has 0 there and none.
                       TradeWindow* trade = rig.protocol.tradeWindow;
                       ASSERT_NE(trade, nullptr);
                       EXPECT_FALSE(trade->IsOwnLocked());
                       EXPECT_FALSE(trade->IsPartnerLocked());
                       ASSERT_EQ(trade->GetEntries(true).size(), 1u);
                       const Thing& item = *trade->GetEntries(true)[0].item;
                       EXPECT_EQ(item.GetId(), 7u);
                       // With no extra fields sent, the count is 1, the owner's text empty and the
                       // tag -1, not what the earlier item left there.
                       EXPECT_EQ(item.GetCount(), 1);
                       EXPECT_EQ(item.ownerText, "");
                       EXPECT_EQ(item.tag, -1);
                       EXPECT_EQ(trade->GetEntries(true)[0].group, 0);
                       EXPECT_TRUE(trade->GetEntries(false).empty());
                   }},
        InGameCase{"TradeClose", {TradeOpen(), {34}},
                   [](WorldRig& rig) { EXPECT_EQ(rig.protocol.tradeWindow, nullptr); }},
        InGameCase{"ShopList", {ShopList(2)},
                   [](WorldRig& rig) {
                       const ShoplistWindow& shop = *DialogsOf(*rig.screen).shoplistWindow;
                       EXPECT_TRUE(shop.IsOpen());
                       // Of the rows 100 and 101, only the second has kind 1, so exactly one offer
                       // is expected here.
                       ASSERT_EQ(shop.GetOffers(ShoplistWindow::NpcSells).size(), 1u);
                       const ShopOffer& offer = shop.GetOffers(ShoplistWindow::NpcSells)[0];
                       EXPECT_EQ(offer.itemId, 101);
                       EXPECT_EQ(offer.price, 50u);
                       EXPECT_EQ(offer.inBag, 3u);
                   }},
        InGameCase{"AnEmptyShopListOpens", {ShopList(3), ShopList(0)},
                   [](WorldRig& rig) {
                       const ShoplistWindow& shop = *DialogsOf(*rig.screen).shoplistWindow;
                       // A count of 0 is a valid list: the window stays open, and the three rows
                       // sent before it must be gone.
                       EXPECT_TRUE(shop.IsOpen());
                       EXPECT_TRUE(shop.GetOffers(ShoplistWindow::NpcBuys).empty());
                       EXPECT_TRUE(shop.GetOffers(ShoplistWindow::NpcSells).empty());
                   }},
        InGameCase{"Cooldowns", {{39, 7, 0, 0, 0, 30}, {39, 8, 0, 0, 0, 30}, {39, 8, 0, 0, 0, 0}, {53, 99, 0, 0, 0, 5, 1}, {53, 0, 0, 0, 0, 5, 0}},
                   [](WorldRig& rig) {
                       const ActionCooldowns& cooldowns = rig.screen->actionbox->cooldowns;
                       // Group 8 was set to 30 seconds and then to 0, which removes it, so only
                       // group 7 is left.
                       ASSERT_EQ(cooldowns.groups.size(), 1u);
                       EXPECT_EQ(cooldowns.groups.at(7).seconds, 30);
                       // The message with id 0 must not make an entry of its own here; only 99 is
                       // a spell.
                       ASSERT_EQ(cooldowns.spells.size(), 1u);
                       // A spell's seconds are a u16 with the low byte first, unlike the single
                       // byte of a group: 5 + 1 * 256 = 261.
                       EXPECT_EQ(cooldowns.spells.at(99).seconds, 261);
                       EXPECT_GT(cooldowns.globalEnd, 0u) << "id 0 is the global cooldown";
                   }},
        InGameCase{"Book", {BookMessage()},
                   [](WorldRig& rig) {
                       const Book& book = *DialogsOf(*rig.screen).book;
                       EXPECT_TRUE(book.IsOpen());
                       EXPECT_TRUE(book.IsWritable());
                       // Nine pages are expected although the text fills two: the other seven
                       // exist as empty strings that can be written on.
                       std::vector<std::string> pages(9);
                       pages[0] = "one";
                       pages[1] = "two";
                       EXPECT_EQ(book.GetPages(), pages) << "a writable book has the pages the server names";
                   }},
        InGameCase{"LoginDataEnd", {{55}}, [](WorldRig& rig) { EXPECT_TRUE(rig.protocol.initialLoad); }},
        InGameCase{"GuildActionDone", {{57}},
                   [](WorldRig& rig) { EXPECT_FALSE(DialogsOf(*rig.screen).guildWindow->IsPending()); }},
        InGameCase{"TutorialComplete", {{60}},
                   [](WorldRig& rig) {
                       EXPECT_NE(rig.screen->gui->FindWindow(TutorialCompleteDialog::WindowId), nullptr);
                   }},
        InGameCase{"BrewingOpens", {{61, 0, 0, 0}},
                   [](WorldRig& rig) { EXPECT_TRUE(DialogsOf(*rig.screen).brewingDialog->IsOpen()); }},
        InGameCase{"BrewingStarts", {{61, 0, 0, 0}, Brewing(true)},
                   [](WorldRig& rig) {
                       const BrewingDialog& brewing = *DialogsOf(*rig.screen).brewingDialog;
                       EXPECT_TRUE(brewing.IsBrewing());
                       // The u16 300 times the u8 2 times 1000 gives 600,000. The window had to be
                       // opened first, since a state that comes while it is closed is ignored.
                       EXPECT_EQ(brewing.GetEndTime() - brewing.GetStartTime(), 300u * 2 * 1000);
                   }},
        InGameCase{"BrewingStopsInThreeBytes", {{61, 0, 0, 0}, Brewing(true), Brewing(false)},
                   [](WorldRig& rig) { EXPECT_FALSE(DialogsOf(*rig.screen).brewingDialog->IsBrewing()); }},
        InGameCase{"BrewingStateWithTheWindowClosedIsIgnored", {Brewing(true)},
                   [](WorldRig& rig) { EXPECT_FALSE(DialogsOf(*rig.screen).brewingDialog->IsBrewing()); }},
        InGameCase{"HumanCheck", {{67, 1}, {67, 2}},
                   [](WorldRig& rig) {
                       auto* text = dynamic_cast<GUITextbox*>(rig.screen->gui->FindControl(HumanCheckDialog::TextId));
                       ASSERT_NE(text, nullptr);
                       // The text is the one for 1, from the first message; the 2 that follows
                       // does not change it.
                       EXPECT_EQ(text->GetText(), HumanCheckDialog::Instructions(1, 0));
                   }},
        InGameCase{"TutorialPageForAnEmptyText", {Tutorial(12, "")},
                   [](WorldRig& rig) {
                       // An empty text makes 12 a page of the dialog, and no banner may appear
                       // beside it.
                       EXPECT_EQ(DialogsOf(*rig.screen).tutorialDialog->GetPages(), std::deque<int>{12});
                       EXPECT_EQ(rig.screen->banner, nullptr);
                   }},
        InGameCase{"TutorialMessage", {Tutorial(7, "Walk")},
                   [](WorldRig& rig) {
                       ASSERT_NE(rig.screen->banner, nullptr);
                       EXPECT_EQ(rig.screen->banner->caption, "Walk");
                       EXPECT_EQ(rig.screen->banner->sprite, 7);
                       // The reverse of the case before: with a text, the 7 goes to the banner and
                       // must not be queued as a page too.
                       EXPECT_TRUE(DialogsOf(*rig.screen).tutorialDialog->GetPages().empty());
                   }},
        InGameCase{"ALaterTutorialMessageTakesTheBanner", {Tutorial(7, "Walk along the road to the city"), Tutorial(9, "Run")},
                   [](WorldRig& rig) {
                       ASSERT_NE(rig.screen->banner, nullptr);
                       // The first caption is much longer than "Run", so anything left of it would
                       // show in this comparison.
                       EXPECT_EQ(rig.screen->banner->caption, "Run");
                       EXPECT_EQ(rig.screen->banner->sprite, 9);
                   }},
        InGameCase{"DungeonOpens", {DungeonOpen()},
                   [](WorldRig& rig) {
                       const auto* window =
                           dynamic_cast<const DungeonWindow*>(rig.screen->gui->FindWindow(DungeonWindow::WindowId));
                       // The cast gives null both for a missing window and for one of another
                       // type, so this covers the two at once.
                       ASSERT_NE(window, nullptr);
                       EXPECT_EQ(window->GetEntry().name, "Crypt");
                       // This field lies behind the name, a byte, six u32 values and a u16, so a
                       // right value also shows that those were read at their proper widths.
                       EXPECT_EQ(window->GetEntry().reward.experience, 1500);
                   }},
        InGameCase{"DungeonCloses", {DungeonOpen(), {97, 1}},
                   [](WorldRig& rig) { EXPECT_EQ(rig.screen->gui->FindOpenWindow(DungeonWindow::WindowId), nullptr); }},
        InGameCase{"PartyInvite", {Of(RecordBytes().U8(70).String("Bob").U16(3))},
                   [](WorldRig& rig) {
                       EXPECT_EQ(rig.screen->partyInvite->inviterName, "Bob");
                       ChatChannel* main = ChatSystem::Instance()->FindChannel(ChatChannel::ServerType, "Main");
                       ASSERT_NE(main, nullptr);
                       // The sentence is searched for rather than compared with the whole text,
                       // because the channel puts characters of its own around a line.
                       EXPECT_NE(main->text->GetText().find("You have been invited to a party by Bob. Accept from the "
                                                            "Party Invite dialog or by typing #join Bob."),
                                 std::string::npos);
                   }},
        // The second line is written over the first one's longer text: nothing of it stays.
        InGameCase{"PartyInvitesOneAfterAnother",
                   {Of(RecordBytes().U8(70).String("Bartholomew").U16(3)), Of(RecordBytes().U8(70).String("Bo").U16(3))},
                   [](WorldRig&) {
                       ChatChannel* main = ChatSystem::Instance()->FindChannel(ChatChannel::ServerType, "Main");
                       ASSERT_NE(main, nullptr);
                       const std::string text = main->text->GetText();
                       const std::string line = "You have been invited to a party by Bo. Accept from the Party "
                                                "Invite dialog or by typing #join Bo.";
                       // Searching from the end finds the newest line. The earlier one cannot
                       // match, since its name goes on after "B" with other letters.
                       size_t at = text.rfind(line);
                       ASSERT_NE(at, std::string::npos);
                       // Only the closing \x02 and the line break may follow; a rest of the longer
                       // line for Bartholomew would stand before them.
                       EXPECT_EQ(text.substr(at + line.size()), "\x02\n") << "the line ends where it should";
                   }},
        InGameCase{"HouseInfo", {Of(RecordBytes().U8(101).String("Your house"))},
                   [](WorldRig& rig) { EXPECT_EQ(rig.screen->houseSideWindow->GetFullTitle(), "Your house"); }}),
    [](const ::testing::TestParamInfo<InGameCase>& info) { return std::string(info.param.name); });

// The second byte of the close message is the container's index, so it has to equal the 3 given to
// the content here.
TEST(ProtocolWindowMessagesTest, ContainerCloseRemovesTheWindow) {
    WorldRig rig;
    ContainerContent content;
    content.index = 3;
    content.slotCount = 4;
    rig.screen->OpenContainer(std::move(content));
    // Shows that the container was really there; without this the null at the end would prove
    // nothing.
    ASSERT_NE(rig.screen->GetContainer(3), nullptr);
    rig.DeliverParts({{14, 3}});
    // It is gone right after the delivery, with no Draw called by the test, unlike the windows
    // whose removal waits for a frame.
    EXPECT_EQ(rig.screen->GetContainer(3), nullptr);
}
