// A recorded session through the real client: after the world entry the development server sends
// one message of each of the player's own families (statistics, buffs, party, action list,
// quests and achievements, premium shop, quest and minimap markers, tutorial step) and of the
// social ones (chat line, tip, friends, online list, ban record, guild, guild list), as a server
// would in the first seconds. The session stays up, each message's effect is in its store or
// window, and every request the client sent is one the server reads whole.
#include "DevServer.h"
#include "ProtocolTestPeer.h"
#include "RecordReader.h"
#include "StartedClient.h"
#include "WaitUntil.h"
#include "app/Main.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/items_economy/ActionWindow.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/TutorialOverlay.h"
#include "panels/Buffs.h"
#include "panels/MinimapStore.h"
#include "panels/Party.h"
#include "protocol/Protocol.h"
#include "stores/PlayerStore.h"
#include "stores/PremiumShopStore.h"
#include "stores/QuestStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

std::vector<RecordBytes> Session() {
    RecordBytes stats = RecordBytes().U8(20).U32(0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x10000);
    stats.U16(180).U16(90).U16(200).U16(100).U16(9).U16(0).U64(4200).U8(60).U64(5000).U64(1200);
    RecordBytes buffs = RecordBytes().U8(26).U8(1).U16(14409).U8(1).U8(2).String("Haste").U32(3).U32(60).U8(1).U16(7);
    RecordBytes party = RecordBytes().U8(27).U8(0).U8(2).U8(2).U8(1).Float(1.2f).U8(2);
    party.U16(101).String("Ann").U16(12).U8(80).U8(40).U16(0).U16(0).U8(0);
    party.U16(102).String("Demo").U16(9).U8(100).U8(100).U16(0).U16(0).U8(0);
    RecordBytes actions = RecordBytes().U8(38).U8(1);
    actions.U16(1).String("Light").U16(20).U8(1).U16(0).U8(1).U8(0).String("Makes light").U8(0).U8(0);
    actions.U16(2).String("Sit").U16(0).U8(0).U16(0).U8(0).U8(0).String("Rests").U8(0).U8(0).U16(0xFFFE);
    RecordBytes quest = RecordBytes().U8(42).U16(1).U8(1).U16(17).String("The Mill").U8(40).U8(0).U16(1)
                            .String("Grind the corn.").U8(1).String("Sacks").U16(2).U16(5).U8(0);
    RecordBytes achievements = RecordBytes().U8(42).U16(0).U8(0).U32(15).U32(300).String("First Steps").U16(0)
                                   .U16(5).U8(100).String("Walk a while.").String("");
    RecordBytes shop = RecordBytes().U8(66).U32(2).U32(30).U32(9000).U64(123456).U8(1);
    shop.U8(1).U8(4).U32(0).U16(25).String("Outfit").String("").String("");
    return {
        stats,
        buffs,
        party,
        actions,
        quest,
        achievements,
        shop,
        RecordBytes().U8(68).U8(1).U16(1010).U16(1020).U8(7).String("Mill|Grind corn").U16(1).U16(0).U16(0xFFFF),
        RecordBytes().U8(81).U16(46).String("Your bag is here.").U8(1).U16(20000),
        RecordBytes().U8(4).String("Ann").String("World").U8(1).String("hello"),
        RecordBytes().U8(52).String("").String("Welcome").String("Walk with the arrow keys.").U16(1000).U16(1000).U8(7),
        RecordBytes().U8(24).U16(1).U8(1).String("Ann").U8(1).U8(0),
        RecordBytes().U8(64).U8(1).U16(1).String("Ann").U16(12).U32(30).U32(95),
        RecordBytes().U8(30).String("Ann").String("spam").String("1 day").U8(0),
        RecordBytes().U8(56).String("Millers").String("We grind.").U8(1).U8(1).U32(1).U8(1).U8(0).String("Leader")
            .U8(1).U32(7).U32(1).String("Ann").String("").U8(0),
        RecordBytes().U8(58).U8(1).U32(3).String("Millers"),
        RecordBytes().U8(87).U8(1).String("Wolves").U16(1005).U16(1006).U8(3).U8(1).U8(100),
    };
}

} // namespace

TEST(ProtocolGoldenSessionTest, EveryMessageOfTheSessionLandsAndTheSessionStaysUp) {
    StartedClient client;
    ASSERT_TRUE(client.Start());
    DevServer server;
    ASSERT_TRUE(client.ConnectTo(server));
    client.App().EnterGame(1);
    GameScreen* screen = client.App().GetGameScreen();
    ASSERT_NE(screen, nullptr);

    nlohmann::json frames = nlohmann::json::array();
    for (const RecordBytes& message : Session())
        frames.push_back(Hex(message.bytes));
    server.Control("game/send", nlohmann::json{{"frames", frames}}.dump());
    ASSERT_TRUE(WaitUntil([&] {
        client.App().PollConnection();
        return !screen->minimapStore->serverMarkers.empty();
    }));
    EXPECT_EQ(client.App().GetProtocol()->GetConnection().GetState(), ConnectionState::Connected);
    EXPECT_TRUE(client.Boxes().Boxes().empty());

    const PlayerStore& player = *screen->playerStore;
    EXPECT_EQ(player.health, 180);
    EXPECT_EQ(player.mana, 90);
    EXPECT_EQ(player.abilities.maxHealth, 200);
    EXPECT_EQ(player.level, 9);
    EXPECT_EQ(player.experience, 4200u);
    EXPECT_EQ(player.abilities.levelPercent, 60);
    EXPECT_EQ(player.goldTotal, 5000u);
    ASSERT_EQ(screen->buffs->GetBuffs().size(), 1u);
    EXPECT_EQ(screen->buffs->GetBuffs()[0].name, "Haste");
    EXPECT_TRUE(screen->party->IsMember("Ann"));
    EXPECT_FLOAT_EQ(screen->party->sharing.bonus, 1.2f);
    const ActionWindow& actionWindow = *screen->dialogs->actionWindow;
    ASSERT_EQ(actionWindow.spells.size(), 1u);
    EXPECT_EQ(actionWindow.spells[0].name, "Light");
    ASSERT_EQ(actionWindow.generalActions.size(), 1u);
    EXPECT_FALSE(actionWindow.open);
    const std::vector<Quest> quests = screen->questStore->GetQuests();
    ASSERT_EQ(quests.size(), 1u);
    EXPECT_EQ(quests[0].name, "The Mill");
    ASSERT_EQ(screen->questStore->GetAchievements().size(), 1u);
    EXPECT_EQ(screen->questStore->GetPossiblePoints(), 300);
    EXPECT_EQ(screen->premiumShopStore->GetNobleCoins(), 30u);
    ASSERT_EQ(screen->premiumShopStore->GetOffers().size(), 1u);
    ASSERT_EQ(screen->minimapStore->questMarkers.size(), 1u);
    EXPECT_EQ(screen->minimapStore->questMarkers[0].secondText, "Grind corn");
    ASSERT_EQ(screen->tutorialOverlay->steps.size(), 1u);
    EXPECT_EQ(screen->tutorialOverlay->steps[0].highlighted, std::vector<int>{20000});
    EXPECT_EQ(screen->minimapStore->serverMarkers[0].text, "Wolves");

    nlohmann::json log = nlohmann::json::parse(server.Control("game/log"))["requests"];
    ASSERT_FALSE(log.empty());
    for (const nlohmann::json& request : log) {
        EXPECT_FALSE(request["name"].is_null()) << request.dump();
        EXPECT_FALSE(request.value("truncated", false)) << request.dump();
        EXPECT_EQ(request.value("extra", ""), "") << request.dump();
    }
}
