// The development server sends any server message by name, with contents of its own reading of the
// wire layouts. Sent all at once as the parts of one frame to the real client, a single field read
// differently on either side would put every later part out of step and end the session with an
// error: the session stays up, and what the messages carry reaches the stores and windows.
#include "DevServer.h"
#include "GameDialogsOf.h"
#include "StartedClient.h"
#include "WaitUntil.h"
#include "app/Main.h"
#include "engine/KWindow.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/items_economy/MarketWindow.h"
#include "dialogs/library_social/Book.h"
#include "dialogs/library_social/HouseWindow.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/StatusText.h"
#include "gui/GUIText.h"
#include "gui/KGUI.h"
#include "protocol/Protocol.h"
#include "protocol/ServerOpcode.h"
#include "stores/EquipmentStore.h"
#include "stores/HotkeyStore.h"
#include "stores/LibraryStore.h"
#include "stores/PlayerStore.h"
#include "stores/PremiumShopStore.h"
#include "stores/QuestStore.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"
#include "world/Thing.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The server's catalogue: [name, opcode] pairs in the order a session could send them.
json Catalogue(const DevServer& server) {
    return json::parse(server.Control("game/messages"))["messages"];
}

bool Connected(Main& app) {
    return app.GetProtocol()->GetConnection().GetState() == ConnectionState::Connected;
}

} // namespace

TEST(ProtocolNamedMessagesDevServerTest, EveryServerOpcodeHasANamedMessage) {
    DevServer server;
    std::set<int> named;
    for (const json& entry : Catalogue(server))
        named.insert(entry[1].get<int>());
    const std::set<int> unused = {2, 74, 75, 90, 91, 92, 93, 94, 95};
    std::vector<int> missing;
    for (int opcode = 1; opcode <= MaxServerOpcode; ++opcode)
        if (!unused.contains(opcode) && !named.contains(opcode))
            missing.push_back(opcode);
    EXPECT_EQ(missing, std::vector<int>{});
    EXPECT_EQ(named.size(), static_cast<size_t>(MaxServerOpcode) - unused.size());
}

TEST(ProtocolNamedMessagesDevServerTest, EveryNamedMessageInOneFrameKeepsTheSessionInStep) {
    StartedClient client;
    ASSERT_TRUE(client.Start());
    DevServer server;
    ASSERT_TRUE(client.ConnectTo(server));
    client.App().EnterGame(1);
    GameScreen* screen = client.App().GetGameScreen();
    ASSERT_NE(screen, nullptr);

    const std::set<std::string> endings = {"ServerMessage", "Disconnect"};
    json names = json::array();
    for (const json& entry : Catalogue(server))
        if (!endings.contains(entry[0].get<std::string>()))
            names.push_back(entry[0]);
    server.Control("game/message", json{{"names", names}, {"together", true}}.dump());
    // The compressed block comes last and carries a status text.
    ASSERT_TRUE(WaitUntil([&] {
        client.App().PollConnection();
        const std::vector<std::string>& status = StatusText::Instance()->status.lines;
        return !Connected(client.App()) || (!status.empty() && status.front() == "Unpacked.");
    })) << "the frame's last part";
    ASSERT_TRUE(Connected(client.App()));
    EXPECT_TRUE(client.Boxes().Boxes().empty());

    const PlayerStore& player = *screen->playerStore;
    EXPECT_EQ(player.health, 185);
    EXPECT_EQ(player.level, 8);
    EXPECT_EQ(player.goldTotal, 10012u) << "the 12 coins carried and the bank's 10,000";
    EXPECT_EQ(player.carriedGold, 12u);
    ASSERT_NE(ItemTypes::GetInstance().Get(3111), nullptr);
    EXPECT_EQ(ItemTypes::GetInstance().Get(3111)->name, "short sword");
    ASSERT_NE(screen->equipmentStore->GetSlot(4), nullptr);
    EXPECT_EQ(screen->equipmentStore->GetSlot(4)->GetId(), 3111u);
    EXPECT_EQ(screen->hotkeyStore->GetBar(1)->at(0).id, 1431);
    ASSERT_EQ(screen->questStore->GetQuests().size(), 1u);
    EXPECT_EQ(screen->questStore->GetQuests()[0].name, "The Ferry");
    EXPECT_EQ(screen->questStore->GetAchievements().size(), 1u);
    EXPECT_EQ(screen->premiumShopStore->GetNobleCoins(), 12u);
    EXPECT_EQ(screen->premiumShopStore->GetOffers().size(), 2u);
    EXPECT_EQ(screen->libraryStore->GetPets().size(), 2u);
    ASSERT_EQ(screen->libraryStore->GetPeople().size(), 2u);
    EXPECT_EQ(screen->libraryStore->GetPeople()[1].name, "Wren");

    const GameDialogs& dialogs = DialogsOf(*screen);
    EXPECT_EQ(dialogs.marketWindow->GetBankBalance(), 2500u);
    EXPECT_TRUE(dialogs.marketWindow->IsOpen()) << "a market page opens the market";
    EXPECT_EQ(dialogs.houseWindow->GetHouse().name, "Meadow Hut");
    EXPECT_EQ(dialogs.book->GetPages(), (std::vector<std::string>{"Ferry log", "Day one: calm water."}));
    EXPECT_EQ(client.App().GetProtocol()->tradeWindow, nullptr) << "the player trade was closed";

    server.Control("game/message", json{{"name", "ServerMessage"}}.dump());
    ASSERT_TRUE(WaitUntil([&] {
        client.App().PollConnection();
        return !Connected(client.App());
    })) << "the server's notice ends the session";
    auto* notice = dynamic_cast<GUIText*>(client.App().GetWindow()->GetGUI()->FindControl(KGUI::MessageBoxTextId));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text, "The world closes for the night.");
}
