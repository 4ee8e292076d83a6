// Party, action list, quest markers, minimap markers and tutorial steps from their bytes: what
// reaches the game screen, in which order, and that each message is read whole with or without
// a game screen; cut short anywhere, it is read safely.
#include "ProtocolRig.h"
#include "RecordReader.h"
#include "RecordingGameScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The icon comes first on the wire but last in PartyMember, so the expected values in the tests
// are in another order than the bytes here.
RecordBytes Member(int icon, const std::string& name, int level) {
    return RecordBytes().U16(icon).String(name).U16(level).U8(80).U8(40).U16(4).U16(5).U8(6);
}

// Mode 0 of opcode 27 carries the whole party: three bytes and a float about sharing, a one-byte
// count, then the members. 1.25 has an exact binary form, so the tests can compare it for
// equality.
RecordBytes PartyOf(std::initializer_list<RecordBytes> members) {
    RecordBytes bytes = RecordBytes().U8(27).U8(0).U8(2).U8(3).U8(1).Float(1.25f).U8(static_cast<int>(members.size()));
    for (const RecordBytes& member : members)
        bytes.bytes.insert(bytes.bytes.end(), member.bytes.begin(), member.bytes.end());
    return bytes;
}

// The fixed numbers 11, 12 and 13 differ so that swapped fields would be noticed, and the
// description is made from the name so that it can be checked for each action. The record has no
// length of its own.
RecordBytes Action(int id, const std::string& name, bool spell) {
    return RecordBytes().U16(id).String(name).U16(11).U8(12).U16(13).U8(spell ? 1 : 0).U8(1).String("about " + name)
        .U8(0).U8(1);
}

// The head is taken by value, so the caller's message stays as it was. Action lists are built this
// way because they have no count: an id of 0xFFFF or 0xFFFE ends them.
RecordBytes Concat(RecordBytes head, std::initializer_list<RecordBytes> tail) {
    for (const RecordBytes& part : tail)
        head.bytes.insert(head.bytes.end(), part.bytes.begin(), part.bytes.end());
    return head;
}

// The game screen's posted work, run now.
void RunPosted(ProtocolRig& rig, RecordingGameScreen& screen) {
    // The work runs in the order it was posted, and the list is emptied afterwards so that a
    // second call does not run it again.
    for (auto& work : rig.host.posted)
        work(screen);
    rig.host.posted.clear();
}

// The calls are the texts the recording screen writes down, so comparing them checks order and
// contents together.
struct Case {
    const char* name;
    RecordBytes message;
    std::vector<std::string> calls;
};

} // namespace

