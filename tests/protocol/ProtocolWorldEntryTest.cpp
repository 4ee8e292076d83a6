// The development server's world entry read by the real protocol over loopback: the world it
// builds, and the hostile entries the client must survive or end with a protocol error.
#include "DevServer.h"
#include "EnteringHost.h"
#include "IsolatedConfig.h"
#include "MessageBoxRecorder.h"
#include "WaitUntil.h"
#include "protocol/Protocol.h"
#include "world/AmbientLight.h"
#include "world/Creature.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"
#include "world/Map.h"
#include "world/Tile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace {

using nlohmann::json;

// The one id in these tests that a tile keeps behind its other items; ExpectedItems moves it
// there.
constexpr uint16_t Tree = 3104;
constexpr int ViewWidth = 30;
constexpr int ViewHeight = 18;

// Runs a real Protocol against a development server in the same test. The server is steered and
// questioned through its Control calls, and what it reports is compared with the world the client
// built from the bytes it received.
class ProtocolWorldEntryTest : public testing::Test {
protected:
    // Both calls must come before a client connects: one opens the world, the other admits the
    // ticket and character that Client presents. Roaming is off because the tests ask for creature
    // positions separately from the entry and compare the two.
    void SetUp() override {
        server.Control("game/world", json{{"open", true}, {"roam", false}}.dump());
        server.Control("game/ticket", json{{"ticket", "t-21"}, {"character", "Aldric"}}.dump());
    }
    // A protocol with a host of its own that connects with the admitted ticket.
    struct Client {
        // The ticket and the name are set before connecting, as the login uses them. The
        // constructor does not wait for the entry; that takes PumpUntil.
        explicit Client(int port) {
            protocol.SetLoginTicket("t-21");
            protocol.SetCharacterName("Aldric");
            protocol.ConnectGameWorld({"127.0.0.1"}, static_cast<uint16_t>(port));
        }
        // Runs the client's frames until `done` holds; false when the time is up first.
        bool PumpUntil(const std::function<bool()>& done) {
            // Nothing else calls Update, so the client moves on only while this waits. The
            // condition is checked after each update.
            return WaitUntil([&] {
                protocol.Update();
                return done();
            });
        }
        // Null until the host owns a game screen, so conditions passed to PumpUntil must test it
        // first.
        Map* GetMap() { return host.owned ? host.owned->map.get() : nullptr; }

        // Declared before protocol, which is built with a reference to it; members are destroyed
        // in reverse order, so the host also outlives the protocol.
        EnteringHost host;
        Protocol protocol{host};
    };
    // The requests with this opcode that the server has logged so far. Callers compare sizes from
    // before and after, as the log is not emptied here.
    json Requests(int opcode) {
        return json::parse(server.Control("game/log", json{{"opcode", opcode}}.dump()))["requests"];
    }

    // Members are built in this order, so the configuration and the box recorder are in place
    // before the server starts and before a test makes a client.
    IsolatedConfig config;
    MessageBoxRecorder systemBoxes;
    DevServer server;
};

// The items of a square in the tile's order; the server lists a square's things ground first,
// and top items (trees) come after the others.
std::vector<uint32_t> ItemsOf(const Tile& tile) {
    std::vector<uint32_t> ids;
    for (Thing* thing : tile.GetThings())
        if (!thing->IsCreature())
            ids.push_back(thing->GetId());
    return ids;
}

// Turns the server's list into the order ItemsOf returns. An entry is a bare id or an array that
// begins with the id. The partition is stable, so the other items keep their order: 3100, 3104,
// 3105 becomes 3100, 3105, 3104.
std::vector<uint32_t> ExpectedItems(const json& listed) {
    std::vector<uint32_t> ids;
    for (const json& item : listed)
        ids.push_back(item.is_array() ? item[0].get<uint32_t>() : item.get<uint32_t>());
    std::stable_partition(ids.begin(), ids.end(), [](uint32_t id) { return id != Tree; });
    return ids;
}

} // namespace

