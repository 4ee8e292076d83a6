// The buffs and conditions message: read whole without a game screen, and in game it replaces the
// inventory's condition icons and the buff list.
#include "DevServer.h"
#include "ProtocolRig.h"
#include "StartedClient.h"
#include "WaitUntil.h"
#include "app/Main.h"
#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "panels/Buffs.h"
#include "panels/Inventory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace {

// Conditions 14409, 0 (dropped) and 14427; a buff "Haste" (kind 2, 3 s of 60 s, category 1,
// value 7) and a nameless one (dropped).
const Bytes InAFight = Join({{26, 3, 0x49, 0x38, 0, 0, 0x5b, 0x38, 2},
                             {2, 5, 0, 'H', 'a', 's', 't', 'e', 3, 0, 0, 0, 60, 0, 0, 0, 1, 7, 0},
                             {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
const Bytes NoneLeft = {26, 0, 0};
// No conditions; a nameless buff (dropped) before "Ward" (kind 3, 0 s of 10 s, category 2, value 9).
const Bytes AfterANameless = Join({{26, 0, 2},
                                   {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                   {3, 4, 0, 'W', 'a', 'r', 'd', 0, 0, 0, 0, 10, 0, 0, 0, 2, 9, 0}});

} // namespace

TEST(ProtocolPlayerStatusTest, WithoutAGameScreenTheMessageIsReadWhole) {
    for (const Bytes& message : {InAFight, NoneLeft}) {
        ProtocolRig rig;
        rig.DeliverParts({message});
        EXPECT_EQ(rig.State(), ConnectionState::Connected);
    }
}

TEST(ProtocolPlayerStatusTest, InGameTheConditionsAndBuffsAreReplaced) {
    StartedClient client;
    ASSERT_TRUE(client.Start());
    DevServer server;
    ASSERT_TRUE(client.ConnectTo(server));
    client.App().EnterGame(1);
    GameScreen* screen = client.App().GetGameScreen();
    screen->inventory->AddCondition(14401);
    screen->buffs->Add({1, "Old", 0, 1000, 0, 0});

    server.Control("game/send", nlohmann::json{{"frames", {Hex(InAFight)}}}.dump());
    ASSERT_TRUE(WaitUntil([&] {
        client.App().PollConnection();
        return screen->inventory->HasCondition(14409);
    }));
    EXPECT_EQ(screen->inventory->conditions, (std::set<int>{14409, 14427}));
    ASSERT_EQ(screen->buffs->GetBuffs().size(), 1u);
    const Buffs::Active& haste = screen->buffs->GetBuffs().front();
    EXPECT_EQ(haste.name, "Haste");
    EXPECT_EQ(haste.id, 2);
    EXPECT_EQ(haste.duration, 60000);
    int32_t remaining = haste.Remaining(KWindow::GetTicks());
    EXPECT_GT(remaining, 50000) << "3 of its 60 seconds had run";
    EXPECT_LE(remaining, 57000);
    EXPECT_EQ(haste.kind, 1);
    EXPECT_EQ(haste.icon, 7);

    server.Control("game/send", nlohmann::json{{"frames", {Hex(NoneLeft)}}}.dump());
    ASSERT_TRUE(WaitUntil([&] {
        client.App().PollConnection();
        return screen->inventory->conditions.empty();
    }));
    EXPECT_TRUE(screen->buffs->GetBuffs().empty());

    // The next list is its own, whatever the ones before held.
    server.Control("game/send", nlohmann::json{{"frames", {Hex(InAFight), Hex(AfterANameless)}}}.dump());
    ASSERT_TRUE(WaitUntil([&] {
        client.App().PollConnection();
        return !screen->buffs->GetBuffs().empty() && screen->buffs->GetBuffs().front().name == "Ward";
    }));
    EXPECT_TRUE(screen->inventory->conditions.empty());
    ASSERT_EQ(screen->buffs->GetBuffs().size(), 1u);
    const Buffs::Active& ward = screen->buffs->GetBuffs().front();
    EXPECT_EQ(ward.id, 3);
    EXPECT_EQ(ward.duration, 10000);
    EXPECT_EQ(ward.kind, 2);
    EXPECT_EQ(ward.icon, 9);
}
