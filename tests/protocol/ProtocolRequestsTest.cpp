// Every request builder of play against the exact bytes the server expects.
#include "RequestCases.h"

#include <gtest/gtest.h>

namespace {

// Each case holds a name, a function that calls one builder, and the payload expected from it. The
// name becomes part of the test's name, so it must be unique within the table and made of letters,
// digits and underscores.
class ProtocolRequestsTest : public testing::TestWithParam<RequestCase> {};

} // namespace

// SentBy runs the builder and returns the payloads that were sent. The count is asserted first,
// since indexing an empty result would be undefined, and a builder that sent a second message
// would fail here too.
TEST_P(ProtocolRequestsTest, BuildsTheExactBytes) {
    std::vector<Bytes> sent = SentBy(GetParam().build);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], GetParam().payload);
}

// Numbers go lowest byte first and texts follow a two-byte length. In WalkPath 1000 leaves as 3000
// (B8 0B 00 00), 70000 as 350000 (30 57 05 00) and 7 as 49, then come the step count and the
// steps; an empty path still sends all eleven bytes after the opcode, as zeros. An index of -1 in
// a trade action leaves the index out, while 255 is sent in two bytes. The ItemEdit literal is
// split after "\x01" because a hex escape would otherwise take the digits 1 and 2 as its own.
INSTANTIATE_TEST_SUITE_P(
    Play, ProtocolRequestsTest,
    testing::Values(
        RequestCase{"Logout", [](Protocol& p) { p.SendLogout(); }, {19}},
        RequestCase{"WalkNorth", [](Protocol& p) { p.SendWalkStep(3); }, {6}},
        RequestCase{"WalkSouthEast", [](Protocol& p) { p.SendWalkStep(8); }, {11}},
        RequestCase{"Turn", [](Protocol& p) { p.SendTurn(2); }, {13, 2}},
        RequestCase{"WalkPath",
                    [](Protocol& p) { p.SendWalkPath({4, 4, 1}, 1000, 70000, 7); },
                    {26, 0xB8, 0x0B, 0, 0, 0x30, 0x57, 0x05, 0, 49, 0, 3, 4, 4, 1}},
        RequestCase{"StopWalkPath", [](Protocol& p) { p.SendWalkPath({}, 0, 0, 0); },
                    {26, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        RequestCase{"Attack", [](Protocol& p) { p.SendAttack(0x01020304, 1); },
                    {18, 4, 3, 2, 1, 1, 0, 0, 0, 0x17, 0x5A}},
        RequestCase{"CastSpell", [](Protocol& p) { p.SendCastSpell(300, "ex", 1); },
                    {35, 0x2C, 1, 2, 0, 'e', 'x', 1}},
        RequestCase{"SpellCursorCancel", [](Protocol& p) { p.SendSpellCursorCancel(); }, {88, 0}},
        RequestCase{"SpellCursorCast", [](Protocol& p) { p.SendSpellCursorCast(2, 0xFF); }, {88, 1, 2, 0xFF}},
        RequestCase{"TalkOnChannel", [](Protocol& p) { p.SendTalk("hi", "Main"); },
                    {3, 4, 0, 'M', 'a', 'i', 'n', 2, 0, 'h', 'i'}},
        RequestCase{"TalkWithoutOpenChannel", [](Protocol& p) { p.SendTalk("#party", ""); },
                    {3, 0, 0, 6, 0, '#', 'p', 'a', 'r', 't', 'y'}},
        RequestCase{"OpenChannel", [](Protocol& p) { p.SendOpenChannel(2, "Trade"); },
                    {21, 2, 5, 0, 'T', 'r', 'a', 'd', 'e'}},
        RequestCase{"CloseChannel", [](Protocol& p) { p.SendCloseChannel(1, "Bo"); }, {22, 1, 2, 0, 'B', 'o'}},
        RequestCase{"ChannelList", [](Protocol& p) { p.SendChannelListRequest(); }, {28}},
        RequestCase{"MoveThingIntoAContainer",
                    [](Protocol& p) { p.SendMoveThing({0x0102, 0x0304, 7}, {0xFFFE, 3, 5}, 250); },
                    {14, 2, 1, 4, 3, 7, 0xFE, 0xFF, 3, 0, 5, 250, 0}},
        RequestCase{"UseFromTheActionBarWithoutAGameScreen",
                    [](Protocol& p) { p.SendUseThing({0, 0, 0}, 3112); },
                    {15, 0, 0, 0, 0, 0, 0, 0x28, 0x0C, 0, 0}},
        RequestCase{"ContainerClose", [](Protocol& p) { p.SendContainerClose(19); }, {16, 19}},
        RequestCase{"LookAtAWornItem", [](Protocol& p) { p.SendLook({0xFFFF, 0, 4}); },
                    {17, 0xFF, 0xFF, 0, 0, 4}},
        RequestCase{"ContainerExtraButton", [](Protocol& p) { p.SendContainerOpcode39(2); }, {39, 2}},
        RequestCase{"ContainerLootButton", [](Protocol& p) { p.SendContainerOpcode74(2); }, {74, 2}},
        RequestCase{"OutfitWindow", [](Protocol& p) { p.SendOpcode50(); }, {50}},
        RequestCase{"GuildWindow", [](Protocol& p) { p.SendGuildWindowRequest(); }, {55}},
        RequestCase{"AddFoe", [](Protocol& p) { p.SendAddFriend("Bo", 1); }, {23, 2, 0, 'B', 'o', 1}},
        RequestCase{"InviteToParty", [](Protocol& p) { p.SendPartyAction("Bo", 0); }, {27, 2, 0, 'B', 'o', 0}},
        RequestCase{"HuntAnalyzerStart", [](Protocol& p) { p.SendHuntAnalyzerStart(); }, {91, 0}},
        RequestCase{"PartyAnalyzerStart", [](Protocol& p) { p.SendPartyAnalyzerStart(); }, {91, 2}},
        RequestCase{"TradeCancel", [](Protocol& p) { p.SendTradeAction(1, -1); }, {31, 1}},
        RequestCase{"TradeRemoveOffer", [](Protocol& p) { p.SendTradeAction(4, 255); }, {31, 4, 255, 0}},
        RequestCase{"TileAction", [](Protocol& p) { p.SendTileAction({100, 200, 8}); },
                    {84, 100, 0, 200, 0, 8}},
        RequestCase{"ItemEdit", [](Protocol& p) { p.SendItemEdit({1, 2, 7}, "\x01" "12\x02key", ""); },
                    {87, 1, 0, 2, 0, 7, 7, 0, 1, '1', '2', 2, 'k', 'e', 'y', 0, 0}},
        RequestCase{"SlotAction", [](Protocol& p) { p.SendSlotAction({0xFFFE, 1, 2}); },
                    {92, 0xFE, 0xFF, 1, 0, 2}}),
    [](const testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

// A step has no payload byte: direction 3 leaves as opcode 6 and direction 8 as 11, so the
// direction itself chooses the opcode. By the same sum direction 0 would leave as 3, which is the
// opcode for talking, so a value outside 1 to 8 must be stopped before anything is sent.
TEST(ProtocolRequests, WalkStepOutsideTheEightDirectionsSendsNothing) {
    for (int direction : {0, 9, -1})
        EXPECT_TRUE(SentBy([direction](Protocol& p) { p.SendWalkStep(direction); }).empty()) << direction;
}
