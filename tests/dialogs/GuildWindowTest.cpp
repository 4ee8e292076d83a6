// The guild window: what a guild message shows, which buttons the player's rank may use, the
// waiting flag between a request and the server's acknowledgement, and the requests of the rank
// editors and the wars.
#include "dialogs/library_social/GuildWindow.h"

#include "DrawnFrame.h"
#include "GuiTestWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITextbox.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Has to equal the name of one member built by Guild, because the window finds the player's own
// row by comparing with it.
constexpr const char* Player = "Aldric";

// Builds the message that most tests start from. The permission is separate from the ranks:
// whatever is passed here, the player stays a "Helmsman", so rights and rank order can be varied
// independently.
GuildData Guild(int permission) {
    GuildData guild;
    guild.name = "Ferrymen";
    guild.message = "Meet at dusk.";
    guild.permission = permission;
    // Arrival order is not rank order: the members are sorted, the ranks only in "Edit Ranks".
    guild.ranks = {{2, GuildWindow::MemberPermission, 2, "Rower"},
                   {1, GuildWindow::LeaderPermission, 0, "Leader"},
                   {3, GuildWindow::ViceLeaderPermission, 1, "Helmsman"},
                   {4, GuildWindow::MemberPermission, 2, "Deckhand"}};
    // Fields are member id, rank id, name and title. "Newcomer" has rank id 0, which no rank
    // carries, and so stands for someone without a known rank.
    guild.members = {{20, 2, "Grimbold", ""},    {21, 0, "Newcomer", ""}, {10, 3, Player, "Founder"},
                     {22, 4, "Wren", "Lookout"}, {23, 3, "Maelis", ""},   {24, 1, "Tobin", ""}};
    // Fields are war id, opponent, status text, loyalty flag and loss fee. The shorter "Not
    // accept" is there on purpose: it resembles the status of an acceptable war but must not be
    // taken for one.
    guild.wars = {{7, "Rivermen", "Not accepted (2 days)", true, 500},
                  {8, "Owls", "active", false, 1200},
                  {9, "Hawks", "Not accept", false, 0}};
    return guild;
}

class GuildWindowTest : public testing::Test {
protected:
    GuildWindowTest() { test.UseFixedWidthFont(7); }

    // Turns each request into one line of text in sent, so a test compares what left, with which
    // arguments and in what order, in a single vector.
    GuildWindow::Requests Recording() {
        GuildWindow::Requests r;
        auto log = [this](std::string line) { sent.push_back(std::move(line)); };
        r.setMessage = [log](const std::string& text) { log("message " + text); };
        r.invite = [log](const std::string& name) { log("invite " + name); };
        r.kick = [log](uint32_t member) { log("kick " + std::to_string(member)); };
        r.setTitle = [log](uint32_t member, const std::string& title, uint32_t rank) {
            log("title " + std::to_string(member) + " " + title + " " + std::to_string(rank));
        };
        r.createRank = [log](int permission, const std::string& name) {
            log("rank " + std::to_string(permission) + " " + name);
        };
        r.removeRank = [log](uint32_t rank) { log("remove " + std::to_string(rank)); };
        r.moveRank = [log](uint32_t rank, int step) {
            log("move " + std::to_string(rank) + " " + std::to_string(step));
        };
        r.declareWar = [log](const std::string& opponent, uint32_t days, uint32_t fee, bool loyalty) {
            log("declare " + opponent + " " + std::to_string(days) + " " + std::to_string(fee) + " " +
                std::to_string(loyalty));
        };
        r.acceptWar = [log](uint32_t war) { log("accept " + std::to_string(war)); };
        r.endWar = [log](uint32_t war) { log("end " + std::to_string(war)); };
        // The question is not answered here. Its action is stored so that a test can change the
        // guild or send another request before running it. A newer question replaces the stored
        // action.
        r.confirm = [this](const std::string& title, const std::string& text, std::function<void()> action) {
            asked.push_back(title + ": " + text);
            confirmAction = std::move(action);
        };
        r.playerName = [] { return std::string(Player); };
        r.closeNoGuildDialog = [this] { ++noGuildClosed; };
        return r;
    }

    // The data are set first because the window is then opened or refilled from what SetGuild
    // stored. Called again on an open window, this plays the part of a further guild message.
    void Receive(const GuildData& guild) {
        guildWindow.SetGuild(guild);
        guildWindow.OpenWindow();
    }
    // Gives null both when no control has the id and when it is of another type.
    template <typename Control> Control* Find(int id) {
        return dynamic_cast<Control*>(test.gui.FindControl(id));
    }
    // A missing list yields no rows instead of a crash, so the comparison fails with a readable
    // message.
    std::vector<std::string> Rows(int listId, bool right = false) {
        std::vector<std::string> rows;
        if (auto* list = Find<GUISelect>(listId))
            for (int i = 0; i < list->GetRowCount(); ++i)
                rows.push_back(right ? list->GetItem(i)->rightText : list->GetItem(i)->text);
        return rows;
    }
    // The row of the members list showing that name first.
    void SelectMember(const std::string& name) {
        auto* list = Find<GUISelect>(GuildWindow::MembersId);
        // An assertion in a helper leaves only the helper, so after a failure here the calling
        // test carries on with the row that was chosen before.
        ASSERT_NE(list, nullptr);
        // Matches the beginning of the row because a title may follow the name: "Aldric" finds
        // "Aldric (Founder)".
        for (int i = 0; i < list->GetRowCount(); ++i)
            if (list->GetItem(i)->text.rfind(name, 0) == 0) {
                list->SetSelected(i);
                return;
            }
        FAIL() << name;
    }
    // A control that does not exist counts as not enabled. To prove that a button is disabled, its
    // window therefore has to be open.
    bool Enabled(int id) {
        GUIControl* control = test.gui.FindControl(id);
        return control && !control->HasFlag(GUIControlFlag::Disabled);
    }
    void Type(int id, const std::string& text) { Find<GUITextbox>(id)->SetText(text); }