TEST_F(ProtocolWorldEntryTest, TheDemoWorldEntryBuildsTheWorldAroundThePlayer) {
    Client client(server.GamePort());
    // Waits for the map, the light level and the own creature together, since the map can exist
    // before the rest of the entry has been read.
    ASSERT_TRUE(client.PumpUntil([&] {
        // The demo world starts by day: no darkness.
        return client.GetMap() && AmbientLight::GetInstance()->GetLevel() == 0 &&
               client.GetMap()->GetLocalPlayer().FindCreature();
    }));
    json state = json::parse(server.Control("game/world_state"));
    Map& map = *client.GetMap();
    Position player{state["player"][0], state["player"][1], state["player"][2]};

    Creature* own = map.GetLocalPlayer().FindCreature();
    // The server lists the player's own creature first.
    EXPECT_EQ(own->GetId(), state["creatures"][0]["id"].get<uint32_t>());
    EXPECT_EQ(own->GetName(), "Aldric");
    EXPECT_EQ(own->GetPosition(), player);
    EXPECT_EQ(map.GetLocalPlayer().GetOriginX(), player.x - LocalPlayer::OriginColumn);
    EXPECT_EQ(map.GetLocalPlayer().GetOriginY(), player.y - LocalPlayer::OriginRow);
    EXPECT_TRUE(map.GetTile(player)->HasCreature(own));
    EXPECT_EQ(systemBoxes.Boxes().size(), 0u);
    EXPECT_EQ(client.host.removedControls.size(), 1u) << "the Connecting box goes";

    // Checks each creature both ways, by its own position and by the tile that holds it, as the
    // two could disagree.
    for (const json& listed : state["creatures"]) {
        SCOPED_TRACE(listed["name"].get<std::string>());
        Creature* creature = map.GetCreature(listed["id"]);
        ASSERT_NE(creature, nullptr);
        Position where{listed["position"][0], listed["position"][1], listed["position"][2]};
        EXPECT_EQ(creature->GetPosition(), where);
        EXPECT_EQ(creature->GetName(), listed["name"]);
        EXPECT_TRUE(map.GetTile(where)->HasCreature(creature));
    }

    // Every square of the view has its ground; the squares with more hold it in order.
    int left = player.x - 14;
    // The view is not centred: 30 columns from x - 14 reach x + 15, and 18 rows from y - 8 reach y
    // + 9.
    int top = player.y - 8;
    for (int x = left; x < left + ViewWidth; ++x) {
        for (int y = top; y < top + ViewHeight; ++y) {
            Tile* tile = map.GetTile(x, y, player.z);
            ASSERT_NE(tile, nullptr) << x << "," << y;
            std::vector<uint32_t> items = ItemsOf(*tile);
            ASSERT_FALSE(items.empty());
            // The first item must be the ground, whatever else lies on the square.
            const ItemType* ground = ItemTypes::GetInstance().Get(items[0]);
            ASSERT_NE(ground, nullptr);
            EXPECT_EQ(ground->kind, GroundKind) << x << "," << y;
        }
    }
    int checked = 0;
    for (const auto& [key, listed] : state["tiles"].items()) {
        int x, y, z;
        // The server keys its squares as "x,y,z"; a key that does not give three numbers ends the
        // test before unset coordinates are used.
        ASSERT_EQ(std::sscanf(key.c_str(), "%d,%d,%d", &x, &y, &z), 3);
        // The server also lists squares that the client was not sent, so those outside the view
        // are skipped.
        if (x < left || x >= left + ViewWidth || y < top || y >= top + ViewHeight)
            continue;
        SCOPED_TRACE(key);
        ASSERT_NE(map.GetTile(x, y, z), nullptr);
        EXPECT_EQ(ItemsOf(*map.GetTile(x, y, z)), ExpectedItems(listed));
        ++checked;
    }
    // Keeps the loop from passing just because it skipped nearly everything.
    EXPECT_GT(checked, 5);
    EXPECT_EQ(map.GetTile(left - 1, top, player.z), nullptr) << "nothing beyond the area";
    EXPECT_EQ(map.GetTile(left, top, player.z - 1), nullptr) << "nothing on the floors above";
}

TEST_F(ProtocolWorldEntryTest, HostileEntriesEndInAProtocolErrorOrAreSurvived) {
    // The server names the cases and the outcome of each, so a case added there runs here without
    // a change.
    json outcomes = json::parse(server.Control("game/world"))["hostile_cases"];
    ASSERT_GE(outcomes.size(), 6u);
    for (const auto& [name, outcome] : outcomes.items()) {
        SCOPED_TRACE(name);
        // Chooses the case before the client connects, as the entry is sent in answer to the
        // connection.
        server.Control("game/world", json{{"hostile", name}}.dump());
        // The server and the box recorder serve all cases, so both counts are taken anew and only
        // growth beyond them belongs to this case.
        size_t repliesBefore = Requests(25).size();
        size_t boxesBefore = systemBoxes.Boxes().size();
        Client client(server.GamePort());
        if (outcome == "error") {
            ASSERT_TRUE(client.PumpUntil([&] { return systemBoxes.Boxes().size() > boxesBefore; }));
            EXPECT_EQ(systemBoxes.Boxes().back().title, "Networking Error");
            // An error must also end the connection and not just show the box.
            EXPECT_EQ(client.protocol.GetConnection().GetState(), ConnectionState::Idle);
        } else {
            ASSERT_EQ(outcome, "survive");
            // Alive and in step: the next latency probe is answered.
            ASSERT_TRUE(client.PumpUntil([&] { return Requests(25).size() > repliesBefore; }));
            EXPECT_EQ(systemBoxes.Boxes().size(), boxesBefore);
            EXPECT_EQ(client.protocol.GetConnection().GetState(), ConnectionState::Connected);
            EXPECT_NE(client.GetMap(), nullptr) << "the world was entered";
        }
        // A case that was survived is still connected here, so the connection is closed before the
        // next client logs in with the same ticket.
        client.protocol.GetConnection().Disconnect();
    }
}
