// The real connection and protocol against the development server's game side on loopback.
#include "ClosedLoopbackPort.h"
#include "DevServer.h"
#include "MessageBoxRecorder.h"
#include "ProtocolTestPeer.h"
#include "RecordingProtocolHost.h"
#include "WaitUntil.h"
#include "protocol/Protocol.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Runs a real Protocol over a loopback socket against the development server and checks both ends:
// the client through its host, latency and connection state, the server through its control
// commands and request log. Most tests call EnterGame first, then have the server send something
// and pump the client until the effect shows. A probe frame carries a token and a latency: the
// client stores the latency and answers with request 25, which brings the token back, so the log
// tells which frames were read and in what order.
class ProtocolDevServerTest : public testing::Test {
protected:
    // Runs the client's frame until `done` holds; false after WaitLimit.
    bool PumpUntil(const std::function<bool()>& done) {
        return WaitUntil([&] {
            // Keeps the latest result, so that a test can wait for Update to turn false, the sign
            // that the session is over.
            lastUpdate = protocol.Update();
            return done();
        });
    }
    // An empty filter gives the whole log in the order of arrival; Requests narrows it to one
    // opcode.
    json Log(const json& filter = json::object()) {
        return json::parse(server.Control("game/log", filter.dump()))["requests"];
    }
    json Connections() { return json::parse(server.Control("game/status"))["connections"]; }
    void Send(const json& args) { server.Control("game/send", args.dump()); }
    // The requests the server logged with this opcode.
    json Requests(int opcode) { return Log({{"opcode", opcode}}); }
    // Connects, and waits until the server has the enter-game request.
    void EnterGame() {
        // Ticket and name travel in the enter-game request, so they are set before the connection
        // can come up.
        protocol.SetLoginTicket("ticket-7");
        protocol.SetCharacterName("Aria");
        protocol.ConnectGameWorld({"127.0.0.1"}, static_cast<uint16_t>(server.GamePort()));
        ASSERT_TRUE(PumpUntil([&] { return Requests(2).size() == 1; }));
    }

    // Members are destroyed in reverse order: the protocol goes first, while the host it refers to
    // and the server still exist.
    DevServer server;
    MessageBoxRecorder systemBoxes;
    RecordingProtocolHost host;
    Protocol protocol{host};
    // Starts true, so that a wait for false can end only through a real call of Update.
    bool lastUpdate = true;
};

} // namespace

TEST_F(ProtocolDevServerTest, ConnectsToTheOnlyHostThatAccepts) {
    // Nothing listens on 127.0.0.2 and 127.0.0.3; the server listens on 127.0.0.1 only.
    protocol.ConnectGameWorld({"127.0.0.2", "127.0.0.3", "127.0.0.1"},
                              static_cast<uint16_t>(server.GamePort()));
    ASSERT_TRUE(PumpUntil([&] { return protocol.GetConnection().GetState() == ConnectionState::Connected; }));
    EXPECT_EQ(Connections().size(), 1u);
    ASSERT_GE(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].title, "Connecting");
    EXPECT_EQ(host.boxes[0].text, "Connecting to the game world...");
    EXPECT_FALSE(host.boxes[0].closable);
}

TEST_F(ProtocolDevServerTest, EnterGameRequestExactlyOnceAndFirst) {
    // The reply is arranged before connecting, so the probe with token 3 and latency 90 comes as
    // the answer to the enter-game request.
    server.Control("game/reply", json{{"opcode", 2}, {"frames", {Hex(Probe(3, 90))}}}.dump());
    EnterGame();
    ASSERT_TRUE(PumpUntil([&] { return Requests(25).size() == 1; }));
    // Twenty more updates give a second enter-game request the chance to leave; the log must still
    // hold two entries.
    for (int i = 0; i < 20; ++i)
        protocol.Update();
    json log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0]["name"], "EnterGame");
    EXPECT_EQ(log[0]["fields"], (json{{"version", 811},
                                      {"platform", "Linux"},
                                      {"ticket_kind", " TALVRIN_LOGIN_TICKET_V1"},
                                      {"ticket", "ticket-7"},
                                      {"character", "Aria"},
                                      {"item_type_stamp", 0}}));
    EXPECT_EQ(log[0]["extra"], "");
    EXPECT_EQ(log[1]["fields"]["token"], 3);
    EXPECT_EQ(protocol.GetLatency(), 90);
}