    GuiTestWindow test{1000, 700};
    std::vector<std::string> sent;
    std::vector<std::string> asked;
    std::function<void()> confirmAction;
    int noGuildClosed = 0;
    // Last of the members, so the logs its callbacks write to exist before it and outlive it.
    GuildWindow guildWindow{test.window, Recording()};
};

} // namespace

TEST_F(GuildWindowTest, AMessageOpensTheWindowWithMembersInRankOrder) {
    Receive(Guild(GuildWindow::LeaderPermission));
    auto* dialog = Find<GUIDialog>(GuildWindow::WindowId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Guild: Ferrymen");
    EXPECT_EQ(dialog->x, 200);
    EXPECT_EQ(dialog->y, 100);
    EXPECT_EQ(noGuildClosed, 1);
    EXPECT_EQ(Find<GUITextbox>(GuildWindow::MessageId)->GetText(), "Meet at dusk.");
    // Equal orders keep their arrival; an unknown rank is "(Invited)" and last.
    EXPECT_EQ(Rows(GuildWindow::MembersId),
              (std::vector<std::string>{"Tobin", "Aldric (Founder)", "Maelis", "Grimbold", "Wren (Lookout)",
                                        "Newcomer"}));
    EXPECT_EQ(Rows(GuildWindow::MembersId, true),
              (std::vector<std::string>{"Leader", "Helmsman", "Helmsman", "Rower", "Deckhand", "(Invited)"}));
    // Both tabs' lists exist from the start, and changing tabs only hides one and shows the other.
    // Their rows can therefore be read on either tab.
    EXPECT_TRUE(test.gui.FindControl(GuildWindow::WarsListId)->HasFlag(GUIControlFlag::Hidden));
    EXPECT_EQ(guildWindow.GetRanks().front().name, "Rower")
        << "ranks keep their arrival while Edit Ranks is shut";
    ASSERT_TRUE(test.Click(GuildWindow::MembersId));
    EXPECT_GE(Find<GUISelect>(GuildWindow::MembersId)->selected, 0) << "a pressed row is chosen";
}

// The lists start on their first row, as a list does: the buttons act on it before any press.
TEST_F(GuildWindowTest, EachListStartsOnItsFirstRow) {
    GuildData guild = Guild(GuildWindow::LeaderPermission);
    // Member 2 is Aldric. With rank 1 he shares order 0 with Tobin but arrived earlier, so he
    // takes the first row.
    guild.members[2].rankId = 1;  // the player leads, first in rank order
    guild.members[0].rankId = 99; // a rank the guild does not list
    Receive(guild);
    // No row has been picked yet, so this press shows which row counts as chosen.
    ASSERT_TRUE(test.Click(GuildWindow::KickId));
    ASSERT_EQ(asked.size(), 1u) << "the player's own row is chosen: leaving";
    EXPECT_EQ(asked[0].substr(0, 12), "Leave Guild:");
    ASSERT_TRUE(test.Click(GuildWindow::EditId));
    ASSERT_NE(Find<GUIDialog>(GuildWindow::EditMemberWindowId), nullptr);
    EXPECT_EQ(Find<GUIDialog>(GuildWindow::EditMemberWindowId)->title, "Edit Member (Aldric)");
    ASSERT_TRUE(test.Click(GuildWindow::EditMemberCancelId));
    test.gui.Draw();
    // No rank row matches Grimbold's rank: the first row stays chosen.
    SelectMember("Grimbold");
    ASSERT_TRUE(test.Click(GuildWindow::EditId));
    // The first rank row is "Rower", id 2, since the ranks are still in arrival order. Grimbold's
    // title is empty, hence the two blanks in "title 20  2".
    ASSERT_TRUE(test.Click(GuildWindow::EditMemberSaveId));
    ASSERT_TRUE(test.Click(GuildWindow::EditRanksId));
    // "Edit Ranks" has sorted the ranks by now, so its first row is "Leader" with id 1. The member
    // save before it left nothing pending, or this request would have been held back.
    ASSERT_TRUE(test.Click(GuildWindow::MoveUpId));
    ASSERT_TRUE(test.Click(GuildWindow::EditRanksCloseId));
    test.gui.Draw();
    // The move is still waiting for its acknowledgement and would block accepting the war.
    guildWindow.ClearPending();
    guildWindow.ShowTab(GuildWindow::WarsTab);
    ASSERT_TRUE(test.Click(GuildWindow::AcceptWarId));
    ASSERT_EQ(asked.size(), 2u);
    // Runs the answer to the war question. The earlier question about leaving was never answered,
    // so no kick appears among the requests.
    confirmAction();
    EXPECT_EQ(sent, (std::vector<std::string>{"title 20  2", "move 1 -1", "accept 7"}));
}

TEST_F(GuildWindowTest, ANewMessageRebuildsTheOpenWindowOnItsTabKeepingTypedText) {
    Receive(Guild(GuildWindow::LeaderPermission));
    guildWindow.ShowTab(GuildWindow::WarsTab);
    // The name is typed before the second message and has to survive it, while the members list is
    // refilled with the one member left.
    Type(GuildWindow::InviteNameId, "Sam");
    GuildData smaller = Guild(GuildWindow::LeaderPermission);
    smaller.members.resize(1);
    Receive(smaller);
    EXPECT_EQ(guildWindow.GetTab(), GuildWindow::WarsTab);
    EXPECT_EQ(Rows(GuildWindow::MembersId), (std::vector<std::string>{"Grimbold"}));
    EXPECT_EQ(Find<GUITextbox>(GuildWindow::InviteNameId)->GetText(), "Sam");
}

TEST_F(GuildWindowTest, ButtonsFollowThePlayersRankAndTheSelectedMember) {
    // The permission decides about inviting, the message and the ranks. For a vice-leader, editing
    // and kicking also need a member of strictly lower rank. The player's own row allows "Kick"
    // under each permission tried here, since that means leaving. A null name stands for no chosen
    // row.
    struct Case {
        int permission;
        const char* selected;
        bool invite, set, editRanks, edit, kick;
    };
    // The player is a "Helmsman" (order 1); Maelis shares that order, Grimbold is below, Tobin above.
    const Case cases[] = {
        {GuildWindow::LeaderPermission, "Grimbold", true, true, true, true, true},
        {GuildWindow::ViceLeaderPermission, "Grimbold", true, false, false, true, true},
        {GuildWindow::ViceLeaderPermission, "Maelis", true, false, false, false, false},
        {GuildWindow::ViceLeaderPermission, "Tobin", true, false, false, false, false},
        {GuildWindow::ViceLeaderPermission, "Aldric", true, false, false, false, true},
        {GuildWindow::MemberPermission, "Grimbold", false, false, false, false, false},
        {GuildWindow::MemberPermission, "Aldric", false, false, false, false, true},
        {GuildWindow::LeaderPermission, "Newcomer", true, true, true, false, true},
        {GuildWindow::LeaderPermission, nullptr, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.permission) + " " + (c.selected ? c.selected : "none"));
        Receive(Guild(c.permission));
        // A refill keeps the row chosen in the previous case, so the choice is dropped first. The
        // field is written directly, which is why the buttons are brought up to date by hand
        // below.
        Find<GUISelect>(GuildWindow::MembersId)->selected = -1;
        if (c.selected)
            SelectMember(c.selected);
        guildWindow.UpdateButtons();
        EXPECT_EQ(Enabled(GuildWindow::InviteId), c.invite);
        EXPECT_EQ(Enabled(GuildWindow::SetMessageId), c.set);
        EXPECT_EQ(Enabled(GuildWindow::EditRanksId), c.editRanks);
        EXPECT_EQ(Enabled(GuildWindow::EditId), c.edit);
        EXPECT_EQ(Enabled(GuildWindow::KickId), c.kick);
    }
}

