// The started client in the development server's demo world over loopback: the world it walks
// and acts on is the one the server sent, and after each request the client's world and the
// server's agree. Steps are shown at once and confirmed, a step the server refuses is taken back,
// a click walks a path the server follows, the chest opens in a container window and things
// move into it and out again, and a right click attacks the monster and greets the non-player
// character by the flags the server gave them.
#include "gamescreen/GameScreen.h"

#include "DevServer.h"
#include "StartedClient.h"
#include "WaitUntil.h"
#include "app/Main.h"
#include "gamescreen/ClickHandler.h"
#include "gamescreen/StatusText.h"
#include "gui/GUIMenu.h"
#include "gui/KGUI.h"
#include "panels/Container.h"
#include "protocol/Protocol.h"
#include "world/Creature.h"
#include "world/LocalPlayer.h"
#include "world/Map.h"
#include "world/Tile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

constexpr int South = 1;
constexpr int West = 2;
constexpr int East = 4;
constexpr uint32_t Coins = 3105;
constexpr uint32_t Chest = 3112;
constexpr int FirstWindow = 0;

Position PositionOf(const json& triple) {
    return {triple[0].get<int>(), triple[1].get<int>(), triple[2].get<int>()};
}

class GameScreenDevServerPlayTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client.Start());
        server.Control("game/world", json{{"open", true}, {"roam", false}, {"animations", false}}.dump());
        server.Control("game/ticket", json{{"ticket", "t-play"}, {"character", "Aldric"}}.dump());
        Protocol& protocol = *client.App().GetProtocol();
        protocol.SetLoginTicket("t-play");
        protocol.SetCharacterName("Aldric");
        ASSERT_TRUE(client.ConnectTo(server));
        ASSERT_TRUE(RunUntil([&] { return Own() != nullptr; }));
        start = ServerPlayer();
        ASSERT_EQ(Own()->GetPosition(), start);
    }

    GameScreen* Screen() { return client.App().GetGameScreen(); }
    Map& GetMap() { return *Screen()->map; }
    Creature* Own() { return Screen() ? GetMap().GetLocalPlayer().GetCreature() : nullptr; }
    json State() { return json::parse(server.Control("game/world_state")); }
    Position ServerPlayer() { return PositionOf(State()["player"]); }

    // Runs the client's frames until the test holds.
    bool RunUntil(const std::function<bool()>& test) {
        return WaitUntil([&] {
            client.RunOneFrame();
            return test();
        });
    }
    // Frames until the own creature stands still where the server has it.
    bool Settled() {
        return RunUntil([&] {
            Creature& own = *Own();
            return own.IsIdle() && own.GetWalkProgress() >= 1.0f && own.GetPosition() == ServerPlayer();
        });
    }
    // The count of the item of that type on a square, 0 when none lies there.
    int CountOn(Position square, uint32_t type) {
        Tile* tile = GetMap().GetTile(square);
        if (tile)
            for (Thing* thing : tile->GetThings())
                if (!thing->IsCreature() && thing->GetId() == type)
                    return thing->GetCount();
        return 0;
    }

    DevServer server;
    StartedClient client;
    Position start;
};

} // namespace

// A server ends the connection after a frame cut short, while requests wait to leave; more are
// made once the game screen is gone. The next connection begins with the enter-game request and
// carries none of them.
TEST_F(GameScreenDevServerPlayTest, AfterALostConnectionTheNextOneBeginsWithEnterGame) {
    Protocol& protocol = *client.App().GetProtocol();
    server.Control("game/close", json{{"raw", "0500ff"}}.dump());
    for (int i = 0; i < 3; ++i)
        protocol.SendLook(start);
    ASSERT_TRUE(RunUntil([&] { return Screen() == nullptr; }));
    protocol.SendLook(start);
    protocol.ConnectGameWorld({"127.0.0.1"}, static_cast<uint16_t>(server.GamePort()));
    protocol.SendLook(start);
    ASSERT_TRUE(client.PollUntilRequested(server, ClientOpcode::EnterGame, 2));
    std::vector<std::string> second;
    const json log = json::parse(server.Control("game/log"));
    for (const json& request : log["requests"])
        if (request["connection"] == 2)
            second.push_back(request["name"]);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front(), "EnterGame");
    EXPECT_EQ(std::count(second.begin(), second.end(), "Look"), 0);
}

