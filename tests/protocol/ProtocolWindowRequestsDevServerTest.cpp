// The requests of windows, social functions, the economy and services as the development server
// reads them: every one arrives whole, under its name, with its fields.
#include "DevServer.h"
#include "MessageBoxRecorder.h"
#include "RecordingProtocolHost.h"
#include "WaitUntil.h"
#include "protocol/Protocol.h"
#include "world/Outfit.h"
#include "world/Thing.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace {

using nlohmann::json;

// One row stands for one entry of the server's log, not for one call: a call that sends two
// messages takes two rows.
struct LoggedRequest {
    // Null when the previous row's call already produced this entry; such a row is compared but
    // sends nothing.
    std::function<void(Protocol&)> build;
    const char* name;
    // Only the fields worth comparing are listed, so a logged field that is absent here goes
    // unchecked. An empty object leaves just the name, the truncation flag and the leftover bytes
    // to be checked.
    json fields;
};

} // namespace

// The log must line up with the table by position. One entry from connecting comes first, then one
// entry for each row in table order, so row 0, SetOutfit, is found at logged[1].
TEST(ProtocolWindowRequestsDevServer, EveryRequestIsLoggedByNameWithItsFields) {
    DevServer server;
    MessageBoxRecorder systemBoxes;
    RecordingProtocolHost host;
    Protocol protocol{host};
    // Asks the server for its whole log afresh at each call, with no opcode filter, so positions
    // in the result count every request since the server started.
    auto log = [&] { return json::parse(server.Control("game/log"))["requests"]; };
    protocol.ConnectGameWorld({"127.0.0.1"}, static_cast<uint16_t>(server.GamePort()));
    // Exactly one entry must be there before the table is sent. It comes from connecting and is
    // the reason for the offset of one in the comparison below.
    ASSERT_TRUE(WaitUntil([&] {
        protocol.Update();
        return log().size() == 1;
    }));

    // One row captures this object by reference, so it must outlive the sending loop. Its id and
    // position come back as item 3031, x 0xFFFF and z 5.
    Thing sold;
    sold.SetId(3031);
    sold.SetPosition({0xFFFF, 0, 5});
    // The order of the rows is the order of sending and must stay so. SendShopTradeSell with two
    // ids sends a message with the ids and then one with the total, hence the row without a
    // builder after it. Some values change on the way: a rank step of -1 is logged as the byte
    // 255, a trade index of -1 is not sent and is logged as null, and a single talent value still
    // gives a count of 30 because the rest of the array is zero.
    const std::vector<LoggedRequest> requests = {
        {[](Protocol& p) { p.SendSetOutfit(Outfit{}); }, "SetOutfit", {{"look", 10}, {"colour5", 127}}},
        {[](Protocol& p) { p.SendOpcode50(); }, "Opcode50", json::object()},
        {[](Protocol& p) { p.SendActionWindowRequest(true); }, "ActionWindowRequest", json::object()},
        {[](Protocol& p) { p.SendQuestLogRequest(); }, "QuestLogRequest", json::object()},
        {[](Protocol& p) { p.SendSpellLibraryRequest(); }, "SpellLibraryRequest", json::object()},
        {[](Protocol& p) { p.SendTalentPoints({5}); }, "TalentPoints", {{"talents_count", 30}}},
        {[](Protocol& p) { p.SendTalentsReset(); }, "TalentsReset", json::object()},
        {[](Protocol& p) { p.SendDataRequestKind(79); }, "DataRequest", {{"kind", 79}, {"argument", 0}}},
        {[](Protocol& p) { p.SendLibraryOpcode81("Rat", 1, 3031, 1, 0); }, "LibraryOpcode81",
         {{"monster", "Rat"}, {"currency", 3031}, {"button", 0}}},
        {[](Protocol& p) { p.SendDetailsRequest(3031); }, "DetailsRequest", {{"id", 3031}}},
        {[](Protocol& p) { p.SendStatusOpcode90(); }, "StatusOpcode90", json::object()},
        {[](Protocol& p) { p.SendBookText({10, 11, 7}, "a|b", 1950); }, "BookText",
         {{"item", 1950}, {"x", 10}, {"z", 7}, {"text", "a|b"}}},
        {[](Protocol& p) { p.SendMinimapMarker({{1, 2, 7}}); }, "MinimapMarker",
         {{"areas", {{{"x", 1}, {"y", 2}, {"floor", 7}}}}}},
        {[](Protocol& p) { p.SendAddFriend("Bo", 1); }, "AddFriend", {{"name", "Bo"}, {"kind", 1}}},
        {[](Protocol& p) { p.SendRemoveFriend("Bo", 0); }, "RemoveFriend", {{"name", "Bo"}, {"kind", 0}}},
        {[](Protocol& p) { p.SendPartyLeave("Bo"); }, "PartyAction", {{"name", "Bo"}, {"action", 2}}},
        {[](Protocol& p) { p.SendGuildWindowRequest(); }, "GuildWindowRequest", json::object()},
        {[](Protocol& p) { p.SendReport("bot"); }, "Report", {{"text", "bot"}}},
        {[](Protocol& p) { p.SendBanStatusRequest("Bo"); }, "BanStatusRequest", {{"name", "Bo"}}},
        {[](Protocol& p) { p.SendBanishPlayer("Bo", 7, "spam", 1, "3"); }, "BanishPlayer",
         {{"days", 7}, {"comment", "spam"}, {"rule", "3"}}},
        {[](Protocol& p) { p.SendUnban("Bo"); }, "Unban", {{"name", "Bo"}}},
        {[](Protocol& p) { p.SendSummonMonster("Wolf"); }, "SummonMonster", {{"name", "Wolf"}}},
        {[](Protocol& p) { p.SendOnlineListRequest(); }, "OnlineListRequest", json::object()},
        {[](Protocol& p) { p.SendGuildSub1("hi"); }, "GuildSub1", {{"text", "hi"}}},
        {[](Protocol& p) { p.SendGuildInvite("Bo"); }, "GuildInvite", {{"name", "Bo"}}},
        {[](Protocol& p) { p.SendGuildKick(7); }, "GuildKick", {{"member", 7}}},
        {[](Protocol& p) { p.SendGuildCreate("Owls"); }, "GuildCreate", {{"name", "Owls"}}},
        {[](Protocol& p) { p.SendGuildJoin(3); }, "GuildJoin", {{"guild", 3}}},
        {[](Protocol& p) { p.SendGuildSetTitle(7, "Sage", 2); }, "GuildSetTitle", {{"title", "Sage"}, {"rank", 2}}},
        {[](Protocol& p) { p.SendGuildDeclareWar("Owls", 14, 500, 1); }, "GuildDeclareWar",
         {{"guild", "Owls"}, {"days", 14}, {"fee", 500}, {"loyalty", 1}}},
        {[](Protocol& p) { p.SendGuildAcceptWar(4); }, "GuildAcceptWar", {{"war", 4}}},
        {[](Protocol& p) { p.SendGuildEndWar(4); }, "GuildEndWar", {{"war", 4}}},
        {[](Protocol& p) { p.SendGuildSub10(1, "Vice"); }, "GuildSub10", {{"permission", 1}, {"rank", "Vice"}}},
        {[](Protocol& p) { p.SendGuildSub11(9); }, "GuildSub11", {{"rank", 9}}},
        {[](Protocol& p) { p.SendGuildChangeRank(7, -1); }, "GuildChangeRank", {{"member", 7}, {"step", 255}}},
        {[](Protocol& p) { p.SendNpcTrade(3031, 10, 1); }, "NpcTrade", {{"item", 3031}, {"amount", 10}}},
        {[](Protocol& p) { p.SendShopTradeSell(3031, 5, 2, {8, 9}); }, "ShopTradeSell", {{"ids", {8, 9}}}},
        {nullptr, "ShopTradeSellTotal", {{"total", 2}}},
        {[](Protocol& p) { p.SendShopSelect(6, 1); }, "ShopSelect", {{"offer", 6}, {"flag", 1}}},
        {[](Protocol& p) { p.SendShopListOpcode53(6); }, "ShopListOpcode53", {{"value", 6}}},
        {[](Protocol& p) { p.SendTradeAction(1, -1); }, "TradeAction", {{"action", 1}, {"index", nullptr}}},
        {[](Protocol& p) { p.SendMarketOpcode42(); }, "MarketOpcode42", json::object()},
        {[](Protocol& p) { p.SendMarketSellOffer(9, 3031, 2, 1, {0xFFFE, 1, 3}); }, "MarketSellOffer",
         {{"offer", 9}, {"x", 0xFFFE}, {"z", 3}}},
        {[](Protocol& p) { p.SendMarketBuyOffer(9, 3031, 2); }, "MarketBuyOffer", {{"amount", 2}}},
        {[](Protocol& p) { p.SendMarketTradeSub0(3031, 2.5f, 3, 1); }, "MarketTradeSub0",
         {{"price", 2.5}, {"tier", 1}}},
        {[&sold](Protocol& p) { p.SendMarketTradeSub1(sold, 0.5f, 1); }, "MarketTradeSub1",
         {{"item", 3031}, {"x", 0xFFFF}, {"z", 5}}},
        {[](Protocol& p) { p.SendMarketOpcode45(0, "sword"); }, "MarketOpcode45", {{"text", "sword"}}},
        {[](Protocol& p) { p.SendMarketOpcode46(77); }, "MarketOpcode46", {{"offer", 77}}},
        {[](Protocol& p) { p.SendPremiumShopRequest(); }, "PremiumShopRequest", json::object()},
        {[](Protocol& p) { p.SendPremiumShopBuy(12); }, "PremiumShopBuy", {{"offer", 12}}},
        {[](Protocol& p) { p.SendLibraryOpcode75(250); }, "LibraryOpcode75", {{"count", 250}}},
        {[](Protocol& p) { p.SendHouseSettings({{100, 200, 7}, {{"Bo", 1}}, {}}); }, "HouseSettings",
         {{"x", 100}, {"invited", {{{"name", "Bo"}, {"sub_owner", 1}}}}, {"permissions_count", 0}}},
        {[](Protocol& p) { p.SendHouseBid(4, 250); }, "HouseBid", {{"house", 4}, {"bid", 250}}},
        {[](Protocol& p) { p.SendHouseAbandon(); }, "HouseAbandon", json::object()},
        {[](Protocol& p) { p.SendHouseAddPerson("Bo", 1000); }, "HouseAddPerson", {{"name", "Bo"}, {"value", 1000}}},
        {[](Protocol& p) { p.SendHouseRemovePerson(3); }, "HouseRemovePerson", {{"id", 3}}},
        {[](Protocol& p) { p.SendHouseLock(1); }, "HouseLock", {{"state", 1}}},
        {[](Protocol& p) { p.SendBrewPotion(2, 5, 300); }, "BrewPotion", {{"recipe", 5}, {"amount", 300}}},
        {[](Protocol& p) { p.SendBrewingCollect(); }, "BrewingCollect", json::object()},
        {[](Protocol& p) { p.SendItemUpgrade(3031, {0xFFFF, 0, 4}, {1, 2}); }, "ItemUpgrade",
         {{"item", 3031}, {"z", 4}, {"locks", {1, 2}}}},
        {[](Protocol& p) { p.SendItemUpgradeSub1(); }, "ItemUpgradeSub1", json::object()},
        {[](Protocol& p) { p.SendItemUpgradeSub2(); }, "ItemUpgradeSub2", json::object()},
        {[](Protocol& p) { p.SendPetCommand(4); }, "PetCommand", {{"command", 4}}},
        {[](Protocol& p) { p.SendPetShopSelect("Fluffy"); }, "PetShopSelect", {{"name", "Fluffy"}}},
        {[](Protocol& p) { p.SendDungeonSelect(2); }, "DungeonSelect", {{"choice", 2}}},
        {[](Protocol& p) { p.SendHuntAnalyzerStart(); }, "HuntAnalyzerStart", json::object()},
        {[](Protocol& p) { p.SendHuntAnalyzerReset(); }, "HuntAnalyzerReset", json::object()},
        {[](Protocol& p) { p.SendPartyAnalyzerStart(); }, "PartyAnalyzerStart", json::object()},
        {[](Protocol& p) { p.SendPartyAnalyzerReset(); }, "PartyAnalyzerReset", json::object()},
    };
    // All requests are issued in one go, with no Update between them, so this also shows that many
    // messages in a row arrive separate and in order.
    for (const LoggedRequest& request : requests)
        if (request.build)
            request.build(protocol);
    // Declared outside the wait because three places use it: the wait fills it, the failure
    // message prints the last log that was read, and the loop below compares it.
    json logged;
    // The expected size is the number of rows plus the entry from connecting. A lost or surplus
    // message makes the wait fail, and the assertion then ends the test before the loop could
    // index past the log or compare rows that have shifted.
    ASSERT_TRUE(WaitUntil([&] {
        protocol.Update();
        logged = log();
        return logged.size() == requests.size() + 1;
    })) << logged.dump(1);
    // Failures here are expectations, not assertions, so one wrong request does not hide the
    // results of the rows after it.
    for (size_t i = 0; i < requests.size(); ++i) {
        const json& entry = logged[i + 1];
        EXPECT_EQ(entry["name"], requests[i].name) << i;
        EXPECT_FALSE(entry["truncated"]) << requests[i].name;
        // Together with the truncation flag this pins the length from both sides: a builder that
        // writes too little is reported as truncated, and one that writes too much leaves bytes in
        // extra, even when every listed field is right.
        EXPECT_EQ(entry["extra"], "") << requests[i].name << " is read to its end";
        // Walks the row's own fields, not the logged ones, so a row with an empty object skips
        // this loop.
        for (const auto& [field, value] : requests[i].fields.items())
            EXPECT_EQ(entry["fields"][field], value) << requests[i].name << " " << field;
    }
    // Checked last so that it covers connecting, sending and waiting alike: none of these may have
    // raised a message box.
    EXPECT_TRUE(systemBoxes.Boxes().empty());
}
