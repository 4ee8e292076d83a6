// The development server answers the window requests as a game server does: the channel list, the
// guild's acknowledgement and the dungeon window closed after a choice.
#include "DevServer.h"
#include "MessageBoxRecorder.h"
#include "ProtocolTestPeer.h"
#include "RecordingProtocolHost.h"
#include "WaitUntil.h"
#include "protocol/Protocol.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace {

using nlohmann::json;

// The frames that arrive after the request, until one has the opcode; empty on time-out.
Bytes AnswerOf(Protocol& protocol, const std::function<void()>& request, uint8_t opcode) {
    request();
    Bytes answer;
    // Each round polls the connection and pops raw frames itself, without calling Update, so the
    // test compares the bytes as they arrived.
    WaitUntil([&] {
        NetMessage message;
        protocol.GetConnection().Poll();
        // Everything received is drained before the check. Frames with other opcodes are dropped,
        // and a later match in the same round replaces an earlier one. The copy starts at the
        // opcode, so expected values begin with it.
        while (protocol.GetConnection().PopReceived(message))
            if (message.GetLength() > message.GetPosition() &&
                message.GetData()[message.GetPosition()] == opcode)
                answer.assign(message.GetData() + message.GetPosition(),
                              message.GetData() + message.GetLength());
        return !answer.empty();
    });
    return answer;
}

} // namespace

TEST(ProtocolWindowRepliesDevServerTest, WindowRequestsAreAnswered) {
    MessageBoxRecorder boxes;
    DevServer server;
    RecordingProtocolHost host;
    Protocol protocol{host};
    server.Control("game/world", json{{"open", true}, {"roam", false}}.dump());
    server.Control("game/ticket", json{{"ticket", "t-32"}, {"character", "Aria"}}.dump());
    protocol.SetLoginTicket("t-32");
    protocol.SetCharacterName("Aria");
    protocol.ConnectGameWorld({"127.0.0.1"}, static_cast<uint16_t>(server.GamePort()));
    // The windows are asked for only once the server has logged the request with opcode 2.
    ASSERT_TRUE(WaitUntil([&] {
        protocol.Update();
        return !json::parse(server.Control("game/log", json{{"opcode", 2}}.dump()))["requests"].empty();
    }));

    Bytes channels = AnswerOf(
        protocol, [&] { protocol.SendChannelListRequest(); }, 28);
    // After the opcode comes the count, 3, then each name behind a 16-bit length, low byte first:
    // 5, 0 for Trade.
    EXPECT_EQ(channels, Join({{28, 3, 5, 0, 'T', 'r', 'a', 'd', 'e', 4, 0, 'H', 'e', 'l', 'p', 9, 0},
                              {'G', 'a', 'm', 'e', ' ', 'C', 'h', 'a', 't'}}));
    // Here 57 is the server's opcode; the client sends the same number for brewing requests, so
    // the two directions are numbered apart.
    EXPECT_EQ(AnswerOf(
                  protocol, [&] { protocol.SendGuildInvite("Bob"); }, 57),
              (Bytes{57}));
    EXPECT_EQ(AnswerOf(
                  protocol, [&] { protocol.SendDungeonSelect(0); }, 97),
              (Bytes{97, 1}))
        << "Normal, always unlocked, enters the dungeon and closes its window";
}