TEST(ProtocolStatusMessagesTest, EachMessageReachesTheGameScreenInWireOrder) {
    // In an action list a flag of 1 clears the old actions, the terminator 0xFFFF opens the window
    // and 0xFFFE does not. A quest marker list also ends with 0xFFFF. In the last case the message
    // stops after x 5 and y 6: the rest of that marker reads as zeros and an empty text, which
    // gives "5 6 0  0 0", and the list ends there.
    const std::vector<Case> cases = {
        {"a party of two", PartyOf({Member(101, "Ann", 12), Member(102, "Bo", 30)}), {"party 2"}},
        {"an empty party", PartyOf({}), {"party 0"}},
        {"the player left", RecordBytes().U8(27).U8(1), {"leave party"}},
        {"another party mode carries nothing", RecordBytes().U8(27).U8(2), {}},
        {"actions, cleared first, then the window opens",
         Concat(RecordBytes().U8(38).U8(1), {Action(7, "Heal", true), Action(8, "Sit", false), RecordBytes().U16(0xFFFF)}),
         {"actions clear 2 open"}},
        {"0xFFFE ends the list without opening",
         Concat(RecordBytes().U8(38).U8(0), {Action(7, "Heal", true), RecordBytes().U16(0xFFFE)}), {"actions 1"}},
        {"an action list cut short ends with the message and opens nothing",
         Concat(RecordBytes().U8(38).U8(1), {Action(7, "Heal", true)}), {"actions clear 1"}},
        {"quest markers after a clear",
         RecordBytes().U8(68).U8(1).U16(100).U16(200).U8(7).String("Mill|Grind corn").U16(3).U16(4)
             .U16(101).U16(201).U8(6).String("").U16(0).U16(0).U16(0xFFFF),
         {"clear quest markers", "quest marker 100 200 7 Mill|Grind corn 3 4", "quest marker 101 201 6  0 0"}},
        {"a clear flag of 2 clears nothing", RecordBytes().U8(68).U8(2).U16(0xFFFF), {}},
        {"a marker list cut short ends with the message", RecordBytes().U8(68).U8(0).U16(5).U16(6), {"quest marker 5 6 0  0 0"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ProtocolRig rig;
        RecordingGameScreen screen;
        // The screen must be set before the delivery, as messages that arrive without one are read
        // and dropped.
        rig.host.screen = &screen;
        // The name of the case decides how it is sent: without its end a list would take the
        // probe's bytes for its next record, so such cases go out alone. Renaming a case can
        // therefore change its delivery.
        bool cutShort = std::string(test.name).find("cut short") != std::string::npos;
        if (cutShort)
            rig.Deliver({test.message.bytes});
        else
            rig.DeliverParts({test.message.bytes});
        // Some calls are made during the delivery and others are posted, so the posted ones must
        // run before the calls are compared.
        RunPosted(rig, screen);
        EXPECT_EQ(screen.calls, test.calls);
        EXPECT_EQ(rig.State(), ConnectionState::Connected);
    }
}

TEST(ProtocolStatusMessagesTest, PartyMembersAndSharingArriveWhole) {
    ProtocolRig rig;
    RecordingGameScreen screen;
    rig.host.screen = &screen;
    // Level 300 does not fit into one byte, so a reader that took too few bytes for the level
    // would fail here.
    rig.DeliverParts({PartyOf({Member(101, "Ann", 12), Member(102, "Bo", 300)}).bytes});
    ASSERT_EQ(screen.partyMembers.size(), 2u);
    // The last value is the icon, 102, which was sent first.
    EXPECT_EQ(screen.partyMembers[1], (PartyMember{"Bo", 300, 80, 40, 4, 5, 6, 102}));
    EXPECT_EQ(screen.partySharing, (PartySharing{2, 3, true, 1.25f}));
}

// The protocol reads each party message into the members it kept from the last one: each message
// still arrives as sent, whether it has more members, fewer, longer names or none.
TEST(ProtocolStatusMessagesTest, PartyMessagesInARowEachArriveAsSent) {
    // One message of the row, with the names and levels that the screen must hold once it has
    // arrived.
    struct Step {
        const char* name;
        RecordBytes message;
        std::vector<std::string> names;
        std::vector<int> levels;
    };
    // At 47 letters it is longer than the short strings std::string usually keeps inside itself,
    // so it needs memory of its own, and a shorter name is later written over it.
    const std::string longName = "A member with a name longer than a short string";
    // The steps change the size both ways, 2, 3, 1, 0 and 2, and put a short name where the long
    // one was, so what is left of an earlier message would show as an extra member or a wrong
    // name.
    const Step steps[] = {
        {"two", PartyOf({Member(101, "Ann", 12), Member(102, "Bo", 300)}), {"Ann", "Bo"}, {12, 300}},
        {"three, a long name first", PartyOf({Member(103, longName, 1), Member(101, "Ann", 13), Member(104, "Cy", 2)}),
         {longName, "Ann", "Cy"}, {1, 13, 2}},
        {"one, short where a long one was", PartyOf({Member(102, "Bo", 301)}), {"Bo"}, {301}},
        {"none", PartyOf({}), {}, {}},
        {"two again", PartyOf({Member(104, "Cy", 3), Member(103, longName, 4)}), {"Cy", longName}, {3, 4}},
    };
    // One rig serves all the steps: the members are kept inside the protocol, and a new rig for
    // each step would start with none.
    ProtocolRig rig;
    RecordingGameScreen screen;
    rig.host.screen = &screen;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        rig.DeliverParts({step.message.bytes});
        std::vector<std::string> names;
        std::vector<int> levels;
        for (const PartyMember& member : screen.partyMembers) {
            names.push_back(member.name);
            levels.push_back(member.level);
        }
        EXPECT_EQ(names, step.names);
        EXPECT_EQ(levels, step.levels);
    }
}

TEST(ProtocolStatusMessagesTest, ActionRecordsKeepEveryField) {
    ProtocolRig rig;
    RecordingGameScreen screen;
    rig.host.screen = &screen;
    // The four flags are sent as 1, 1, 0 and 1, and the other values differ from one another, so
    // most mix-ups of fields would show in the comparison.
    rig.DeliverParts({Concat(RecordBytes().U8(38).U8(0), {Action(7, "Heal", true), RecordBytes().U16(0xFFFE)}).bytes});
    ASSERT_EQ(screen.actions.size(), 1u);
    EXPECT_EQ(screen.actions[0], (ActionRecord{7, "Heal", 11, 12, 13, true, true, "about Heal", false, true}));
}

TEST(ProtocolStatusMessagesTest, MinimapMarkersCarryTheCurrentText) {
    ProtocolRig rig;
    RecordingGameScreen screen;
    rig.host.screen = &screen;
    // A byte before each marker tells its kind: 1 brings a new text before the position, 0 and 2
    // bring the position alone, and 100 ends the list. The first marker comes before any text and
    // stays empty; the second sets "Wolves", and the third takes it over without sending it again.
    rig.DeliverParts({RecordBytes().U8(87).U8(0).U16(1).U16(2).U8(3).U8(4).U8(1).String("Wolves").U16(5).U16(6).U8(7)
                          .U8(8).U8(2).U16(9).U16(10).U8(11).U8(12).U8(100).bytes});
    EXPECT_EQ(screen.clusters, (std::vector<MinimapCluster>{{1, 2, 3, 4, ""}, {5, 6, 7, 8, "Wolves"},
                                                               {9, 10, 11, 12, "Wolves"}}));
}

TEST(ProtocolStatusMessagesTest, TutorialStepsKeepTheirHighlights) {
    ProtocolRig rig;
    RecordingGameScreen screen;
    rig.host.screen = &screen;
    // A step is an id, a text and a one-byte count of two-byte highlights. The second step has
    // neither text nor highlights and must not take over those of the first.
    rig.DeliverParts({RecordBytes().U8(81).U16(46).String("Open your bag").U8(2).U16(20000).U16(20002).bytes,
                      RecordBytes().U8(81).U16(25).String("").U8(0).bytes});
    // The steps are posted, so the screen has none before this call.
    RunPosted(rig, screen);
    EXPECT_EQ(screen.tutorialSteps,
              (std::vector<TutorialStep>{{46, {20000, 20002}, "Open your bag"}, {25, {}, ""}}));
}

TEST(ProtocolStatusMessagesTest, WithoutAGameScreenEveryMessageIsReadWholeAndDropped) {
    ProtocolRig rig;
    // With a list in the middle and another at the end, a handler that returned early for want of
    // a screen would leave its records to be read as opcodes.
    rig.DeliverParts({PartyOf({Member(1, "Ann", 2)}).bytes, RecordBytes().U8(27).U8(1).bytes,
                      Concat(RecordBytes().U8(38).U8(1), {Action(1, "A", false), RecordBytes().U16(0xFFFF)}).bytes,
                      RecordBytes().U8(87).U8(1).String("x").U16(1).U16(2).U8(3).U8(4).U8(100).bytes});
    // Work posted now would run later on a screen that did not exist when the message came.
    EXPECT_TRUE(rig.host.posted.empty());
}

TEST(ProtocolStatusMessagesTest, EveryCutOfEveryMessageIsReadSafely) {
    const std::vector<RecordBytes> messages = {
        PartyOf({Member(101, "Ann", 12)}),
        Concat(RecordBytes().U8(38).U8(1), {Action(7, "Heal", true), RecordBytes().U16(0xFFFF)}),
        RecordBytes().U8(68).U8(1).U16(100).U16(200).U8(7).String("Mill|Grind").U16(3).U16(4).U16(0xFFFF),
        RecordBytes().U8(81).U16(46).String("Open").U8(2).U16(1).U16(2),
        RecordBytes().U8(87).U8(1).String("Wolves").U16(5).U16(6).U8(7).U8(8).U8(100),
    };
    for (const RecordBytes& message : messages) {
        // The cut starts at 1, so the opcode is always there, and stops one byte before the end,
        // so the message is never whole. The rig is new for each cut because a cut may end the
        // session.
        for (size_t cut = 1; cut < message.bytes.size(); ++cut) {
            ProtocolRig rig;
            RecordingGameScreen screen;
            rig.host.screen = &screen;
            rig.Deliver({Bytes(message.bytes.begin(), message.bytes.begin() + static_cast<long>(cut))});
            // A field cut in two is not read, so its bytes are met as the next opcodes, which
            // may end the session; what matters is that nothing is read out of bounds (the
            // sanitizers watch) and that no more work is posted than the message holds records.
            EXPECT_LE(rig.host.posted.size(), 3u) << "opcode " << int(message.bytes[0]) << " cut at " << cut;
            // The posted work is run too, since it uses values that were read from the shortened
            // message.
            RunPosted(rig, screen);
        }
    }
}

// The protocol reads each action list into the spells it kept from the last one: each list still
// arrives as sent, whether it has more spells, fewer, longer texts or none.
TEST(ProtocolStatusMessagesTest, ActionListsInARowEachArriveAsSent) {
    struct Step {
        const char* name;
        std::vector<RecordBytes> spells;
        std::vector<std::string> names;
    };
    // Like the long member name above, it is too long for the storage inside a usual std::string,
    // so the reuse of its memory is tested as well.
    const std::string longName = "A spell with a name longer than a short string";
    const Step steps[] = {
        {"two", {Action(7, "Heal", true), Action(8, "Haste", false)}, {"Heal", "Haste"}},
        {"three, a long name first", {Action(9, longName, true), Action(7, "Heal", true), Action(10, "Ward", false)},
         {longName, "Heal", "Ward"}},
        {"one, short where a long one was", {Action(8, "Bo", false)}, {"Bo"}},
        {"none", {}, {}},
        {"two again", {Action(10, "Ward", false), Action(9, longName, true)}, {"Ward", longName}},
    };
    // The kept spells belong to the protocol, so the steps must share one rig to follow each
    // other.
    ProtocolRig rig;
    RecordingGameScreen screen;
    rig.host.screen = &screen;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The clear flag is set in each list, so what the screen holds afterwards comes from this
        // message alone.
        RecordBytes message = RecordBytes().U8(38).U8(1);
        for (const RecordBytes& spell : step.spells)
            message = Concat(message, {spell});
        rig.DeliverParts({Concat(message, {RecordBytes().U16(0xFFFE)}).bytes});
        std::vector<std::string> names;
        for (const ActionRecord& action : screen.actions) {
            names.push_back(action.name);
            // The description is compared with the name beside it, so a text left from another
            // spell is found even when the names are right.
            EXPECT_EQ(action.description, "about " + action.name);
        }
        EXPECT_EQ(names, step.names);
    }
}

