// Chat, notice and social messages: each is read whole so the parts after it stay in step; chat
// lines reach the chat (held back until there is a game screen); the server notice closes the
// connection, offering the update or showing its text.
#include "ChatOnTestWindow.h"
#include "ProtocolRig.h"
#include "RecordingGameScreen.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A string as the messages carry it: a two-byte count, low byte first, and then the bytes without
// a terminator. "Orc" becomes 3, 0, 'O', 'r', 'c'.
Bytes Text(const std::string& text) {
    Bytes bytes(2 + text.size());
    bytes[0] = static_cast<uint8_t>(text.size());
    bytes[1] = static_cast<uint8_t>(text.size() >> 8);
    std::copy(text.begin(), text.end(), bytes.begin() + 2);
    return bytes;
}

Bytes U32(uint32_t value) {
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

// The rig base delivers messages to a protocol and records what the host is asked to do. Tests
// that go through a table of cases build a rig of their own for each case, so a closed connection
// or a recorded box cannot carry over.
class ProtocolChatMessagesTest : public testing::Test, protected ProtocolRig {
protected:
    ChatOnTestWindow chatWindow;
    // The chat belongs to the test window; this is only a shorter name for it.
    ChatSystem& chat = chatWindow.chat;
};

} // namespace

TEST_F(ProtocolChatMessagesTest, EachMessageIsReadWholeAndTheNextPartFollows) {
    struct Case {
        const char* name;
        Bytes part;
    } cases[] = {
        {"chat line", Join({{4}, Text("Orc"), Text("Main"), {1}, Text("grr")})},
        {"open channel", Join({{11, 2}, Text("Trade")})},
        {"tip", Join({{52}, Text("a"), Text("Title"), Text("Text"), {1, 0, 2, 0, 7}})},
        {"friends", Join({{24, 2, 0, 1}, Text("Ann"), {1, 0}, Text("Bob"), {0, 1}})},
        {"online list", Join({{64, 1, 1, 0}, Text("Ann"), {10, 0}, U32(5), U32(60)})},
        {"ban record", Join({{30}, Text("a"), Text("b"), Text("c"), {1}})},
        {"guild", Join({{56}, Text("Guild"), Text("motto"), {3, 1}, U32(1), {1, 2}, Text("Leader"), {1}, U32(2), U32(3),
                        Text("Ann"), Text("(Invited)"), {1}, U32(4), Text("us"), Text("them"), {1}, U32(9)})},
        {"guild list", Join({{58, 2}, U32(1), Text("One"), U32(2), Text("Two")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a new connection and does not depend on how the one before it ended.
        ProtocolRig rig;
        rig.DeliverParts({c.part});
        EXPECT_EQ(rig.State(), ConnectionState::Connected);
    }
}

// Without a game screen the line must not appear, and exactly one piece of work is left posted
// with the host. With the screen there, a line and an opened channel in one message both take
// effect during the delivery.
TEST_F(ProtocolChatMessagesTest, ChatLinesWaitForTheGameScreenThenReachTheChat) {
    Deliver({Join({{4}, Text("Orc"), Text("Main"), {4}, Text("early")})});
    EXPECT_EQ(chatWindow.Text("Main").find("early"), std::string::npos);
    ASSERT_EQ(host.posted.size(), 1u);
    host.gameScreen = true;
    Deliver({Join({{4}, Text(""), Text("Main"), {4}, Text("Saved."), {11, 2}, Text("Trade")})});
    EXPECT_NE(chatWindow.Text("Main").find("Saved."), std::string::npos);
    ChatChannel* trade = chat.FindChannel(ChatChannel::ServerType, "Trade");
    ASSERT_NE(trade, nullptr);
    // The name is what proves the channel was opened, since a lookup that finds nothing gives the
    // main channel.
    EXPECT_EQ(trade->name, "Trade");
}

// A line of a type outside 1 to 9 adds no line, and is routed as any other: an ignored sender's
// opens nothing, an "_Item" text reaches the item library, a missing channel opens, and "NPC"
// is chosen.
TEST_F(ProtocolChatMessagesTest, LinesOfAnotherTypeAddNoLineButAreRouted) {
    host.gameScreen = true;
    std::vector<std::string> library;
    chat.hooks.isIgnored = [](const std::string& name) { return name == "Pest"; };
    // Returning true tells the chat that the text was taken.
    chat.hooks.toItemLibrary = [&library](const std::string& text) {
        library.push_back(text);
        return true;
    };
    auto line = [](const std::string& sender, const std::string& channel, uint8_t type, const std::string& text) {
        return Join({{4}, Text(sender), Text(channel), {type}, Text(text)});
    };
    // 0 and 10 are the nearest values on either side of the valid range, and 255 is the largest a
    // byte can hold.
    for (uint8_t type : {0, 10, 255}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Channels opened in one round are still there in the next, so each round uses new names,
        // such as Guild0 and then Guild10.
        const std::string guild = "Guild" + std::to_string(type);
        const std::string trade = "Trade" + std::to_string(type);
        // The round before left the NPC channel active. Going back to the main one makes the check
        // on the active channel prove something about this round.
        chat.SelectChannel(chat.FindChannel(ChatChannel::ServerType, ChannelMain));
        library.clear();
        DeliverParts({line("Pest", guild, type, "spam"), line("", "_Item", type, "Sword|12"),
                      line("Orc", trade, type, "grr"), line("Guide", ChannelNpc, type, "Welcome")});
        // Getting the main channel back means that no channel of the requested name exists.
        EXPECT_EQ(chat.FindChannel(ChatChannel::ServerType, guild)->name, ChannelMain)
            << "an ignored sender opens nothing";
        EXPECT_EQ(library, std::vector<std::string>{"Sword|12"});
        ChatChannel* opened = chat.FindChannel(ChatChannel::ServerType, trade);
        ASSERT_EQ(opened->name, trade);
        // The channel was opened by the line, but the line itself was not added to it.
        EXPECT_EQ(chatWindow.Text(trade), "");
        ASSERT_NE(chat.GetActiveChannel(), nullptr);
        EXPECT_EQ(chat.GetActiveChannel()->name, ChannelNpc);
        EXPECT_EQ(chatWindow.Text(ChannelNpc), "");
        EXPECT_EQ(chatWindow.Text(ChannelMain), "");
    }
}

// The notice is a text followed by a version number. Only the exact new-version text offers that
// version; a single space more at its end makes it an ordinary error shown to the player, and an
// empty text shows nothing. In all four cases the connection closes and the login store is reset
// once.
TEST_F(ProtocolChatMessagesTest, ServerNoticesCloseTheConnection) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> offered;
        std::vector<std::string> errors;
    } cases[] = {
        {"new version", "Download the new client from the website.", {812}, {}},
        {"error", "You are banned.", {}, {"You are banned."}},
        {"not quite the new-version text", "Download the new client from the website. ", {},
         {"Download the new client from the website. "}},
        {"empty", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProtocolRig rig;
        rig.host.gameScreen = true;
        // A latency probe follows the notice in the same message. Were it still handled, the
        // latency would no longer be -1.
        EXPECT_TRUE(rig.Deliver({Join({{1}, Text(c.text), U32(812), Probe(1, 10)})}));
        EXPECT_EQ(rig.protocol.GetLatency(), -1) << "nothing after the notice is read";
        EXPECT_EQ(rig.State(), ConnectionState::Idle);
        EXPECT_EQ(rig.host.offeredVersions, c.offered);
        std::vector<std::string> errors;
        for (const auto& box : rig.host.boxes)
            if (box.title == "Error")
                errors.push_back(box.text);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(rig.host.loginStoreResets, 1);
        EXPECT_FALSE(rig.protocol.Update()) << "the stay in the game world ends";
    }
}

TEST_F(ProtocolChatMessagesTest, FriendEntriesReachThePeopleWindowInOneBatch) {
    RecordingGameScreen screen;
    host.screen = &screen;
    // After the type come a two-byte count and a byte that asks for the list to be cleared first;
    // each entry is a name, an online flag and a group.
    Deliver({Join({{24, 3, 0, 1}, Text("Ann"), {7, 0}, Text("Bob"), {0, 10}, Text("Cy"), {1, 2}})});
    ASSERT_EQ(screen.people.size(), 3u);
    EXPECT_EQ(screen.people[0].name, "Ann");
    EXPECT_TRUE(screen.people[0].online) << "any non-zero flag is online";
    EXPECT_EQ(screen.people[1].name, "Bob");
    EXPECT_FALSE(screen.people[1].online);
    EXPECT_EQ(screen.people[1].group, 10);
    EXPECT_EQ(screen.people[2].group, 2);
    // Entries beyond the message's end are not made up.
    Deliver({Join({{24, 9, 0, 0}, Text("Ann"), {7, 0}})});
    // Each message makes one call with its entries together. The second announces nine entries but
    // holds one, so one is passed on, and its zero flag leaves the list uncleared.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"people clear 3", "people 1"}));
}
