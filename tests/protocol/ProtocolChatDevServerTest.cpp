// Chat against the development server on loopback: a typed line and a private message go out
// and come back into the chat; the server's notices end the stay.
#include "ChatOnTestWindow.h"
#include "DevServer.h"
#include "MessageBoxRecorder.h"
#include "RecordingProtocolHost.h"
#include "WaitUntil.h"
#include "protocol/Protocol.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Runs a real Protocol against a server of its own for each test. Nothing arrives by itself:
// messages are handled only while PumpUntil calls Update, and what the server received is read
// back from its log.
class ProtocolChatDevServerTest : public testing::Test {
protected:
    void SetUp() override {
        // Chat needs no world: the test reads only what the chat answers.
        server.Control("game/world", json{{"open", false}}.dump());
        // The server has to know the ticket before the connection presents it, and the ticket and
        // character here match those given to the protocol below.
        server.Control("game/ticket", json{{"ticket", "t-24"}, {"character", "Aldric"}}.dump());
        // Chat lines are held back while there is no game screen.
        host.gameScreen = true;
        protocol.SetLoginTicket("t-24");
        protocol.SetCharacterName("Aldric");
        protocol.ConnectGameWorld({"127.0.0.1"}, static_cast<uint16_t>(server.GamePort()));
        // The tests may talk only once the server has logged the entry; a failure here keeps the
        // test body from running.
        ASSERT_TRUE(PumpUntil([&] { return Requests("EnterGame").size() == 1; }));
    }
    bool PumpUntil(const std::function<bool()>& done) {
        return WaitUntil([&] {
            // Keeps the latest result, because Update returning false is how a test sees that the
            // stay has ended.
            lastUpdate = protocol.Update();
            return done();
        });
    }
    // Asks the server for its whole log each time and returns the entries of that name in log
    // order, or an empty array when there are none.
    json Requests(const std::string& name) {
        json matching = json::array();
        json log = json::parse(server.Control("game/log"));
        for (const json& entry : log["requests"])
            if (entry["name"] == name)
                matching.push_back(entry);
        return matching;
    }
    bool Shows(const std::string& channel, const std::string& text) {
        return chatWindow.Text(channel).find(text) != std::string::npos;
    }

    DevServer server;
    MessageBoxRecorder systemBoxes;
    RecordingProtocolHost host;
    // Declared after the server and the host, so it is destroyed before both of them.
    Protocol protocol{host};
    ChatOnTestWindow chatWindow;
    bool lastUpdate = true;
};

} // namespace

TEST_F(ProtocolChatDevServerTest, ATypedLineGoesToItsChannelAndComesBack) {
    protocol.SendOpenChannel(ChatChannel::ServerType, "Trade");
    // FindChannel answers with the main channel when the one asked for is missing, so the name has
    // to be compared; a pointer that is not null proves nothing.
    ASSERT_TRUE(PumpUntil([&] { return chatWindow.chat.FindChannel(ChatChannel::ServerType, "Trade")->name == "Trade"; }));
    // A line sent without a recipient goes to the selected channel, so this has to come before
    // SendTalk.
    chatWindow.chat.SelectChannel(chatWindow.chat.FindChannel(ChatChannel::ServerType, "Trade"));
    protocol.SendTalk("selling a sword", "");
    ASSERT_TRUE(PumpUntil([&] { return Shows("Trade", "Aldric: selling a sword"); }));
    json talk = Requests("Talk");
    ASSERT_EQ(talk.size(), 1u);
    EXPECT_EQ(talk[0]["fields"], (json{{"channel", "Trade"}, {"text", "selling a sword"}}));
    EXPECT_FALSE(Shows("Main", "selling"));
}

TEST_F(ProtocolChatDevServerTest, APrivateMessageOpensItsTabAndIsAnswered) {
    protocol.SendTalk("passage", "Tobin the Ferryman");
    // Waits for the answer, which comes last; the typed line and the hint can then be checked
    // without more pumping.
    ASSERT_TRUE(PumpUntil([&] { return Shows("Tobin the Ferryman", "Ten gold coins"); }));
    ChatChannel* tab = chatWindow.chat.FindChannel(ChatChannel::PrivateType, "Tobin the Ferryman");
    ASSERT_EQ(tab->name, "Tobin the Ferryman");
    EXPECT_TRUE(Shows("Tobin the Ferryman", "Aldric: passage"));
    EXPECT_TRUE(Shows("Tobin the Ferryman", ChatSystem::IgnoreHint));
}

TEST_F(ProtocolChatDevServerTest, ServerNoticesEndTheStay) {
    server.Control("game/notice", json{{"update", true}, {"version", 812}}.dump());
    ASSERT_TRUE(PumpUntil([&] { return !lastUpdate; }));
    // The version in the notice is passed on to the host as the one to offer.
    EXPECT_EQ(host.offeredVersions, std::vector<int>{812});
    EXPECT_EQ(host.loginStoreResets, 1);
}

TEST_F(ProtocolChatDevServerTest, AnErrorNoticeIsShownAndEndsTheStay) {
    server.Control("game/notice", json{{"text", "The world is closed for maintenance."}}.dump());
    ASSERT_TRUE(PumpUntil([&] { return !lastUpdate; }));
    std::vector<std::string> errors;
    // Other boxes may have been recorded too, so only those titled as errors are compared.
    for (const auto& box : host.boxes)
        if (box.title == "Error")
            errors.push_back(box.text);
    EXPECT_EQ(errors, std::vector<std::string>{"The world is closed for maintenance."});
    EXPECT_TRUE(host.offeredVersions.empty());
}