// Only the terminator 0xFFFF answers a quiet request; a list ended by 0xFFFE leaves it waiting.
TEST(ProtocolStatusMessagesTest, AQuietRequestsListOpensNoWindowAndTheNextListDoes) {
    ProtocolRig rig;
    RecordingGameScreen screen;
    rig.host.screen = &screen;
    // Both lists are empty and differ only in their terminator, so the difference in the calls
    // comes from the terminator alone.
    const Bytes opens = RecordBytes().U8(38).U8(1).U16(0xFFFF).bytes;
    const Bytes ends = RecordBytes().U8(38).U8(1).U16(0xFFFE).bytes;
    // The session begins with this update; a quiet request made before it would not be remembered.
    rig.protocol.Update();
    // True asks quietly: the answer is to refresh the actions without opening the window.
    rig.protocol.SendActionWindowRequest(true);
    rig.DeliverParts({ends});
    EXPECT_TRUE(rig.protocol.GetActionWindowRequest()) << "still quiet";
    rig.DeliverParts({opens});
    EXPECT_FALSE(rig.protocol.GetActionWindowRequest());
    rig.DeliverParts({opens});
    // An ordinary request must not make the next list quiet, so the last list opens the window
    // again.
    rig.protocol.SendActionWindowRequest(false);
    rig.DeliverParts({opens});
    // Four lists give four calls: the one ended by 0xFFFE, the quiet answer, and the two that open
    // the window.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"actions clear 0", "actions clear 0", "actions clear 0 open",
                                                      "actions clear 0 open"}));
}

