// The request builders of windows, social functions, the economy and services against the exact
// bytes the server expects, and what each refuses to send.
#include "RecordReader.h"
#include "RequestCases.h"
#include "world/Outfit.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

namespace {

// Starts an empty record for a chain such as W().U8(31).U8(3).bytes. It writes no opcode itself,
// so each expected payload has to begin with its own.
RecordBytes W() {
    return {};
}

// The longest string that fits a message right after its opcode.
constexpr size_t LongestLeadingString = 65529;

// Gives 1, 2, 3 and so on up to count. As no id repeats, a skipped, doubled or reordered id shows
// up when the bytes are compared.
std::vector<uint32_t> Ids(size_t count) {
    std::vector<uint32_t> ids(count);
    std::iota(ids.begin(), ids.end(), 1u);
    return ids;
}

// The areas are all equal because the cases that use them are about size. Each takes three bytes
// in the message, 3, 4 and 7.
std::vector<MinimapAreaKey> Areas(size_t count) {
    return std::vector<MinimapAreaKey>(count, MinimapAreaKey{3, 4, 7});
}

// Fills only the invited list and leaves the rest of the settings at their defaults. HouseBytes
// writes the matching payload, so the house and the entry must be changed in both.
HouseSettings HouseWithInvited(size_t count) {
    HouseSettings settings;
    settings.house = {100, 200, 7};
    settings.invited.assign(count, HouseListEntry{"A", 1});
    return settings;
}

// The payload for HouseWithInvited: opcode, house position, a one-byte count, the entries, then a
// zero count for the second list. The count is a single byte, so this serves for at most 255
// entries; the case with 256 expects no message and needs no payload.
Bytes HouseBytes(size_t invited) {
    RecordBytes bytes = W().U8(37).U16(100).U16(200).U8(7).U8(static_cast<int>(invited));
    for (size_t i = 0; i < invited; ++i)
        bytes.String("A").U8(1);
    return bytes.U8(0).bytes;
}

// A protocol that has heard a latency probe reporting this many milliseconds.
std::function<void(ProtocolRig&)> LatencyOf(uint16_t milliseconds) {
    // The value is captured by copy because the returned function runs long after this call has
    // ended. The assertion inside confirms that the probe was taken in, since a latency case would
    // prove nothing otherwise; a failing ASSERT leaves only this lambda, not the test that called
    // it.
    return [milliseconds](ProtocolRig& rig) {
        rig.Deliver({Probe(1, milliseconds)});
        ASSERT_EQ(rig.protocol.GetLatency(), milliseconds);
    };
}

// Each RequestCase becomes a test of its own, so a failure names the request concerned. The suites
// below only group the cases.
class ProtocolWindowRequestsTest : public testing::TestWithParam<RequestCase> {};

// A case passes only if its call gives exactly one message. Calls that split into several
// messages, such as a sale with positions, therefore have tests of their own further down.
TEST_P(ProtocolWindowRequestsTest, BuildsTheExactBytes) {
    std::vector<Bytes> sent = SentBy(GetParam().build);
    // Must be an assertion: with nothing sent, sent[0] below would not exist.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], GetParam().payload);
}

// GoogleTest appends this to the test's name, so names must be unique within a suite and hold only
// letters, digits and underscores.
std::string NameOf(const testing::TestParamInfo<RequestCase>& info) {
    return info.param.name;
}

// Numbers wider than a byte go out low byte first. Minimap areas keep only the low byte of each
// coordinate: 300 becomes 44 (300 - 256) and -1 becomes 0xFF, while their count takes two bytes.
INSTANTIATE_TEST_SUITE_P(
    Character, ProtocolWindowRequestsTest,
    testing::Values(
        RequestCase{"SetOutfit",
                    [](Protocol& p) {
                        // The values differ from one another so that swapped fields are noticed.
                        // The first three are sent as 16 bits and the other seven as one byte
                        // each, which with the opcode makes 1 + 6 + 7 = 14 bytes.
                        Outfit outfit{10, 1, 2, 3, 4, 5, 6, 7, 8, 0xFF};
                        p.SendSetOutfit(outfit);
                    },
                    W().U8(12).U16(10).U16(1).U16(2).U8(3).U8(4).U8(5).U8(6).U8(7).U8(8).U8(0xFF).bytes},
        RequestCase{"OutfitWindow", [](Protocol& p) { p.SendOpcode50(); }, {50}},
        RequestCase{"ActionWindow", [](Protocol& p) { p.SendActionWindowRequest(false); }, {34}},
        RequestCase{"QuestLog", [](Protocol& p) { p.SendQuestLogRequest(); }, {40}},
        RequestCase{"SpellLibrary", [](Protocol& p) { p.SendSpellLibraryRequest(); }, {49}},
        RequestCase{"TalentPoints",
                    [](Protocol& p) {
                        // The braces set every value to zero. Only the first and the last are then
                        // changed, so the payload shows that both ends of the array are sent and
                        // nothing is shifted.
                        std::array<int, Protocol::TalentCount> values{};
                        values[0] = 0xFFFF;
                        // Two different bytes, so a wrong byte order would show; 0xFFFF in the
                        // first value could not reveal it.
                        values[29] = 0x0102;
                        p.SendTalentPoints(values);
                    },
                    [] {
                        // The opcode, the count 30 and thirty 16-bit values make 62 bytes. The
                        // loop writes the 28 zeros between the first value and the last.
                        RecordBytes bytes = W().U8(51).U8(30).U16(0xFFFF);
                        for (int i = 1; i < 29; ++i)
                            bytes.U16(0);
                        return bytes.U16(0x0102).bytes;
                    }()},
        RequestCase{"TalentsReset", [](Protocol& p) { p.SendTalentsReset(); }, {52}},
        RequestCase{"DataRequest", [](Protocol& p) { p.SendDataRequest(82, 3); }, {80, 82, 3}},
        RequestCase{"DataRequestKind", [](Protocol& p) { p.SendDataRequestKind(79); }, {80, 79, 0}},
        RequestCase{"MonsterBoost", [](Protocol& p) { p.SendLibraryOpcode81("Rat", 2, 3031, 1, 0); },
                    W().U8(81).String("Rat").U8(2).U16(3031).U8(1).U8(0).bytes},
        RequestCase{"Details", [](Protocol& p) { p.SendDetailsRequest(0xFFFF); }, {86, 0xFF, 0xFF}},
        RequestCase{"AbilitiesButton", [](Protocol& p) { p.SendStatusOpcode90(); }, {90}},
        RequestCase{"BookText", [](Protocol& p) { p.SendBookText({0xFFFE, 2, 3}, "one|two", 1950); },
                    W().U8(94).U16(1950).U16(0xFFFE).U16(2).U8(3).String("one|two").bytes},
        RequestCase{"MinimapAreas",
                    [](Protocol& p) { p.SendMinimapMarker({{1, 2, 7}, {300, -1, 8}}); },
                    {85, 2, 0, 1, 2, 7, 44, 0xFF, 8}},
        RequestCase{"MinimapAreasAsManyAsOneMessageHolds",
                    [](Protocol& p) { p.SendMinimapMarker(Areas(21843)); },
                    [] {
                        // The opcode, a two-byte count and 21843 areas of three bytes make 1 + 2 +
                        // 65529 = 65532 bytes. That is the same size as an opcode with the longest
                        // leading string, 1 + 2 + 65529; one more area is refused below.
                        RecordBytes bytes = W().U8(85).U16(21843);
                        for (int i = 0; i < 21843; ++i)
                            bytes.U8(3).U8(4).U8(7);
                        return bytes.bytes;
                    }()}),
    NameOf);

// The guild requests share opcode 56 and are told apart by the byte after it, from 1 for a message
// to 12 for a rank change, whose step of -1 is sent as 0xFF. SendPartyLeave gives the same layout
// as SendPartyAction with action 2. The longest friend name is one character shorter than the
// longest report, because the kind byte behind it needs room in the message too.
INSTANTIATE_TEST_SUITE_P(
    Social, ProtocolWindowRequestsTest,
    testing::Values(
        RequestCase{"AddFriend", [](Protocol& p) { p.SendAddFriend("Bo", 0); }, W().U8(23).String("Bo").U8(0).bytes},
        RequestCase{"AddFriendWithTheLongestNameThatFits",
                    [](Protocol& p) { p.SendAddFriend(std::string(LongestLeadingString - 1, 'n'), 1); },
                    W().U8(23).String(std::string(LongestLeadingString - 1, 'n')).U8(1).bytes},
        RequestCase{"RemoveFoe", [](Protocol& p) { p.SendRemoveFriend("Bo", 1); }, W().U8(24).String("Bo").U8(1).bytes},
        RequestCase{"PartyKick", [](Protocol& p) { p.SendPartyAction("Bo", 1); }, W().U8(27).String("Bo").U8(1).bytes},
        RequestCase{"PartyLeadership", [](Protocol& p) { p.SendPartyLeave("Bo"); }, W().U8(27).String("Bo").U8(2).bytes},
        RequestCase{"GuildWindow", [](Protocol& p) { p.SendGuildWindowRequest(); }, {55}},
        RequestCase{"Report", [](Protocol& p) { p.SendReport("bot at the pond"); },
                    W().U8(32).String("bot at the pond").bytes},
        RequestCase{"ReportOfTheLongestTextThatFits",
                    [](Protocol& p) { p.SendReport(std::string(LongestLeadingString, 'r')); },
                    W().U8(32).String(std::string(LongestLeadingString, 'r')).bytes},
        RequestCase{"BanStatus", [](Protocol& p) { p.SendBanStatusRequest("Bo"); }, W().U8(29).String("Bo").bytes},
        RequestCase{"Banish", [](Protocol& p) { p.SendBanishPlayer("Bo", 30, "spam", 1, "3"); },
                    W().U8(30).String("Bo").U16(30).String("spam").U8(1).String("3").bytes},
        RequestCase{"Unban", [](Protocol& p) { p.SendUnban(""); }, {36, 0, 0}},
        RequestCase{"SummonMonster", [](Protocol& p) { p.SendSummonMonster("Wolf"); }, W().U8(41).String("Wolf").bytes},
        RequestCase{"OnlineList", [](Protocol& p) { p.SendOnlineListRequest(); }, {58}},
        RequestCase{"GuildMessage", [](Protocol& p) { p.SendGuildSub1("war tonight"); },
                    W().U8(56).U8(1).String("war tonight").bytes},
        RequestCase{"GuildInvite", [](Protocol& p) { p.SendGuildInvite("Bo"); }, W().U8(56).U8(2).String("Bo").bytes},
        RequestCase{"GuildKick", [](Protocol& p) { p.SendGuildKick(0xFFFFFFFF); },
                    {56, 3, 0xFF, 0xFF, 0xFF, 0xFF}},
        RequestCase{"GuildCreate", [](Protocol& p) { p.SendGuildCreate("Owls"); }, W().U8(56).U8(4).String("Owls").bytes},
        RequestCase{"GuildJoin", [](Protocol& p) { p.SendGuildJoin(0x01020304); }, {56, 5, 4, 3, 2, 1}},
        RequestCase{"GuildTitle", [](Protocol& p) { p.SendGuildSetTitle(7, "Sage", 9); },
                    W().U8(56).U8(6).U32(7).String("Sage").U32(9).bytes},
        RequestCase{"GuildDeclareWar", [](Protocol& p) { p.SendGuildDeclareWar("Owls", 14, 100000, 1); },
                    W().U8(56).U8(7).String("Owls").U32(14).U32(100000).U8(1).bytes},
        RequestCase{"GuildAcceptWar", [](Protocol& p) { p.SendGuildAcceptWar(5); }, W().U8(56).U8(8).U32(5).bytes},
        RequestCase{"GuildEndWar", [](Protocol& p) { p.SendGuildEndWar(5); }, W().U8(56).U8(9).U32(5).bytes},
        RequestCase{"GuildCreateRank", [](Protocol& p) { p.SendGuildSub10(1, "Vice"); },
                    W().U8(56).U8(10).U8(1).String("Vice").bytes},
        RequestCase{"GuildRemoveRank", [](Protocol& p) { p.SendGuildSub11(12); }, W().U8(56).U8(11).U32(12).bytes},
        RequestCase{"GuildPromote", [](Protocol& p) { p.SendGuildChangeRank(7, -1); },
                    W().U8(56).U8(12).U32(7).U8(0xFF).bytes},
        RequestCase{"GuildDemote", [](Protocol& p) { p.SendGuildChangeRank(7, 1); },
                    W().U8(56).U8(12).U32(7).U8(1).bytes}),
    NameOf);

// A sale with no positions still sends its total, with a count of zero, and no run before it. A
// trade index of -1 is left out altogether, giving two bytes, whereas index 0 is a real index and
// is sent as 0, 0. The largest coin count accepted, 10000, is 0x2710 and so appears as 0x10, 0x27.
// In opcodes 43 and 44 the second byte separates the two directions of an offer.
INSTANTIATE_TEST_SUITE_P(
    Economy, ProtocolWindowRequestsTest,
    testing::Values(
        RequestCase{"NpcTrade", [](Protocol& p) { p.SendNpcTrade(3031, 100000, 1); },
                    W().U8(20).U8(0).U16(3031).U32(100000).U8(1).bytes},
        RequestCase{"SellNothingSelected", [](Protocol& p) { p.SendShopTradeSell(3031, 5, 2, {}); },
                    W().U8(20).U8(2).U16(3031).U32(5).U16(2).U16(0).bytes},
        RequestCase{"ShopSelect", [](Protocol& p) { p.SendShopSelect(0x80000000, 1); },
                    W().U8(33).U32(0x80000000).U8(1).bytes},
        RequestCase{"ShopListRow", [](Protocol& p) { p.SendShopListOpcode53(42); }, W().U8(53).U32(42).bytes},
        RequestCase{"TradeAccept", [](Protocol& p) { p.SendTradeAction(3, -1); }, {31, 3}},
        RequestCase{"TradeRemoveFirstOffer", [](Protocol& p) { p.SendTradeAction(4, 0); }, {31, 4, 0, 0}},
        RequestCase{"MarketRefresh", [](Protocol& p) { p.SendMarketOpcode42(); }, {42}},
        RequestCase{"MarketSellIntoBuyOffer",
                    [](Protocol& p) { p.SendMarketSellOffer(9, 3031, 50, 1, {0xFFFE, 1, 3}); },
                    W().U8(43).U8(0).U32(9).U16(3031).U32(50).U8(1).U16(0xFFFE).U16(1).U8(3).bytes},
        RequestCase{"MarketBuyFromSellOffer", [](Protocol& p) { p.SendMarketBuyOffer(9, 3031, 50); },
                    W().U8(43).U8(1).U32(9).U16(3031).U32(50).bytes},
        RequestCase{"MarketCreateBuyOffer", [](Protocol& p) { p.SendMarketTradeSub0(3031, 2.5f, 10, 2); },
                    W().U8(44).U8(0).U16(3031).Float(2.5f).U32(10).U8(2).bytes},
        RequestCase{"MarketCreateSellOffer",
                    [](Protocol& p) {
                        // The builder takes the id and the position from the object. They are not
                        // adjacent in the payload: price and amount stand between them.
                        Thing thing;
                        thing.SetId(3031);
                        thing.SetPosition({0xFFFF, 0, 5});
                        p.SendMarketTradeSub1(thing, 0.75f, 3);
                    },
                    W().U8(44).U8(1).U16(3031).Float(0.75f).U32(3).U16(0xFFFF).U16(0).U8(5).bytes},
        RequestCase{"MarketSearch", [](Protocol& p) { p.SendMarketOpcode45(0, "sword"); },
                    W().U8(45).U32(0).String("sword").bytes},
        RequestCase{"MarketOwnOffer", [](Protocol& p) { p.SendMarketOpcode46(77); }, W().U8(46).U32(77).bytes},
        RequestCase{"PremiumShop", [](Protocol& p) { p.SendPremiumShopRequest(); }, {59}},
        RequestCase{"PremiumShopBuy", [](Protocol& p) { p.SendPremiumShopBuy(12); }, W().U8(60).U32(12).bytes},
        RequestCase{"OneNobleCoin", [](Protocol& p) { p.SendLibraryOpcode75(1); }, {75, 1, 0}},
        RequestCase{"MostNobleCoins", [](Protocol& p) { p.SendLibraryOpcode75(10000); }, {75, 0x10, 0x27}},
        RequestCase{"HouseSettings",
                    [](Protocol& p) {
                        // Two lists follow the position, each behind its own one-byte count. They
                        // differ in length here, 2 and 1, so exchanged lists or counts would not
                        // pass.
                        HouseSettings settings{{100, 200, 7}, {{"Bo", 1}, {"Al", 0}}, {{"Cy", 6}}};
                        p.SendHouseSettings(settings);
                    },
                    W().U8(37).U16(100).U16(200).U8(7).U8(2).String("Bo").U8(1).String("Al").U8(0)
                        .U8(1).String("Cy").U8(6).bytes},
        RequestCase{"HouseSettingsWithAFullList", [](Protocol& p) { p.SendHouseSettings(HouseWithInvited(255)); },
                    HouseBytes(255)},
        RequestCase{"HouseBid", [](Protocol& p) { p.SendHouseBid(4, 250); }, W().U8(38).U32(4).U32(250).bytes},
        RequestCase{"HouseAbandon", [](Protocol& p) { p.SendHouseAbandon(); }, {47}},
        RequestCase{"HouseAddPerson", [](Protocol& p) { p.SendHouseAddPerson("Bo", 1000); },
                    W().U8(48).String("Bo").U32(1000).bytes},
        RequestCase{"HouseRemovePerson", [](Protocol& p) { p.SendHouseRemovePerson(3); }, W().U8(54).U32(3).bytes},
        RequestCase{"HouseLock", [](Protocol& p) { p.SendHouseLock(1); }, {93, 1}}),
    NameOf);

// Several requests share an opcode and differ in the next byte. For opcode 82 that byte is the
// command itself, while 0 there announces a pet's name instead. A lock is sent as one byte, so
// 0x102 arrives as 2.
INSTANTIATE_TEST_SUITE_P(
    Services, ProtocolWindowRequestsTest,
    testing::Values(
        RequestCase{"BrewPotion", [](Protocol& p) { p.SendBrewPotion(2, 5, 300); }, W().U8(57).U8(0).U8(2).U8(5).U16(300).bytes},
        RequestCase{"BrewingCollect", [](Protocol& p) { p.SendBrewingCollect(); }, {57, 1}},
        RequestCase{"Enchant", [](Protocol& p) { p.SendItemUpgrade(3031, {0xFFFF, 0, 4}, {1, 0x102}); },
                    W().U8(83).U8(0).U16(3031).U16(0xFFFF).U16(0).U8(4).U8(2).U8(1).U8(2).bytes},
        RequestCase{"EnchantWithAllLocks",
                    [](Protocol& p) { p.SendItemUpgrade(3031, {1, 2, 7}, std::vector<int>(255, 9)); },
                    [] {
                        // The count of the locks is one byte, so 255 is the longest list it can
                        // state. The refused case with 256 is the other side of this limit.
                        RecordBytes bytes = W().U8(83).U8(0).U16(3031).U16(1).U16(2).U8(7).U8(255);
                        for (int i = 0; i < 255; ++i)
                            bytes.U8(9);
                        return bytes.bytes;
                    }()},
        RequestCase{"EnchantKeep", [](Protocol& p) { p.SendItemUpgradeSub1(); }, {83, 1}},
        RequestCase{"EnchantUpgrade", [](Protocol& p) { p.SendItemUpgradeSub2(); }, {83, 2}},
        RequestCase{"PetCommand", [](Protocol& p) { p.SendPetCommand(5); }, {82, 5}},
        RequestCase{"PetSummon", [](Protocol& p) { p.SendPetShopSelect("Fluffy"); }, W().U8(82).U8(0).String("Fluffy").bytes},
        RequestCase{"Dungeon", [](Protocol& p) { p.SendDungeonSelect(2); }, {89, 2}},
        RequestCase{"HuntAnalyzerStart", [](Protocol& p) { p.SendHuntAnalyzerStart(); }, {91, 0}},
        RequestCase{"HuntAnalyzerReset", [](Protocol& p) { p.SendHuntAnalyzerReset(); }, {91, 1}},
        RequestCase{"PartyAnalyzerStart", [](Protocol& p) { p.SendPartyAnalyzerStart(); }, {91, 2}},
        RequestCase{"PartyAnalyzerReset", [](Protocol& p) { p.SendPartyAnalyzerReset(); }, {91, 3}}),
    NameOf);

// Calls that must send nothing at all, on a protocol prepared as given.
struct SilentCase {
    // Serves twice: as the suffix of the test's name, under GoogleTest's rules for such names, and
    // as the text that PrintTo writes.
    const char* name;
    std::function<void(Protocol&)> build;
    // Left empty where the refusal depends on the arguments alone; the latency cases use it to
    // deliver a probe before the call.
    std::function<void(ProtocolRig&)> prepare;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// SilentCase. Without it a parameter would be printed as raw bytes.
void PrintTo(const SilentCase& silent, std::ostream* out) {
    *out << silent.name;
}

// Separate from the fixture above because a refused call has no payload to compare, but may need
// the protocol brought into some state first.
class ProtocolWindowRequestsRefusedTest : public testing::TestWithParam<SilentCase> {};

TEST_P(ProtocolWindowRequestsRefusedTest, SendsNothing) {
    // Empty means that not even a shortened message went out: a request that does not fit is
    // dropped whole.
    EXPECT_TRUE(SentBy(GetParam().build, GetParam().prepare).empty());
}

// Most cases lie one step past a value accepted elsewhere in these tests: 21844 areas would need
// 65535 bytes where 65532 is the most, a report has 65530 characters instead of 65529, and coins,
// house entries, locks and positions exceed 10000, 255, 255 and 65535 by one. The friend's name
// would fit alone, but not with its kind byte. The latency cases show that exactly 1000
// milliseconds already stops minimap areas. A name of 70000 characters is more than a 16-bit
// length can state.
INSTANTIATE_TEST_SUITE_P(
    Refused, ProtocolWindowRequestsRefusedTest,
    testing::Values(
        SilentCase{"NoMinimapAreas", [](Protocol& p) { p.SendMinimapMarker({}); }, {}},
        SilentCase{"MinimapAreasAtOneSecondOfLatency", [](Protocol& p) { p.SendMinimapMarker(Areas(1)); },
                   LatencyOf(1000)},
        SilentCase{"MinimapAreasWhileLagged", [](Protocol& p) { p.SendMinimapMarker(Areas(1)); }, LatencyOf(2001)},
        SilentCase{"MoreMinimapAreasThanAMessageHolds", [](Protocol& p) { p.SendMinimapMarker(Areas(21844)); }, {}},
        SilentCase{"ReportLongerThanAMessageHolds",
                   [](Protocol& p) { p.SendReport(std::string(LongestLeadingString + 1, 'r')); }, {}},
        SilentCase{"FriendNameThatPushesTheKindOut",
                   [](Protocol& p) { p.SendAddFriend(std::string(LongestLeadingString, 'n'), 0); }, {}},
        SilentCase{"GuildInviteOfANameBeyondTheStringCount",
                   [](Protocol& p) { p.SendGuildInvite(std::string(70000, 'n')); }, {}},
        SilentCase{"NoNobleCoins", [](Protocol& p) { p.SendLibraryOpcode75(0); }, {}},
        SilentCase{"TooManyNobleCoins", [](Protocol& p) { p.SendLibraryOpcode75(10001); }, {}},
        SilentCase{"HouseListBeyondItsCount", [](Protocol& p) { p.SendHouseSettings(HouseWithInvited(256)); }, {}},
        SilentCase{"EnchantLocksBeyondTheirCount",
                   [](Protocol& p) { p.SendItemUpgrade(3031, {1, 2, 7}, std::vector<int>(256, 9)); }, {}},
        SilentCase{"SaleBeyondItsCount", [](Protocol& p) { p.SendShopTradeSell(3031, 5, 2, Ids(65536)); }, {}}),
    [](const testing::TestParamInfo<SilentCase>& info) { return info.param.name; });

} // namespace

// The book keeps its text open when the request cannot carry it, so the call says whether it could.
TEST(ProtocolWindowRequests, ABookTextLongerThanAStringHoldsIsNotSentAndTheCallSaysSo) {
    // Starts as true so that the false expected below can only come from the call.
    bool carried = true;
    EXPECT_TRUE(SentBy([&](Protocol& p) {
                    carried = p.SendBookText({10, 11, 7}, std::string(70000, 'w'), 1950);
                }).empty());
    EXPECT_FALSE(carried);
    // The flag is false by now, so the true expected afterwards must come from this second call.
    // The short text also shows that the same book and item are accepted when the text fits.
    EXPECT_EQ(SentBy([&](Protocol& p) { carried = p.SendBookText({10, 11, 7}, "a|b", 1950); }).size(), 1u);
    EXPECT_TRUE(carried);
}

// The near side of the limit: 999 milliseconds lets the message out, while the refused cases show
// 1000 holding it back. The payload is the opcode, the count 1 in two bytes and one area.
TEST(ProtocolWindowRequests, MinimapAreasGoWhileTheLatencyIsBelowOneSecond) {
    EXPECT_EQ(SentBy([](Protocol& p) { p.SendMinimapMarker(Areas(1)); }, LatencyOf(999)),
              std::vector<Bytes>{Bytes({85, 1, 0, 3, 4, 7})});
}

// With 1200 positions the runs are 512, 512 and 176, and the total makes the fourth message. The
// second byte tells them apart, 1 for a run and 2 for the total.
TEST(ProtocolWindowRequests, SellingSendsRunsOf512PositionsThenTheTotal) {
    std::vector<uint32_t> ids = Ids(1200);
    std::vector<Bytes> sent = SentBy([&](Protocol& p) { p.SendShopTradeSell(3031, 0x01020304, 7, ids); });
    ASSERT_EQ(sent.size(), 4u);
    // Runs on across the messages and is not reset for each, so every id must appear once, in
    // order, with none lost where one run ends and the next begins.
    size_t next = 0;
    const size_t runs[] = {512, 512, 176};
    for (size_t message = 0; message < 3; ++message) {
        // Each run repeats the item, the amount and the 7, and then gives the number of ids in
        // this message, not in the whole sale.
        RecordBytes bytes = W().U8(20).U8(1).U16(3031).U32(0x01020304).U16(7).U16(static_cast<int>(runs[message]));
        for (size_t i = 0; i < runs[message]; ++i)
            bytes.U32(ids[next++]);
        EXPECT_EQ(sent[message], bytes.bytes) << "message " << message;
    }
    // The closing message carries no ids. Its last field is the count over all runs, 512 + 512 +
    // 176 = 1200.
    EXPECT_EQ(sent[3], W().U8(20).U8(2).U16(3031).U32(0x01020304).U16(7).U16(1200).bytes);
}

// 65535 is the largest total a 16-bit count can state. It splits into 127 full runs of 512, which
// is 65024 ids, and a last run of 511; with the total that makes 129 messages.
TEST(ProtocolWindowRequests, SellingTheMostPositionsTheTotalCounts) {
    std::vector<Bytes> sent = SentBy([](Protocol& p) { p.SendShopTradeSell(1, 1, 1, Ids(65535)); });
    ASSERT_EQ(sent.size(), 129u);
    // The last run is checked by its size: 12 bytes of header and 511 ids of four bytes, 2056 in
    // all. A run of 512 here would be four bytes longer.
    EXPECT_EQ(sent[127].size(), 1 + 1 + 2 + 4 + 2 + 2 + 511 * 4u);
    EXPECT_EQ(sent[128], W().U8(20).U8(2).U16(1).U32(1).U16(1).U16(0xFFFF).bytes);
}

// The flag never reaches the server, as both requests are the single byte 34. The protocol keeps
// it, and each new request overwrites the one before.
TEST(ProtocolWindowRequests, TheActionWindowFlagIsKeptForTheAnswer) {
    ProtocolRig rig;
    rig.protocol.Update();
    rig.protocol.SendActionWindowRequest(true);
    EXPECT_TRUE(rig.protocol.GetActionWindowRequest());
    rig.protocol.SendActionWindowRequest(false);
    EXPECT_FALSE(rig.protocol.GetActionWindowRequest());
    std::vector<Bytes> sent = rig.Sent();
    // The message before the two requests is counted but not examined, so the requests are found
    // at 1 and 2.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1], Bytes{34});
    EXPECT_EQ(sent[2], Bytes{34});
}
