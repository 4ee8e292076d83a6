// The game masters' and guild messages in game: the online list's rows reach its open window
// (and are dropped while it is closed), the ban record lands in the ban tool, the guild message
// fills the guild window and the guild list opens the "No Guild" dialog; hostile variants are
// read safely and bounded.
#include "RecordReader.h"
#include "GameDialogsOf.h"
#include "WorldRig.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/library_social/GmBanWindow.h"
#include "dialogs/library_social/GuildWindow.h"
#include "dialogs/library_social/NoGuildDialog.h"
#include "dialogs/library_social/OnlineListDialog.h"
#include "dialogs/library_social/OpenChannelDialog.h"
#include "gui/GUISelect.h"
#include "gui/KGUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The two parts of an online list row that the tests vary; OnlineList fills the two remaining
// numbers of the row with constants.
struct Person {
    std::string name;
    int level;
};

// The flag after the opcode tells whether the rows start a new list (1) or continue the one
// already shown (0), so a long list can be spread over several messages. The row count takes two
// bytes.
Bytes OnlineList(bool first, const std::vector<Person>& people) {
    RecordBytes bytes;
    bytes.U8(64).U8(first ? 1 : 0).U16(static_cast<int>(people.size()));
    for (const Person& person : people)
        bytes.String(person.name).U16(person.level).U32(30).U32(42);
    return bytes.bytes;
}

// After name, message and the player's permission come three counted lists. A rank is id,
// permission, order and name; a member is id, rank id, name and title; a war is id, title, status,
// a flag and a fee. Ann has rank 12 (Rower), Bob rank 11 (Leader), and Cy has rank 0, which is not
// in the list, so he counts as invited. Bob is sent after Ann although his rank comes first, so
// the sorting shows.
Bytes Guild() {
    RecordBytes bytes;
    bytes.U8(56).String("Ferrymen").String("Meet at dusk.").U8(2);
    bytes.U8(2).U32(11).U8(2).U8(0).String("Leader").U32(12).U8(0).U8(1).String("Rower");
    bytes.U8(3).U32(1).U32(12).String("Ann").String("").U32(2).U32(11).String("Bob").String("Founder");
    bytes.U32(3).U32(0).String("Cy").String("");
    bytes.U8(1).U32(5).String("Rivermen").String("Not accepted").U8(1).U32(5000);
    return bytes.bytes;
}

// Opcode 58 has a one-byte count, then an id of four bytes and a name for each guild.
Bytes GuildList() {
    return RecordBytes().U8(58).U8(2).U32(7).String("Ferrymen").U32(9).String("Rivermen").bytes;
}

// The texts of a list's rows from top to bottom. The result is empty when the list has no rows,
// but also when its window is closed or the control is of another type.
std::vector<std::string> Rows(WorldRig& rig, int listId) {
    std::vector<std::string> rows;
    if (auto* list = dynamic_cast<GUISelect*>(rig.screen->gui->FindControl(listId)))
        for (int i = 0; i < list->GetRowCount(); ++i)
            rows.push_back(list->GetItem(i)->text);
    return rows;
}

} // namespace