TEST_F(ProtocolDevServerTest, FramesTogetherSplitOrOneByteAtATime) {
    EnterGame();
    // Two frames in one send: both get their reply, and the latency left is that of the later one,
    // 22.
    Send({{"frames", {Hex(Probe(1, 11)), Hex(Probe(2, 22))}}});
    ASSERT_TRUE(PumpUntil([&] { return Requests(25).size() == 2; }));
    EXPECT_EQ(protocol.GetLatency(), 22);
    // Now the length and the body of each frame arrive torn apart, one byte at a time.
    Send({{"frames", {Hex(Probe(3, 33)), Hex(Probe(4, 44))}}, {"chunk", 1}, {"delay_ms", 2}});
    ASSERT_TRUE(PumpUntil([&] { return Requests(25).size() == 4; }));
    EXPECT_EQ(protocol.GetLatency(), 44);
    Send({{"frames", {Hex(Probe(5, 55))}}, {"compress", true}, {"chunk", 3}, {"delay_ms", 2}});
    ASSERT_TRUE(PumpUntil([&] { return Requests(25).size() == 5; }));
    json replies = Requests(25);
    // Tokens 1 to 5 in order: no frame was lost, read twice or overtaken, however the bytes were
    // cut.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(replies[i]["fields"]["token"], i + 1);
    EXPECT_EQ(protocol.GetLatency(), 55);
}

TEST_F(ProtocolDevServerTest, LongRequestLeavesInThreePieces) {
    EnterGame();
    // The enter-game request is already in this count, so the pieces are measured from here.
    int before = Connections()[0]["bytes_received"];
    NetMessage request;
    request.AddByte(200);
    for (int i = 1; i < 2500; ++i)
        request.AddByte(i);
    protocol.SendMessage(request);
    // The 2500 bytes and their two-byte length make 2502. One Update sends at most 1000, so the
    // totals are 1000, 2000 and 2502. The wait inside does not call Update, or further pieces
    // would leave too early.
    for (int expected : {1000, 2000, 2502}) {
        protocol.Update();
        ASSERT_TRUE(
            WaitUntil([&] { return Connections()[0]["bytes_received"] >= before + expected; }));
        EXPECT_EQ(Connections()[0]["bytes_received"], before + expected);
    }
    json requests = Requests(200);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["size"], 2500);
}

TEST_F(ProtocolDevServerTest, RefusedConnectionShowsTheErrorCode) {
    protocol.ConnectGameWorld({"127.0.0.1"}, ClosedLoopbackPort());
    // The first box is the one about connecting, the second the error.
    ASSERT_TRUE(PumpUntil([&] { return host.boxes.size() == 2; }));
    EXPECT_EQ(host.boxes[1].title, "Error");
    EXPECT_EQ(host.boxes[1].text, "Connecting failed, error code #10061.");
    EXPECT_TRUE(host.boxes[1].closable);
    EXPECT_EQ(host.gameProxyForgotten, 1) << "the login side starts over";
    EXPECT_EQ(protocol.GetConnection().GetState(), ConnectionState::Idle);
    // A failed connection leaves the client running, unlike a session that ends in game.
    EXPECT_TRUE(lastUpdate);
}

TEST_F(ProtocolDevServerTest, ServerClosingInGameEndsTheSession) {
    host.gameScreen = true;
    EnterGame();
    server.Control("game/close");
    ASSERT_TRUE(PumpUntil([&] { return !lastUpdate; }));
    EXPECT_EQ(protocol.GetConnection().GetState(), ConnectionState::Idle);
    EXPECT_FALSE(protocol.Update());
    EXPECT_TRUE(systemBoxes.Boxes().empty()) << "the player sees no message";
}

