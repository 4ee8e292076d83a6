// World messages read by the dispatcher, with and without a game screen: every field is read,
// the parts after them stay in step, and what needs no game screen takes effect.
#include "ProtocolRig.h"
#include "WorldMessageCases.h"
#include "WorldRig.h"
#include "gamescreen/StatusText.h"
#include "world/AmbientLight.h"
#include "world/LightMap.h"

#include <gtest/gtest.h>

namespace {

class ProtocolWorldMessagesTest : public testing::Test, protected ProtocolRig {};

// A text on the wire is a two-byte length, low byte first, then its characters: "12" becomes 2, 0,
// '1', '2'. The size has to stay below 65536, since two length bytes are all that is written.
Bytes Text(const std::string& text) {
    Bytes bytes = {static_cast<uint8_t>(text.size()), static_cast<uint8_t>(text.size() >> 8)};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

} // namespace

TEST_F(ProtocolWorldMessagesTest, EachMessageIsReadWholeAndTheNextPartFollows) {
    struct Case {
        const char* name;
        Bytes part;
    } cases[] = {
        {"status text", Join({{15}, Text("You are exhausted.")})},
        {"animated text", Join({{16, 1, 0, 2, 0}, Text("12"), {3}})},
        {"world light", {19, 40, 2, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}},
        {"resume walk", {46}},
    };
    // These shared cases also run with a game screen in the next test, while the ones appended
    // here run without one.
    std::vector<WorldMessageCase> all = WorldMessageCases();
    for (const Case& c : cases)
        all.push_back({c.name, c.part, {}});
    for (const WorldMessageCase& c : all) {
        SCOPED_TRACE(c.name);
        // A rig of its own starts each case from a fresh connection, so a part that breaks the
        // connection fails under its own name and does not spoil the next case.
        ProtocolRig rig;
        rig.DeliverParts({c.part});
        EXPECT_EQ(rig.State(), ConnectionState::Connected);
    }
}

TEST_F(ProtocolWorldMessagesTest, EachWorldMessageIsReadWholeWithAGameScreenToo) {
    for (const WorldMessageCase& c : WorldMessageCases()) {
        SCOPED_TRACE(c.name);
        WorldRig rig;
        rig.DeliverParts({c.part});
        rig.RunPosted();
        EXPECT_EQ(rig.State(), ConnectionState::Connected);
    }
}

TEST_F(ProtocolWorldMessagesTest, StatusTextShowsOnTheStatusLine) {
    Deliver({Join({{15}, Text("You can not move there.")})});
    EXPECT_EQ(StatusText::Instance()->status.lines, std::vector<std::string>{"You can not move there."});
}

TEST_F(ProtocolWorldMessagesTest, WorldLightReplacesTheSourcesAndKeepsTheLevel) {
    // After the 19 come the level 40, the count 2 and two sources of three 16-bit numbers, 1 2 3
    // and 4 5 6.
    Deliver({{19, 40, 2, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}});
    EXPECT_EQ(AmbientLight::GetInstance()->GetLevel(), 40);
    ASSERT_EQ(LightMap::Instance()->GetSources().size(), 2u);
    const LightArea& second = LightMap::Instance()->GetSources()[1];
    EXPECT_EQ((std::vector<int>{second.x, second.y, second.radius}), (std::vector<int>{4, 5, 6}));
    EXPECT_FLOAT_EQ(second.intensity, 0.5f);
    // No sources clears them; a list cut short ends with the message.
    Deliver({{19, 90, 0}, {19, 90, 200, 1, 0}});
    EXPECT_EQ(AmbientLight::GetInstance()->GetLevel(), 90);
    // The last message claims 200 sources but holds two bytes for them, so the list ends with the
    // one source that was begun.
    EXPECT_EQ(LightMap::Instance()->GetSources().size(), 1u);
    // One source is still in the list here, so the count of 0 has something to clear.
    Deliver({{19, 90, 0}});
    EXPECT_TRUE(LightMap::Instance()->GetSources().empty());
}

TEST_F(ProtocolWorldMessagesTest, DisconnectEndsTheRunAndTheSessionWithoutAMessage) {
    host.gameScreen = true;
    // The probe travels in the same message as the disconnect, so a latency still at -1 proves
    // that reading stopped between them.
    EXPECT_TRUE(Deliver({Join({{22}, Probe(1, 10)})}));
    EXPECT_EQ(protocol.GetLatency(), -1) << "nothing after the disconnect is read";
    EXPECT_EQ(State(), ConnectionState::Idle);
    EXPECT_FALSE(protocol.Update());
    EXPECT_TRUE(systemBoxes.Boxes().empty());
}