TEST(ProtocolSocialMessagesTest, OnlineListRowsFillOnlyTheOpenWindow) {
    WorldRig rig;
    // The rows come before the window opens. If they were stored for later instead of dropped,
    // they would be there once it opens.
    rig.DeliverParts({OnlineList(true, {{"Ann", 8}})});
    DialogsOf(*rig.screen).onlineListDialog->OpenWindow();
    EXPECT_TRUE(Rows(rig, OnlineListDialog::ListId).empty()) << "rows for a closed window are dropped";
    rig.DeliverParts({OnlineList(true, {{"Ann", 8}, {"Bob", 14}})});
    // A flag of 0 adds Cy under the two rows already shown.
    rig.DeliverParts({OnlineList(false, {{"Cy", 31}})});
    EXPECT_EQ(Rows(rig, OnlineListDialog::ListId), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    auto* list = dynamic_cast<GUISelect*>(rig.screen->gui->FindControl(OnlineListDialog::ListId));
    EXPECT_EQ(list->GetItem(2)->rightText, "Level 31");
    // A new first message must clear all three rows before it adds its own.
    rig.DeliverParts({OnlineList(true, {{"Dee", 2}})});
    EXPECT_EQ(Rows(rig, OnlineListDialog::ListId), (std::vector<std::string>{"Dee"}));
}

TEST(ProtocolSocialMessagesTest, OnlineListRowsBeyondTheBoundAreReadAndDropped) {
    WorldRig rig;
    DialogsOf(*rig.screen).onlineListDialog->OpenWindow();
    // Three rows above the limit. The probe that DeliverParts adds comes after them, so it is
    // found only if the surplus rows are read too and not just left where they are.
    std::vector<Person> many(static_cast<size_t>(MaxOnlineListRows) + 3, Person{"P", 1});
    rig.DeliverParts({OnlineList(true, many)});
    EXPECT_EQ(Rows(rig, OnlineListDialog::ListId).size(), static_cast<size_t>(MaxOnlineListRows));
    // The limit holds for the whole list and not for one message: a continuation finds the list
    // full and adds no row.
    rig.DeliverParts({OnlineList(false, {{"Late", 1}})});
    EXPECT_EQ(Rows(rig, OnlineListDialog::ListId).size(), static_cast<size_t>(MaxOnlineListRows));
}

TEST(ProtocolSocialMessagesTest, BanRecordLandsInTheBanToolWithoutOpeningIt) {
    WorldRig rig;
    // The order on the wire is comment, days, status and flag. Days is a text here, not a number.
    rig.DeliverParts({RecordBytes().U8(30).String("Botting").String("3").String("Banned by Ann").U8(7).bytes});
    // The ban tool keeps its record while its window is closed, so the record can be read without
    // opening it.
    const GmBanWindow& ban = *DialogsOf(*rig.screen).gmBanWindow;
    EXPECT_EQ(rig.screen->gui->FindWindow(GmBanWindow::WindowId), nullptr);
    EXPECT_EQ(ban.GetRecord().comment, "Botting");
    EXPECT_EQ(ban.GetRecord().days, "3");
    EXPECT_EQ(ban.GetRecord().status, "Banned by Ann");
    EXPECT_TRUE(ban.GetRecord().banned) << "any non-zero flag is banned";
    // The second record must overwrite every field, empty texts included; otherwise the comment of
    // the first would appear under another person's name.
    rig.DeliverParts({RecordBytes().U8(30).String("").String("").String("Not found").U8(0).bytes});
    EXPECT_FALSE(ban.GetRecord().banned);
    EXPECT_EQ(ban.GetRecord().comment, "");
}

TEST(ProtocolSocialMessagesTest, GuildMessageReplacesTheGuildAndClosesTheNoGuildDialog) {
    WorldRig rig;
    // The dialog has to be open first, or there would be no closing to check when the guild
    // message arrives.
    rig.DeliverParts({GuildList()});
    ASSERT_NE(rig.screen->gui->FindControl(NoGuildDialog::WindowId), nullptr);
    EXPECT_EQ(Rows(rig, NoGuildDialog::ListId), (std::vector<std::string>{"Ferrymen", "Rivermen"}));

    // Sent twice in one message, so lists that were added to instead of replaced would show four
    // ranks and six members.
    rig.DeliverParts({Guild(), Guild()});
    // The window object outlives its closing: the same reference is read again at the end, after
    // its removal from the screen.
    const GuildWindow& guild = *DialogsOf(*rig.screen).guildWindow;
    EXPECT_TRUE(guild.IsOpen());
    // Closing a window only queues its removal, so the removal is finished here by hand before the
    // dialog is looked up.
    rig.screen->gui->FinishRemoval(NoGuildDialog::WindowId);
    EXPECT_EQ(rig.screen->gui->FindControl(NoGuildDialog::WindowId), nullptr);
    EXPECT_EQ(guild.GetName(), "Ferrymen");
    EXPECT_EQ(guild.GetMessage(), "Meet at dusk.");
    EXPECT_EQ(guild.GetPermission(), 2);
    ASSERT_EQ(guild.GetRanks().size(), 2u) << "a second message replaces, not appends";
    EXPECT_EQ(guild.GetRanks()[1].name, "Rower");
    EXPECT_EQ(guild.GetRanks()[1].order, 1);
    ASSERT_EQ(guild.GetMembers().size(), 3u) << "sorted by the order of their ranks";
    EXPECT_EQ(guild.GetMembers()[0].title, "Founder");
    EXPECT_EQ(guild.GetMembers()[0].rankName, "Leader");
    EXPECT_EQ(guild.GetMembers()[1].rankName, "Rower");
    EXPECT_EQ(guild.GetMembers()[1].order, 1);
    // Cy's rank id 0 matches neither 11 nor 12, so he gets the invited rank and its order, which
    // sorts him behind Leader (0) and Rower (1).
    EXPECT_EQ(guild.GetMembers()[2].rankName, GuildWindow::InvitedRank);
    EXPECT_EQ(guild.GetMembers()[2].order, GuildWindow::InvitedOrder);
    ASSERT_EQ(guild.GetWars().size(), 1u);
    EXPECT_EQ(guild.GetWars()[0].title, "Rivermen");
    EXPECT_EQ(guild.GetWars()[0].status, "Not accepted");
    EXPECT_TRUE(guild.GetWars()[0].loyaltyCode);
    EXPECT_EQ(guild.GetWars()[0].lossFee, 5000u);

    // The way back: a player without a guild gets the list of guilds, and the guild window must
    // give way to it.
    rig.DeliverParts({GuildList()});
    rig.screen->gui->FinishRemoval(GuildWindow::WindowId);
    EXPECT_FALSE(guild.IsOpen()) << "the guild list closes the guild window";
}

TEST(ProtocolSocialMessagesTest, AnEmptyGuildStillOpensTheWindow) {
    WorldRig rig;
    // Permission and all three counts are zero. A guild without ranks or members is a valid
    // message and must not be taken for having no guild.
    rig.DeliverParts({RecordBytes().U8(56).String("Owls").String("").U8(0).U8(0).U8(0).U8(0).bytes});
    const GuildWindow& guild = *DialogsOf(*rig.screen).guildWindow;
    EXPECT_TRUE(guild.IsOpen());
    EXPECT_EQ(guild.GetName(), "Owls");
    EXPECT_TRUE(guild.GetRanks().empty() && guild.GetMembers().empty() && guild.GetWars().empty());
}

// A member copied over the last message's member of its place finds its rank anew: a rank the
// new message lacks makes it invited, whatever rank the member before it had.
TEST(ProtocolSocialMessagesTest, AMemberFindsItsRankInItsOwnMessage) {
    WorldRig rig;
    rig.DeliverParts({Guild()});
    // This message knows rank 11 alone, with order 4. Ann still names rank 12, which was Rower in
    // the message before, and so becomes invited; Bo names rank 11 and becomes Owl. Ann is sent
    // first but sorts after him.
    rig.DeliverParts({RecordBytes().U8(56).String("Owls").String("").U8(0).U8(1).U32(11).U8(0).U8(4).String("Owl")
                          .U8(2).U32(1).U32(12).String("Ann").String("").U32(2).U32(11).String("Bo").String("")
                          .U8(0).bytes});
    const GuildWindow& guild = *DialogsOf(*rig.screen).guildWindow;
    ASSERT_EQ(guild.GetMembers().size(), 2u);
    EXPECT_EQ(guild.GetMembers()[0].name, "Bo") << "an invited member sorts last";
    // The first place was held by Bob with the title Founder, and Bo's empty title must overwrite
    // it.
    EXPECT_EQ(guild.GetMembers()[0].title, "") << "not the title of the member before it";
    EXPECT_EQ(guild.GetMembers()[0].rankName, "Owl");
    EXPECT_EQ(guild.GetMembers()[0].order, 4);
    EXPECT_EQ(guild.GetMembers()[1].rankName, GuildWindow::InvitedRank);
    EXPECT_EQ(guild.GetMembers()[1].order, GuildWindow::InvitedOrder);
}

// The handlers read each list into one the protocol keeps: a shorter message after a longer one
// shows its own entries alone, none left over from the one before.
TEST(ProtocolSocialMessagesTest, AShorterListAfterALongerOneShowsOnlyItsOwnEntries) {
    WorldRig rig;
    rig.DeliverParts({Guild()});
    // One rank follows two, and no members and wars follow three and one, so each of the three
    // lists shrinks.
    rig.DeliverParts({RecordBytes().U8(56).String("Owls").String("").U8(0).U8(1).U32(11).U8(0).U8(0).String("Owl")
                          .U8(0).U8(0).bytes});
    const GuildWindow& guild = *DialogsOf(*rig.screen).guildWindow;
    EXPECT_EQ(guild.GetName(), "Owls");
    EXPECT_EQ(guild.GetMessage(), "");
    ASSERT_EQ(guild.GetRanks().size(), 1u);
    EXPECT_EQ(guild.GetRanks()[0].name, "Owl");
    EXPECT_EQ(guild.GetRanks()[0].permission, 0);
    EXPECT_TRUE(guild.GetMembers().empty() && guild.GetWars().empty());

    rig.DeliverParts({GuildList()});
    // The dialog is already open from the list before, so its contents must be replaced while it
    // is shown.
    rig.DeliverParts({RecordBytes().U8(58).U8(1).U32(4).String("Owls").bytes});
    const std::vector<GuildListEntry>& guilds = DialogsOf(*rig.screen).noGuildDialog->GetGuilds();
    ASSERT_EQ(guilds.size(), 1u);
    EXPECT_EQ(guilds[0].id, 4u);
    EXPECT_EQ(guilds[0].name, "Owls");

    // The channel window is opened first because its rows are looked up on the screen.
    DialogsOf(*rig.screen).openChannelDialog->OpenWindow();
    rig.DeliverParts({RecordBytes().U8(28).U8(3).String("Trade").String("Help").String("Polish").bytes});
    // The one name left is short and is also the start of the name that stood in its place, so
    // both extra rows and leftover letters would be noticed.
    rig.DeliverParts({RecordBytes().U8(28).U8(1).String("Tr").bytes});
    EXPECT_EQ(Rows(rig, OpenChannelDialog::ListId), (std::vector<std::string>{"Tr"}));
}

TEST(ProtocolSocialMessagesTest, CutShortOrOverlongCountsAreReadSafely) {
    for (const Bytes& part : {OnlineList(false, {{"Ann", 8}, {"Bob", 14}}), Guild(), GuildList(),
                              RecordBytes().U8(30).String("a").String("b").String("c").U8(1).bytes})
        ExpectEveryCutReadSafely(part);
    // Each message promises far more than it holds: 65535 rows with one short name behind them,
    // 255 ranks with one id, 255 wars with no bytes at all, and 255 guilds with one id. The zeros
    // in the two guild messages are empty texts, the permission and the counts of the lists
    // before.
    std::vector<Bytes> overlong = {{64, 1, 0xFF, 0xFF, 1, 0, 'A'},
                                   {56, 0, 0, 0, 0, 0, 0xFF, 1, 0, 0, 0},
                                   {56, 0, 0, 0, 0, 0, 0, 0, 0xFF},
                                   {58, 0xFF, 1, 0, 0, 0}};
    for (const Bytes& message : overlong) {
        WorldRig rig;
        // With the list open, its rows go the whole way into the window instead of being dropped
        // early.
        DialogsOf(*rig.screen).onlineListDialog->OpenWindow();
        rig.Deliver({message});
        // A count that is too large is no protocol error: the list ends with the message and the
        // session goes on.
        EXPECT_EQ(rig.State(), ConnectionState::Connected);
    }
}