TEST_F(GuildWindowTest, AfterARequestEveryButtonWaitsForTheAcknowledgementNotForNewData) {
    Receive(Guild(GuildWindow::LeaderPermission));
    Type(GuildWindow::InviteNameId, "Sam");
    ASSERT_TRUE(test.Click(GuildWindow::InviteId));
    // Opened so that the rank buttons exist. Enabled is also false for a missing control, and
    // without this window the check on them would prove nothing.
    guildWindow.OpenEditRanks();
    EXPECT_EQ(sent, (std::vector<std::string>{"invite Sam"}));
    // Fresh guild data do not end the wait. Only ClearPending does, so the loop below must still
    // find each button disabled.
    Receive(Guild(GuildWindow::LeaderPermission));
    guildWindow.UpdateButtons();
    for (int id : {GuildWindow::InviteId, GuildWindow::SetMessageId, GuildWindow::EditId, GuildWindow::KickId,
                   GuildWindow::EditRanksId, GuildWindow::AcceptWarId, GuildWindow::EndWarId,
                   GuildWindow::CreateWarId, GuildWindow::CreateRankId, GuildWindow::RemoveRankId,
                   GuildWindow::MoveUpId, GuildWindow::MoveDownId})
        EXPECT_FALSE(Enabled(id)) << id;
    test.Click(GuildWindow::SetMessageId);
    EXPECT_EQ(sent.size(), 1u) << "a disabled button sends nothing";
    guildWindow.ClearPending();
    guildWindow.UpdateButtons();
    EXPECT_TRUE(Enabled(GuildWindow::SetMessageId));
    EXPECT_TRUE(Enabled(GuildWindow::CreateRankId));
}

// While a request waits for its acknowledgement nothing more leaves, whatever the buttons last
// showed: a second click before the next frame, or the answer to a question asked before it.
TEST_F(GuildWindowTest, NoSecondRequestLeavesWhileOneWaits) {
    Receive(Guild(GuildWindow::LeaderPermission));
    SelectMember("Grimbold");
    // Nothing is pending yet, so the question is asked and its action stored. It is answered only
    // after the invitation has gone out.
    ASSERT_TRUE(test.Click(GuildWindow::KickId));
    Type(GuildWindow::InviteNameId, "Sam");
    ASSERT_TRUE(test.Click(GuildWindow::InviteId));
    // No frame has passed since the first click. The window therefore has to refuse by its pending
    // state and not by the look of the button.
    test.Click(GuildWindow::InviteId);
    // Agreeing now must send nothing either, because the wait is checked when the answer comes and
    // not only when the question is asked.
    confirmAction();
    EXPECT_EQ(sent, (std::vector<std::string>{"invite Sam"}));
}

TEST_F(GuildWindowTest, KickAsksFirstAndLeavingIsKickingOneself) {
    Receive(Guild(GuildWindow::LeaderPermission));
    SelectMember("Aldric");
    ASSERT_TRUE(test.Click(GuildWindow::KickId));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].substr(0, 12), "Leave Guild:");
    // Choosing another member and pressing again replaces the stored action, so the answer given
    // below concerns Grimbold.
    SelectMember("Grimbold");
    ASSERT_TRUE(test.Click(GuildWindow::KickId));
    EXPECT_EQ(asked[1],
              "Kick Member: Are you sure you want to kick the\nselected guild member from the guild?");
    EXPECT_TRUE(sent.empty());
    confirmAction();
    EXPECT_EQ(sent, (std::vector<std::string>{"kick 20"}));
    EXPECT_TRUE(guildWindow.IsPending());
}