// A quiet request that never left, made before the session begins or after it is lost, awaits no
// answer; nor does one the lost session never answered await one on the next session: the next
// session's first list ending in 0xFFFF opens the window.
TEST(ProtocolStatusMessagesTest, AQuietRequestOfNoSessionOrOfTheLastOneKeepsNoListFromOpening) {
    {
        ProtocolRig rig;
        rig.protocol.SendActionWindowRequest(true);
        EXPECT_FALSE(rig.protocol.GetActionWindowRequest()) << "before the enter-game request";
        // The session starts here and is then lost: the peer closes its end, and the next update
        // notices it and goes to Idle.
        rig.protocol.Update();
        rig.peer.Close();
        rig.protocol.Update();
        ASSERT_EQ(rig.State(), ConnectionState::Idle);
        rig.protocol.SendActionWindowRequest(true);
        EXPECT_FALSE(rig.protocol.GetActionWindowRequest()) << "after the connection was lost";
    }
    ProtocolRig rig;
    RecordingGameScreen screen;
    rig.host.screen = &screen;
    rig.protocol.Update();
    rig.protocol.SendActionWindowRequest(true);
    // The request must still be waiting when the connection is lost, or the rest of the test would
    // prove nothing.
    ASSERT_TRUE(rig.protocol.GetActionWindowRequest());
    rig.peer.Close();
    rig.protocol.Update();
    ASSERT_EQ(rig.State(), ConnectionState::Idle);
    rig.protocol.ConnectGameWorld({"127.0.0.1"}, 9);
    // The rig's own peer is closed, so a new one takes the server's part on the same connection,
    // and the rig's Deliver, which sends through the old peer, cannot be used.
    ProtocolTestPeer next(rig.protocol.GetConnection());
    // The update starts the new session before the list is sent.
    rig.protocol.Update();
    next.Send(FrameOf(RecordBytes().U8(38).U8(1).U16(0xFFFF).bytes));
    // The list may take more than one update to arrive, so the loop waits for the first call, with
    // a limit that keeps a failure from hanging.
    for (int update = 0; update < 100 && screen.calls.empty(); ++update)
        rig.protocol.Update();
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"actions clear 0 open"}));
}