TEST_F(GameScreenDevServerPlayTest, StepsAreShownAtOnceAndARefusedOneIsTakenBack) {
    for (int i = 1; i <= 3; ++i) {
        GetMap().GetLocalPlayer().Walk(East, false);
        EXPECT_EQ(Own()->GetPosition(), (Position{start.x + i, start.y, start.z})) << "shown before the answer";
        ASSERT_TRUE(Settled());
    }
    EXPECT_EQ(ServerPlayer(), (Position{start.x + 3, start.y, start.z}));

    // Something the client is not shown stands south: the client steps, the server refuses.
    Position here = ServerPlayer();
    server.Control("game/block", json{{"x", here.x}, {"y", here.y + 1}, {"z", here.z}}.dump());
    GetMap().GetLocalPlayer().Walk(South, false);
    EXPECT_EQ(Own()->GetPosition(), (Position{here.x, here.y + 1, here.z}));
    ASSERT_TRUE(RunUntil([&] { return Own()->GetPosition() == here && Own()->IsIdle(); }));
    EXPECT_EQ(StatusText::Instance()->status.lines, std::vector<std::string>{"Sorry, not possible."});
    EXPECT_EQ(ServerPlayer(), here);
    ASSERT_TRUE(Settled());
    GetMap().GetLocalPlayer().Walk(West, false);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(ServerPlayer(), (Position{here.x - 1, here.y, here.z}));
}

TEST_F(GameScreenDevServerPlayTest, AClickWalkIsFollowedToItsEndAndTheMarkerGoes) {
    Position target{start.x - 3, start.y + 2, start.z};
    Screen()->clickHandler->WalkTo(target, false);
    EXPECT_EQ(GetMap().walkDestination, target);
    ASSERT_TRUE(RunUntil([&] { return ServerPlayer() == target; }));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Own()->GetPosition(), target);
    ASSERT_TRUE(RunUntil([&] { return GetMap().walkDestination == Position{0, 0, 0}; }));
}

TEST_F(GameScreenDevServerPlayTest, TheChestOpensAndCoinsGoIntoItAndOneComesBack) {
    json state = State();
    Position chest = PositionOf(state["chest"]);
    // Seven coins lie two east and one north of the start; 25 lie in the chest's first slot.
    Position coins{start.x + 2, start.y - 1, start.z};
    ASSERT_EQ(CountOn(coins, Coins), 7);
    ClickHandler& clicks = *Screen()->clickHandler;

    clicks.UseThingAt(chest, Chest);
    // Each refresh of the chest replaces its window.
    auto firstCount = [&] {
        Container* window = Screen()->GetContainer(FirstWindow);
        return window ? window->SlotAt(0)->GetCount() : -1;
    };
    ASSERT_TRUE(RunUntil([&] { return firstCount() == 25; }));

    const Position firstSlot{0xFFFE, FirstWindow, 1};
    clicks.MoveThing(coins, firstSlot, 7);
    ASSERT_TRUE(RunUntil([&] { return firstCount() == 32; }));
    EXPECT_EQ(CountOn(coins, Coins), 0);

    clicks.MoveThing(firstSlot, coins, 1);
    ASSERT_TRUE(RunUntil([&] { return CountOn(coins, Coins) == 1; }));
    EXPECT_EQ(firstCount(), 31);
    EXPECT_EQ(State()["chest_items"][0], json::array({Coins, 31}));
}

TEST_F(GameScreenDevServerPlayTest, ARightClickAttacksTheRatAndGreetsTheFerryman) {
    client.RunOneFrame();
    std::map<std::string, json> creatures;
    json state = State();
    for (const json& creature : state["creatures"])
        creatures[creature["name"]] = creature;
    // The middle of a creature's square on the screen, the player standing still.
    auto pointAt = [&](const json& creature) {
        const Map& map = GetMap();
        Position at = PositionOf(creature["position"]);
        return std::pair{map.viewX + (at.x - start.x + LocalPlayer::OriginColumn) * map.tileWidth + map.tileWidth / 2,
                         map.viewY + (at.y - start.y + LocalPlayer::OriginRow) * map.tileHeight + map.tileHeight / 2};
    };
    ClickHandler& clicks = *Screen()->clickHandler;

    auto [ratX, ratY] = pointAt(creatures["Rat"]);
    clicks.OnRightDown(ratX, ratY);
    clicks.OnRightUp(ratX, ratY);
    ASSERT_TRUE(RunUntil([&] { return State()["attack"] == creatures["Rat"]["id"]; }));

    // The ferryman trades: a right click opens his menu, whose first row greets him.
    auto [npcX, npcY] = pointAt(creatures["Tobin the Ferryman"]);
    clicks.OnRightDown(npcX, npcY);
    clicks.OnRightUp(npcX, npcY);
    auto* menu = dynamic_cast<GUIMenu*>(Screen()->gui->FindControl(ClickHandler::MenuId));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetItemCount(), 3);
    EXPECT_EQ(menu->items[1].label, "Trade");
    menu->items[0].action(menu->items[0].id);
    ASSERT_TRUE(client.PollUntilRequested(server, ClientOpcode::Talk));
    json talk = json::parse(server.Control("game/log", json{{"opcode", 3}}.dump()))["requests"][0]["fields"];
    EXPECT_EQ(talk, (json{{"channel", "Main"}, {"text", "hi"}}));
    EXPECT_EQ(State()["attack"], creatures["Rat"]["id"]);
}