TEST_F(GuildWindowTest, KickAndLeaveActOnTheMemberPickedThoughTheListChangedUnderTheQuestion) {
    GuildData moved = Guild(GuildWindow::LeaderPermission);
    // Abel takes order 0 and pushes the later rows down by one. Grimbold moves from row 3 to row
    // 4, and Maelis now sits in row 3, so an answer tied to the row would kick member 23.
    moved.members.push_back({25, 1, "Abel", ""});
    GuildData without = Guild(GuildWindow::LeaderPermission);
    // With Grimbold gone there is nobody left to kick, and the answer must send nothing instead of
    // hitting whoever took his row.
    std::erase_if(without.members, [](const GuildMemberRecord& member) { return member.id == 20; });
    struct Case {
        const char* picked;
        GuildData refresh;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"Grimbold", moved, {"kick 20"}},
        {"Aldric", moved, {"kick 10"}},
        {"Grimbold", without, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picked) + " of " + std::to_string(c.refresh.members.size()));
        sent.clear();
        Receive(Guild(GuildWindow::LeaderPermission));
        SelectMember(c.picked);
        ASSERT_TRUE(test.Click(GuildWindow::KickId));
        // The list changes between question and answer. The member's id, not the row, has to link
        // the two.
        Receive(c.refresh);
        ASSERT_TRUE(confirmAction);
        confirmAction();
        EXPECT_EQ(sent, c.sent);
        // Ends the wait that an answered kick starts, so the next case can press the button again.
        guildWindow.ClearPending();
    }
}