TEST_F(ProtocolDevServerTest, ServerClosingInTheMiddleOfAFrame) {
    EnterGame();
    // After a whole probe frame comes one that announces four bytes and brings two, 25 and 2,
    // before the connection closes.
    server.Control("game/close",
                   json{{"raw", Hex(Join({FrameOf(Probe(1, 10)), {0x04, 0x00, 25, 2}}))}}.dump());
    ASSERT_TRUE(PumpUntil([&] { return !lastUpdate; }));
    EXPECT_EQ(protocol.GetLatency(), 10) << "the whole frame before the cut one was dispatched";
}

TEST_F(ProtocolDevServerTest, OversizedFrameIsSkippedAndTheStreamStaysInStep) {
    EnterGame();
    Bytes huge(65533, 25);
    Send({{"frames", {Hex(huge), Hex(Probe(8, 88))}}});
    ASSERT_TRUE(PumpUntil([&] { return Requests(25).size() == 1; }));
    // The only reply has token 8: the big frame got no answer, and reading went on exactly where
    // the next frame begins.
    EXPECT_EQ(Requests(25)[0]["fields"]["token"], 8);
    EXPECT_EQ(protocol.GetLatency(), 88);
    EXPECT_TRUE(systemBoxes.Boxes().empty());
}

TEST_F(ProtocolDevServerTest, GarbageIsAProtocolError) {
    EnterGame();
    // Raw bytes get no frame around them: 03 00 announces three bytes, 00 01 02 are those, and ff
    // ee is left over.
    Send({{"raw", "0300000102ffee"}});
    ASSERT_TRUE(PumpUntil([&] { return !systemBoxes.Boxes().empty(); }));
    EXPECT_EQ(systemBoxes.Boxes()[0].text, "Networking error (0 3 / 5)");
    EXPECT_TRUE(PumpUntil([&] { return Connections()[0]["closed"] == true; }))
        << "the client closed the connection";
}

TEST_F(ProtocolDevServerTest, ServerThatStopsReadingNeverBlocksTheClient) {
    EnterGame();
    server.Control("game/stop_reading");
    // This constant hides the fixture's Requests method, which is why the method is called by its
    // qualified name below.
    constexpr int Requests = 200;
    constexpr int Size = 60000;
    NetMessage request;
    request.AddByte(201);
    for (int i = 1; i < Size; ++i)
        request.AddByte(i);
    // Queues 200 times 60000 bytes, 12 million in all. At 1000 bytes an update, the 8000 updates
    // below could take only 8 million, so there is always something left to send.
    for (int i = 0; i < Requests; ++i)
        protocol.SendMessage(request);
    auto slowest = Clock::duration::zero();
    // More pieces than the socket buffers hold.
    for (int i = 0; i < 8000; ++i) {
        auto start = Clock::now();
        ASSERT_TRUE(protocol.Update());
        slowest = std::max(slowest, Clock::now() - start);
    }
    // The limit holds for the slowest single call, since one blocked Update would freeze a frame
    // even if the average stayed low.
    EXPECT_LT(slowest, std::chrono::milliseconds(250));
    EXPECT_EQ(protocol.GetConnection().GetState(), ConnectionState::Connected);
    server.Control("game/resume_reading");
    auto deadline = Clock::now() + std::chrono::seconds(60);
    size_t arrived = 0;
    while (arrived < Requests && Clock::now() < deadline) {
        // The log is asked once per thousand updates, because each question is a round trip to the
        // server.
        for (int i = 0; i < 1000; ++i)
            protocol.Update();
        arrived = ProtocolDevServerTest::Requests(201).size();
    }
    EXPECT_EQ(arrived, static_cast<size_t>(Requests));
}
