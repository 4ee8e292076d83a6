// The requests of play, as the protocol builds them, against the development server's demo
// world on loopback: steps taken and refused, a path walked, looks, talk, targets, and a thing
// moved into the chest and back. The frames that come back are read off the connection as they
// are, and the world's state is asked of the server.
#include "DevServer.h"
#include "MessageBoxRecorder.h"
#include "ProtocolTestPeer.h"
#include "RecordingProtocolHost.h"
#include "WaitUntil.h"
#include "protocol/Protocol.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace {

using nlohmann::json;

constexpr int East = 4;
constexpr int North = 3;
constexpr int West = 2;
constexpr int South = 1;
constexpr uint8_t StepOpcode = 8;
constexpr uint8_t AreaAfterMoveOpcode = 9;
constexpr uint8_t RefusedOpcode = 10;
constexpr uint8_t TargetsOpcode = 18;
constexpr uint8_t StatusOpcode = 15;
constexpr uint8_t ChatOpcode = 4;
constexpr uint8_t TileOpcode = 44;
constexpr uint8_t ContainerOpcode = 13;

std::string TextAt(const Bytes& frame, size_t at) {
    size_t length = frame[at] | frame[at + 1] << 8;
    return std::string(frame.begin() + static_cast<long>(at) + 2, frame.begin() + static_cast<long>(at + 2 + length));
}

class ProtocolDevServerPlayTest : public testing::Test {
protected:
    void SetUp() override {
        server.Control("game/world", json{{"open", true}, {"roam", false}}.dump());
        server.Control("game/ticket", json{{"ticket", "t-23"}, {"character", "Aria"}}.dump());
        protocol.SetLoginTicket("t-23");
        protocol.SetCharacterName("Aria");
        protocol.ConnectGameWorld({"127.0.0.1"}, static_cast<uint16_t>(server.GamePort()));
        ASSERT_TRUE(WaitUntil([&] {
            protocol.Update();
            return !json::parse(server.Control("game/log", json{{"opcode", 2}}.dump()))["requests"].empty();
        }));
        // The world entry ends with the light; the frames from here on are read, not dispatched.
        ASSERT_TRUE(Await(19));
        frames.clear();
        json state = State();
        start = {state["player"][0].get<int>(), state["player"][1].get<int>(), state["player"][2].get<int>()};
    }

    void Drain() {
        protocol.GetConnection().Poll();
        NetMessage message;
        while (protocol.GetConnection().PopReceived(message))
            frames.emplace_back(message.GetData() + message.GetPosition(), message.GetData() + message.GetLength());
    }
    // Reads frames until `count` of them have this opcode.
    bool Await(uint8_t opcode, size_t count = 1) {
        return WaitUntil([&] {
            Drain();
            return Count(opcode) >= count;
        });
    }
    size_t Count(uint8_t opcode) const {
        size_t count = 0;
        for (const Bytes& frame : frames)
            count += !frame.empty() && frame[0] == opcode;
        return count;
    }
    const Bytes& Last(uint8_t opcode) const {
        for (auto it = frames.rbegin(); it != frames.rend(); ++it)
            if (!it->empty() && (*it)[0] == opcode)
                return *it;
        static const Bytes none;
        return none;
    }
    json State() { return json::parse(server.Control("game/world_state")); }
    // Reads frames (which also sends what is queued) until the world's state passes the test.
    bool AwaitState(const std::function<bool(const json&)>& test) {
        return WaitUntil([&] {
            Drain();
            return test(State());
        });
    }
    Position Player() {
        json state = State();
        return {state["player"][0].get<int>(), state["player"][1].get<int>(), state["player"][2].get<int>()};
    }

    DevServer server;
    MessageBoxRecorder systemBoxes;
    RecordingProtocolHost host;
    Protocol protocol{host};
    std::vector<Bytes> frames;
    Position start;
};

} // namespace

TEST_F(ProtocolDevServerPlayTest, StepsAreTakenUntilTheChestStandsInTheWay) {
    // The chest stands four east and three north of the start.
    // The client has shown each step already: the squares that came into view confirm it.
    for (int direction : {East, East, East, East, North, North})
        protocol.SendWalkStep(direction);
    ASSERT_TRUE(Await(AreaAfterMoveOpcode, 6));
    EXPECT_EQ(Count(StepOpcode), 0u);
    const Bytes& row = Last(AreaAfterMoveOpcode);
    ASSERT_GE(row.size(), 8u);
    EXPECT_EQ((std::vector<int>{row[1], row[2], row[5] | row[6] << 8}), (std::vector<int>{30, 1, start.y - 2 - 8}));
    EXPECT_EQ(Player(), (Position{start.x + 4, start.y - 2, start.z}));

    protocol.SendWalkStep(North);
    ASSERT_TRUE(Await(RefusedOpcode));
    EXPECT_EQ(TextAt(Last(RefusedOpcode), 1), "Sorry, not possible.");
    EXPECT_EQ(Player(), (Position{start.x + 4, start.y - 2, start.z}));
    EXPECT_EQ(Count(AreaAfterMoveOpcode), 6u);

    protocol.SendTurn(West);
    ASSERT_TRUE(AwaitState([](const json& state) { return state["direction"] == West; }));
}