TEST_F(GuildWindowTest, EditMemberSavesTitleAndTheRankOfTheRowItShows) {
    Receive(Guild(GuildWindow::LeaderPermission));
    SelectMember("Wren");
    ASSERT_TRUE(test.Click(GuildWindow::EditId));
    auto* dialog = Find<GUIDialog>(GuildWindow::EditMemberWindowId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Edit Member (Wren)");
    EXPECT_EQ(Find<GUITextbox>(GuildWindow::TitleId)->GetText(), "Lookout");
    EXPECT_EQ(Rows(GuildWindow::MemberRanksId),
              (std::vector<std::string>{"Rower", "Leader", "Helmsman", "Deckhand"}));
    // Row 3 is "Deckhand", Wren's present rank. The rows here follow arrival, not rank order.
    EXPECT_EQ(Find<GUISelect>(GuildWindow::MemberRanksId)->selected, 3);
    // The ranks are re-sorted by "Edit Ranks" while this window keeps its rows.
    guildWindow.OpenEditRanks();
    ASSERT_TRUE(test.Click(GuildWindow::EditRanksCloseId));
    test.gui.Draw();
    // Row 0 of this window is "Rower", id 2. After the sort, the first of the guild's ranks is
    // "Leader", id 1, so looking the row up in the sorted ranks would send the wrong rank.
    Find<GUISelect>(GuildWindow::MemberRanksId)->SetSelected(0);
    Type(GuildWindow::TitleId, "Cook");
    ASSERT_TRUE(test.Click(GuildWindow::EditMemberSaveId));
    EXPECT_EQ(sent, (std::vector<std::string>{"title 22 Cook 2"}));
    // Unlike the invitation or the kick, saving a member does not start a wait.
    EXPECT_FALSE(guildWindow.IsPending());
}

TEST_F(GuildWindowTest, EditRanksSendsThePermissionChosenAndKeepsItsSelectionById) {
    Receive(Guild(GuildWindow::LeaderPermission));
    guildWindow.OpenEditRanks();
    EXPECT_EQ(Rows(GuildWindow::RanksId),
              (std::vector<std::string>{"Leader", "Helmsman", "Rower", "Deckhand"}));
    EXPECT_EQ(Rows(GuildWindow::RanksId, true),
              (std::vector<std::string>{"Leader", "Vice-leader", "Member", "Member"}));
    // Row 2 is "Rower", id 2. The next message gives it order 5, so "Deckhand" takes row 2 and
    // "Rower" row 3, and the choice has to follow the id.
    Find<GUISelect>(GuildWindow::RanksId)->SetSelected(2);
    GuildData moved = Guild(GuildWindow::LeaderPermission);
    moved.ranks[0].order = 5; // "Rower" drops to the bottom
    Receive(moved);
    EXPECT_EQ(Find<GUISelect>(GuildWindow::RanksId)->GetSelectedItem()->text, "Rower");
    ASSERT_TRUE(test.Click(GuildWindow::MoveUpId));
    // Moving, creating and removing each wait for an acknowledgement, so the wait is ended between
    // them or the next click would send nothing.
    guildWindow.ClearPending();
    ASSERT_TRUE(test.Click(GuildWindow::LeaderToggleId));
    // The two toggles exclude each other: pressing this one releases the leader toggle, and the
    // new rank goes out with permission 1.
    ASSERT_TRUE(test.Click(GuildWindow::ViceLeaderToggleId));
    EXPECT_FALSE(Find<GUIButton>(GuildWindow::LeaderToggleId)->toggled);
    Type(GuildWindow::RankNameId, "Cook");
    ASSERT_TRUE(test.Click(GuildWindow::CreateRankId));
    guildWindow.ClearPending();
    // With no row chosen the removal still goes out, carrying rank id 0.
    Find<GUISelect>(GuildWindow::RanksId)->selected = -1;
    ASSERT_TRUE(test.Click(GuildWindow::RemoveRankId));
    EXPECT_EQ(sent, (std::vector<std::string>{"move 2 -1", "rank 1 Cook", "remove 0"}));
}

TEST_F(GuildWindowTest, WarsShowTheServersRowsAndOnlyALeaderActsOnThem) {
    Receive(Guild(GuildWindow::LeaderPermission));
    guildWindow.ShowTab(GuildWindow::WarsTab);
    auto* wars = Find<GUISelect>(GuildWindow::WarsListId);
    ASSERT_EQ(wars->GetRowCount(), 3);
    EXPECT_FALSE(wars->HasFlag(GUIControlFlag::Hidden));
    EXPECT_TRUE(test.gui.FindControl(GuildWindow::MembersId)->HasFlag(GUIControlFlag::Hidden));
    const GUISelectOption& first = *wars->GetItem(0);
    EXPECT_EQ(first.text + "|" + first.rightText + "|" + first.detail + "|" + first.detailRight,
              "Rivermen|Not accepted (2 days)|Loyalty code enabled|Loss fee 500 gold");
    EXPECT_EQ(wars->GetItem(1)->detail, "Loyalty code disabled");
    // Only the first war can be accepted. "active" is already running, and "Not accept" falls
    // short of the full wording. Ending a war is open to a leader in all three rows.
    const bool acceptable[] = {true, false, false};
    for (int row = 0; row < 3; ++row) {
        wars->SetSelected(row);
        guildWindow.UpdateButtons();
        EXPECT_EQ(Enabled(GuildWindow::AcceptWarId), acceptable[row]) << row;
        EXPECT_TRUE(Enabled(GuildWindow::EndWarId));
    }
    wars->SetSelected(0);
    ASSERT_TRUE(test.Click(GuildWindow::AcceptWarId));
    EXPECT_EQ(asked.back().substr(0, 11), "Accept War:");
    confirmAction();
    EXPECT_EQ(sent, (std::vector<std::string>{"accept 7"}));

    Receive(Guild(GuildWindow::ViceLeaderPermission));
    // Accepting the war above left a request pending. Unless it is cleared, the buttons would be
    // disabled for that reason and the check would say nothing about the vice-leader's rights.
    guildWindow.ClearPending();
    guildWindow.UpdateButtons();
    for (int id : {GuildWindow::AcceptWarId, GuildWindow::EndWarId, GuildWindow::CreateWarId})
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(GuildWindowTest, AcceptAndCancelActOnTheWarAskedAboutThoughTheWarsChangedUnderTheQuestion) {
    GuildData reordered = Guild(GuildWindow::LeaderPermission);
    // War 8 now stands in row 0, where war 7 was when the question was asked. An answer that used
    // the row would accept or end the wrong war.
    std::swap(reordered.wars[0], reordered.wars[1]);
    GuildData without = Guild(GuildWindow::LeaderPermission);
    // Removes war 7, the one asked about. Another war moves up into its row, yet the answer must
    // send nothing.
    without.wars.erase(without.wars.begin());
    struct Case {
        int button;
        GuildData refresh;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {GuildWindow::AcceptWarId, reordered, {"accept 7"}},
        {GuildWindow::EndWarId, reordered, {"end 7"}},
        {GuildWindow::AcceptWarId, without, {}},
        {GuildWindow::EndWarId, without, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.button) + " with " + std::to_string(c.refresh.wars.size()) + " wars");
        sent.clear();
        // Emptied so that the check further down proves this case asked its own question and did
        // not reuse the previous one.
        confirmAction = nullptr;
        Receive(Guild(GuildWindow::LeaderPermission));
        guildWindow.ShowTab(GuildWindow::WarsTab);
        Find<GUISelect>(GuildWindow::WarsListId)->SetSelected(0);
        // Accepting is allowed only for some wars, so the button's state has to catch up with the
        // chosen row before it is pressed.
        guildWindow.UpdateButtons();
        ASSERT_TRUE(test.Click(c.button));
        Receive(c.refresh);
        ASSERT_TRUE(confirmAction);
        confirmAction();
        EXPECT_EQ(sent, c.sent);
        guildWindow.ClearPending();
    }
}

TEST_F(GuildWindowTest, CreateNewWarReadsNumbersAsFarAsTheirDigitsAndClosesEitherWay) {
    Receive(Guild(GuildWindow::LeaderPermission));
    guildWindow.OpenCreateWar();
    auto* dialog = Find<GUIDialog>(GuildWindow::CreateWarWindowId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->y, 350 - 117);
    ASSERT_TRUE(test.Click(GuildWindow::CreateWarConfirmId));
    EXPECT_TRUE(sent.empty()) << "no opponent, nothing sent";
    // Completes any queued closing, so the next opening starts from a window of its own.
    test.gui.Draw();
    guildWindow.OpenCreateWar();
    Type(GuildWindow::OpponentId, "Owls");
    // The leading blank is skipped and reading stops after the digits, giving 7. "lots" has no
    // digits and gives 0, and the ticked loyalty box goes out as 1.
    Type(GuildWindow::DurationId, " 7 days");
    Type(GuildWindow::LossFeeId, "lots");
    ASSERT_TRUE(test.Click(GuildWindow::LoyaltyId));
    ASSERT_TRUE(test.Click(GuildWindow::CreateWarConfirmId));
    test.gui.Draw();
    EXPECT_EQ(sent, (std::vector<std::string>{"declare Owls 7 0 1"}));
    EXPECT_TRUE(guildWindow.IsPending());
    EXPECT_EQ(test.gui.FindWindow(GuildWindow::CreateWarWindowId), nullptr);
}

TEST_F(GuildWindowTest, CreateNewWarSendsANumberTooLargeForAnIntAtTheEndOfTheIntRangeAndCloses) {
    Receive(Guild(GuildWindow::LeaderPermission));
    struct Case {
        const char* duration;
        const char* fee;
        const char* sent;
    };
    // A negative number goes out as its two's complement, as any typed below 0 does.
    for (const Case& c : {Case{"99999999999", "10", "declare Owls 2147483647 10 0"},
                          Case{"7", "2147483648 gold", "declare Owls 7 2147483647 0"},
                          Case{"-2147483649", "1", "declare Owls 2147483648 1 0"},
                          Case{"2147483647", "2147483647", "declare Owls 2147483647 2147483647 0"}}) {
        sent.clear();
        // The war declared in the previous round is still waiting and would hold this one back.
        guildWindow.ClearPending();
        guildWindow.OpenCreateWar();
        Type(GuildWindow::OpponentId, "Owls");
        Type(GuildWindow::DurationId, c.duration);
        Type(GuildWindow::LossFeeId, c.fee);
        ASSERT_TRUE(test.Click(GuildWindow::CreateWarConfirmId));
        test.gui.Draw();
        EXPECT_EQ(sent, std::vector<std::string>{c.sent}) << c.duration << " " << c.fee;
        EXPECT_EQ(test.gui.FindWindow(GuildWindow::CreateWarWindowId), nullptr) << c.duration << " " << c.fee;
    }
}

TEST_F(GuildWindowTest, ListsAtTheirBoundOfAMessageAllShow) {
    GuildData full = Guild(GuildWindow::LeaderPermission);
    full.members.clear();
    // All share one rank, so they keep their arrival order and "Member254" must be the last row.
    // The closing draw runs the full list through rendering as well.
    for (uint32_t i = 0; i < 255; ++i)
        full.members.push_back({100 + i, 2, "Member" + std::to_string(i), ""});
    Receive(full);
    ASSERT_EQ(Rows(GuildWindow::MembersId).size(), 255u);
    EXPECT_EQ(Rows(GuildWindow::MembersId).back(), "Member254");
    test.gui.Draw();
}

// The window shut by a no-guild message and opened again by a guild message before the next frame
// is kept rather than built again: it must look and act as one just built, with the new data.
TEST_F(GuildWindowTest, AWindowOpenedAgainWhileClosingLooksAsOneJustBuilt) {
    Receive(Guild(GuildWindow::LeaderPermission));
    test.gui.Draw();
    GUIControl* kept = test.gui.FindWindow(GuildWindow::WindowId);
    ASSERT_NE(kept, nullptr);
    // Windows are told apart by serial, because a newly built one could be given the address of
    // one already freed.
    const int32_t keptSerial = kept->serial;
    // What a player may have done to it: moved it, chosen the wars tab and a war, scrolled the
    // members, picked one and typed in both boxes.
    kept->MoveBy(-60, 35);
    for (GUIControl* child : kept->children)
        if (auto* tabs = dynamic_cast<GUITabgroup*>(child))
            tabs->SetActiveTab(tabs->GetTabs().back());
    guildWindow.ShowTab(GuildWindow::WarsTab);
    Find<GUISelect>(GuildWindow::WarsListId)->SetSelected(1);
    SelectMember("Wren");
    Find<GUISelect>(GuildWindow::MembersId)->SetScrollValue(40);
    Type(GuildWindow::MessageId, "Gone fishing.");
    Type(GuildWindow::InviteNameId, "Sam");
    // Only queues the removal. No frame is drawn before the next message, so that message still
    // finds this window and has to call the removal off.
    guildWindow.Close();

    GuildData changed = Guild(GuildWindow::ViceLeaderPermission);
    changed.name = "Oarsmen";
    changed.message = "Row at dawn.";
    // Keeps Grimbold, Newcomer and Aldric, and the line below drops the last war. Both lists thus
    // get shorter than the row or scroll position they held before.
    changed.members.resize(3);
    changed.wars.pop_back();
    Receive(changed);
    ASSERT_NE(test.gui.FindWindow(GuildWindow::WindowId), nullptr);
    EXPECT_EQ(test.gui.FindWindow(GuildWindow::WindowId)->serial, keptSerial) << "kept, not built again";
    EXPECT_EQ(test.gui.root->children.back()->serial, keptSerial) << "on top";
    // Queued removals are carried out with a frame, so only after this one is it certain that the
    // window stays.
    test.gui.Draw();
    ASSERT_NE(test.gui.FindWindow(GuildWindow::WindowId), nullptr);
    EXPECT_EQ(test.gui.FindWindow(GuildWindow::WindowId)->serial, keptSerial) << "its removal was called off";

    // A second gui of the same size and font holds a window built once from the changed data. It
    // is the yardstick for the reused one.
    GuiTestWindow other{1000, 700};
    other.UseFixedWidthFont(7);
    GuildWindow built{other.window, Recording()};
    built.SetGuild(changed);
    built.OpenWindow();
    EXPECT_EQ(DrawnFrame(test), DrawnFrame(other));
    EXPECT_EQ(guildWindow.GetTab(), GuildWindow::ManagementTab);
    // The drawn frames cover only what is visible, and the wars list is hidden on this tab. Its
    // rows, choice and scroll position are therefore compared directly, as are the texts and flags
    // further down.
    for (int id : {GuildWindow::MembersId, GuildWindow::WarsListId}) {
        auto* list = Find<GUISelect>(id);
        auto* builtList = dynamic_cast<GUISelect*>(other.gui.FindControl(id));
        ASSERT_EQ(list->GetRowCount(), builtList->GetRowCount());
        for (int row = 0; row < list->GetRowCount(); ++row)
            EXPECT_EQ(list->GetItem(row)->text, builtList->GetItem(row)->text);
        EXPECT_EQ(list->selected, 0);
        EXPECT_EQ(list->GetScrollValue(), 0);
    }
    for (int id : {GuildWindow::MessageId, GuildWindow::InviteNameId})
        EXPECT_EQ(Find<GUITextbox>(id)->GetText(),
                  dynamic_cast<GUITextbox*>(other.gui.FindControl(id))->GetText());
    for (int id : {GuildWindow::MembersId, GuildWindow::WarsListId, GuildWindow::InviteId,
                   GuildWindow::SetMessageId, GuildWindow::KickId, GuildWindow::EditRanksId})
        for (auto flag : {GUIControlFlag::Hidden, GUIControlFlag::Disabled})
            EXPECT_EQ(test.gui.FindControl(id)->HasFlag(flag), other.gui.FindControl(id)->HasFlag(flag))
                << id;
}

// The same guild message again leaves the open window as a refill of it leaves it: the player's
// chosen row stays, a scrolled list of many members goes back to its top, and a changed member or
// war shows at once.
TEST_F(GuildWindowTest, TheSameMessageAgainLeavesTheWindowAsARefillAndAChangeShows) {
    GuildData guild = Guild(GuildWindow::LeaderPermission);
    Receive(guild);
    SelectMember("Wren");
    const std::vector<std::string> frame = DrawnFrame(test);
    Receive(guild);
    EXPECT_EQ(DrawnFrame(test), frame);
    EXPECT_EQ(Rows(GuildWindow::MembersId)[4], "Wren (Lookout)");
    EXPECT_EQ(Find<GUISelect>(GuildWindow::MembersId)->selected, 4);

    GuiTestWindow other{1000, 700};
    other.UseFixedWidthFont(7);
    GuildWindow built{other.window, Recording()};
    built.SetGuild(guild);
    built.OpenWindow();
    // Wren's row is chosen here as well, since a newly built list starts on row 0 and the frames
    // would differ by the highlight alone.
    dynamic_cast<GUISelect*>(other.gui.FindControl(GuildWindow::MembersId))->SetSelected(4);
    EXPECT_EQ(DrawnFrame(test), DrawnFrame(other));

    // Member 3 in arrival order is Wren, shown in row 4, and war 1 is "Owls". One small change in
    // each list shows that neither is skipped as unchanged.
    guild.members[3].title = "Watch";
    guild.wars[1].lossFee = 1300;
    Receive(guild);
    EXPECT_EQ(Rows(GuildWindow::MembersId)[4], "Wren (Watch)");
    EXPECT_EQ(Find<GUISelect>(GuildWindow::WarsListId)->GetItem(1)->detailRight, "Loss fee 1300 gold");

    GuildData many = guild;
    // Adds enough rows for the list to be scrolled at all. The check before the repeated message
    // makes sure that 40 was really reached.
    for (uint32_t i = 0; i < 40; ++i)
        many.members.push_back({100 + i, 2, "Member" + std::to_string(i), ""});
    Receive(many);
    Find<GUISelect>(GuildWindow::MembersId)->SetScrollValue(40);
    ASSERT_EQ(Find<GUISelect>(GuildWindow::MembersId)->GetScrollValue(), 40);
    Receive(many);
    EXPECT_EQ(Find<GUISelect>(GuildWindow::MembersId)->GetScrollValue(), 0) << "a refill starts at the top";
}

// A window closed and built anew is looked up afresh: what the player types in the new one is sent.
TEST_F(GuildWindowTest, AWindowBuiltAnewAfterItWentIsTheOneItsButtonsRead) {
    Receive(Guild(GuildWindow::LeaderPermission));
    guildWindow.Close();
    // The frame removes the window for good, so the next message builds new controls under the
    // same ids. Text typed into the new box must be what is sent, not something read through the
    // old one.
    test.gui.Draw();
    ASSERT_EQ(test.gui.FindWindow(GuildWindow::WindowId), nullptr);
    Receive(Guild(GuildWindow::LeaderPermission));
    Type(GuildWindow::MessageId, "Row at dawn.");
    ASSERT_TRUE(test.Click(GuildWindow::SetMessageId));
    EXPECT_EQ(sent, (std::vector<std::string>{"message Row at dawn."}));
}

// The windows the player closed, gone at once or only at the next frame, are built anew by the next
// guild message and what the player asks for: they show as the first ones did and their controls act,
// never the closed windows'.
TEST_F(GuildWindowTest, AWindowClosedByThePlayerIsBuiltAnewByTheNextMessage) {
    const GuildData guild = Guild(GuildWindow::LeaderPermission);
    Receive(guild);
    // The first appearance is kept as the reference. In both rounds the rebuilt window must match
    // it exactly, without the tab or the rows chosen before closing.
    const std::vector<std::string> fresh = DrawnFrame(test);
    // Without a frame in between, the message arrives while the closed windows are still waiting
    // to be removed. With one, they are already gone.
    for (bool frameBetween : {false, true}) {
        SCOPED_TRACE(frameBetween);
        guildWindow.ShowTab(GuildWindow::WarsTab);
        Find<GUISelect>(GuildWindow::WarsListId)->SetSelected(1);
        guildWindow.OpenEditRanks();
        Find<GUISelect>(GuildWindow::RanksId)->SetSelected(2);
        ASSERT_TRUE(test.Click(GuildWindow::EditRanksCloseId));
        ASSERT_TRUE(test.Click(GuildWindow::CloseId));
        if (frameBetween) {
            test.gui.Draw();
            // These calls find no window. They must neither open one nor leave behind a tab that
            // the next window would start on.
            guildWindow.ShowTab(GuildWindow::WarsTab);
            guildWindow.Refresh();
            EXPECT_FALSE(guildWindow.IsOpen()) << "a closed window's tab and lists change nothing";
        }
        Receive(guild);
        EXPECT_EQ(guildWindow.GetTab(), GuildWindow::ManagementTab);
        EXPECT_EQ(DrawnFrame(test), fresh);

        GuildData changed = guild;
        changed.members[3].title = "Watch";
        Receive(changed);
        EXPECT_EQ(Rows(GuildWindow::MembersId)[4], "Wren (Watch)");
        guildWindow.ShowTab(GuildWindow::WarsTab);
        EXPECT_TRUE(test.gui.FindControl(GuildWindow::MembersId)->HasFlag(GUIControlFlag::Hidden));
        EXPECT_FALSE(test.gui.FindControl(GuildWindow::WarsListId)->HasFlag(GUIControlFlag::Hidden));
        Find<GUISelect>(GuildWindow::WarsListId)->SetSelected(0);
        ASSERT_TRUE(test.Click(GuildWindow::AcceptWarId));
        ASSERT_TRUE(confirmAction);
        confirmAction();
        guildWindow.ClearPending();

        guildWindow.OpenEditRanks();
        EXPECT_EQ(Rows(GuildWindow::RanksId),
                  (std::vector<std::string>{"Leader", "Helmsman", "Rower", "Deckhand"}));
        // Row 1 is "Helmsman", id 3. The message that follows refills the list, and the removal
        // must still name that rank.
        Find<GUISelect>(GuildWindow::RanksId)->SetSelected(1);
        Receive(changed);
        EXPECT_EQ(Find<GUISelect>(GuildWindow::RanksId)->GetSelectedItem()->text, "Helmsman");
        ASSERT_TRUE(test.Click(GuildWindow::RemoveRankId));
        guildWindow.ClearPending();
        ASSERT_TRUE(test.Click(GuildWindow::EditRanksCloseId));
        guildWindow.ShowTab(GuildWindow::ManagementTab);
        // Lets the closed "Edit Ranks" go, and the message after it restores the unchanged guild,
        // so the second round starts as the first did.
        test.gui.Draw();
        Receive(guild);
    }
    // Each round sends exactly one accepted war and one removed rank. A closed window that still
    // reacted would add lines or change their ids.
    EXPECT_EQ(sent, (std::vector<std::string>{"accept 7", "remove 3", "accept 7", "remove 3"}));
}

// "Close" in "Edit Ranks" and then the guild window's "Edit Ranks", before the next frame: the
// closed window goes only when the press that builds the new one has been handled, and its going
// must leave the new window to the guild. The player has moved "Edit Ranks" so that its "Close"
// lies on the guild window's "Edit Ranks", and brings the guild window forward with a press on it
// between the two clicks.
TEST_F(GuildWindowTest, EditRanksClosedAndOpenedAgainBeforeTheNextFrameStaysTheGuildsWindow) {
    Receive(Guild(GuildWindow::LeaderPermission));
    ASSERT_TRUE(test.Click(GuildWindow::EditRanksId));
    test.gui.Draw();
    GUIControl* ranks = test.gui.FindWindow(GuildWindow::EditRanksWindowId);
    GUIControl* close = test.gui.FindControl(GuildWindow::EditRanksCloseId);
    GUIControl* editRanks = test.gui.FindControl(GuildWindow::EditRanksId);
    ASSERT_TRUE(ranks && close && editRanks);
    // The number is copied now because the control itself is destroyed later, after which its
    // pointer must not be read.
    const int32_t closedSerial = ranks->serial;
    auto middle = [](const GUIControl& control) {
        return GUIPoint{static_cast<float>(control.x + control.width / 2),
                        static_cast<float>(control.y + control.height / 2)};
    };
    const GUIPoint button = middle(*editRanks);
    // The distance from the centre of "Close" to the centre of the guild window's button. Dragging
    // the title bar by as much puts one exactly over the other.
    const GUIPoint shift{button.x - middle(*close).x, button.y - middle(*close).y};
    // The pointer is moved first, so the press or release acts on whatever lies under the new
    // position.
    auto at = [this](GUIPoint point, bool press) {
        const int x = static_cast<int>(point.x);
        const int y = static_cast<int>(point.y);
        test.gui.OnMouseMove(x, y);
        if (press)
            test.gui.OnMouseDown(x, y, 0);
        else
            test.gui.OnMouseUp(x, y, 0);
    };
    // The title bar dragged.
    const GUIPoint title{static_cast<float>(ranks->x + 40), static_cast<float>(ranks->y + 8)};
    at(title, true);
    at({title.x + shift.x, title.y + shift.y}, false);
    test.gui.OnMouseMove(static_cast<int>(button.x), static_cast<int>(button.y));
    test.gui.Draw();
    ASSERT_EQ(middle(*close).x, button.x);
    ASSERT_EQ(middle(*close).y, button.y);

    auto click = [&at](GUIPoint point) {
        at(point, true);
        at(point, false);
    };
    // "Edit Ranks" is on top, so its "Close" takes this click. The window is only queued for
    // removal and still covers the button beneath.
    click(button);
    ASSERT_TRUE(test.gui.IsRemovalQueued(GuildWindow::EditRanksWindowId)) << "\"Close\" took the press";
    // A part of the guild window that "Edit Ranks" leaves free.
    GUIControl* guild = test.gui.FindWindow(GuildWindow::WindowId);
    // Brings the guild window to the front. Without this press the second click at the same spot
    // would meet the closing window's "Close" again.
    click({static_cast<float>(guild->x + 30), static_cast<float>(guild->y + guild->height - 15)});
    click(button);
    test.gui.Draw();
    GUIControl* reopened = test.gui.FindWindow(GuildWindow::EditRanksWindowId);
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(reopened->serial, closedSerial) << "built anew";

    GuildData renamed = Guild(GuildWindow::LeaderPermission);
    // Rank 0 in arrival order is "Rower", shown in row 2 once sorted. The new name appears there
    // only if the guild window still knows the rebuilt window as its own.
    renamed.ranks[0].name = "Oarsman";
    Receive(renamed);
    EXPECT_EQ(Rows(GuildWindow::RanksId), (std::vector<std::string>{"Leader", "Helmsman", "Oarsman", "Deckhand"}))
        << "the new list follows the guild";
    Find<GUISelect>(GuildWindow::RanksId)->SetSelected(1);
    ASSERT_TRUE(test.Click(GuildWindow::MoveUpId));
    // Row 1 is "Helmsman", id 3. Being the only entry, it also shows that none of the earlier
    // clicks sent a request.
    EXPECT_EQ(sent, (std::vector<std::string>{"move 3 -1"}));
}