TEST_F(ProtocolDevServerPlayTest, APathIsWalkedStepByStepAndEndsWithoutTheWalkMarker) {
    Position target{start.x - 2, start.y + 1, start.z};
    protocol.SendWalkPath({West, West, South}, target.x, target.y, target.z);
    ASSERT_TRUE(Await(TargetsOpcode));
    EXPECT_EQ(Count(StepOpcode), 3u);
    EXPECT_EQ(Last(TargetsOpcode), (Bytes{TargetsOpcode, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Player(), target);

    // An empty path stops a walk under way.
    protocol.SendWalkPath({East, East, East, East, East, East}, target.x + 6, target.y, target.z);
    ASSERT_TRUE(Await(StepOpcode, 4));
    protocol.SendWalkPath({}, 0, 0, 0);
    ASSERT_TRUE(AwaitState([](const json& state) { return state["path"].empty(); }));
    int stoppedAt = Player().x;
    EXPECT_LT(stoppedAt, target.x + 6);
    EXPECT_EQ(Count(TargetsOpcode), 1u);
}

TEST_F(ProtocolDevServerPlayTest, LooksTalkAndTargets) {
    json state = State();
    Position chest{state["chest"][0].get<int>(), state["chest"][1].get<int>(), state["chest"][2].get<int>()};
    protocol.SendLook(chest);
    ASSERT_TRUE(Await(StatusOpcode));
    EXPECT_EQ(TextAt(Last(StatusOpcode), 1), "You see a wooden chest.");

    // The line is heard in its channel first, then the ferryman answers.
    protocol.SendTalk("hi", "Main");
    ASSERT_TRUE(Await(ChatOpcode, 2));
    const Bytes& line = Last(ChatOpcode);
    EXPECT_EQ(TextAt(line, 1), "Tobin the Ferryman");

    uint32_t rat = 0;
    uint32_t ferryman = 0;
    for (const json& creature : state["creatures"]) {
        if (creature["name"] == "Rat")
            rat = creature["id"];
        if (creature["name"] == "Tobin the Ferryman")
            ferryman = creature["id"];
    }
    protocol.SendAttack(rat, 1);
    ASSERT_TRUE(Await(TargetsOpcode));
    EXPECT_EQ(State()["attack"], rat);
    EXPECT_EQ(State()["follow"], 0);
    protocol.SendAttack(1, rat);
    ASSERT_TRUE(Await(TargetsOpcode, 2));
    EXPECT_EQ(State()["follow"], rat);

    // A non-player character is never attacked; the rat stays the target.
    protocol.SendAttack(ferryman, 1);
    ASSERT_TRUE(Await(TargetsOpcode, 3));
    EXPECT_EQ(TextAt(Last(StatusOpcode), 1), "You may not attack this person.");
    EXPECT_EQ(State()["attack"], rat);
}

TEST_F(ProtocolDevServerPlayTest, CoinsGoIntoTheOpenChestAndBack) {
    json state = State();
    Position chest{state["chest"][0].get<int>(), state["chest"][1].get<int>(), state["chest"][2].get<int>()};
    // Seven coins lie two east and one north of the start; 25 lie in the chest's first slot.
    Position coins{start.x + 2, start.y - 1, start.z};
    constexpr Position FirstSlot{0xFFFE, 0, 1};

    protocol.SendMoveThing(coins, FirstSlot, 7);
    ASSERT_TRUE(Await(StatusOpcode));
    EXPECT_EQ(TextAt(Last(StatusOpcode), 1), "Sorry, not possible.");

    protocol.SendUseThing(chest, 3112);
    ASSERT_TRUE(Await(ContainerOpcode));
    protocol.SendMoveThing(coins, FirstSlot, 7);
    ASSERT_TRUE(Await(ContainerOpcode, 2));
    ASSERT_EQ(Count(TileOpcode), 1u);
    state = State();
    EXPECT_EQ(state["chest_items"][0], json::array({3105, 32}));
    EXPECT_EQ(state["tiles"].value(std::to_string(coins.x) + "," + std::to_string(coins.y) + ",7", json()).dump(),
              "[3102]");

    protocol.SendMoveThing(FirstSlot, coins, 30);
    ASSERT_TRUE(Await(ContainerOpcode, 3));
    state = State();
    EXPECT_EQ(state["chest_items"][0], json::array({3105, 2}));
    EXPECT_EQ(state["tiles"][std::to_string(coins.x) + "," + std::to_string(coins.y) + ",7"].dump(),
              "[3102,[3105,30]]");
}
