#pragma once
#include "DevServer.h"
#include "ScopedItemTypes.h"
#include "StartedClient.h"
#include "WaitUntil.h"
#include "app/Main.h"
#include "engine/KWindow.h"
#include "engine/InputEvent.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/StatusText.h"
#include "gui/KGUI.h"
#include "panels/Container.h"
#include "settings/KeybindAction.h"
#include "settings/KeybindTable.h"
#include "settings/Keybinds.h"
#include "world/Creature.h"
#include "world/Map.h"
#include "world/Tile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A press, a release or a wheel step handed to the game screen as the window records it: with the
// window found under the point and what has the keyboard.
inline void HandPointer(GameScreen& screen, KGUI& gui, int32_t type, int x, int y, int c = 0) {
    screen.OnEvent({type, x, y, c, false, gui.WindowSerialAt(x, y), gui.KeyboardNow()});
}

// The started client inside the world: a floor of 11 by 11 squares around the start square, the
// own creature on it, and the keys and clicks handed to the game screen as Main hands them.
class EnteredGameScreen : public testing::Test {
protected:
    static constexpr uint32_t OwnId = 7;
    static constexpr Position Start{100, 100, 7};
    static constexpr uint16_t Ground = 1000;
    static constexpr uint16_t Coins = 1001;

    void SetUp() override {
        ASSERT_TRUE(client.Start());
        Keybinds::ResetDefaults();
        types.AddGround(Ground);
        types.Add(Coins, ItemFlag::ClickFirst | ItemFlag::Stackable);
    }

    GameScreen& Enter() {
        client.App().EnterGame(1);
        screen = client.App().GetGameScreen();
        Map& map = *screen->map;
        map.GetLocalPlayer().x = Start.x - LocalPlayer::OriginColumn;
        map.GetLocalPlayer().y = Start.y - LocalPlayer::OriginRow;
        for (int x = Start.x - 5; x <= Start.x + 5; ++x)
            for (int y = Start.y - 5; y <= Start.y + 5; ++y) {
                auto ground = std::make_unique<Thing>();
                ground->SetId(Ground);
                map.GetOrCreateTile({x, y, Start.z})->AddThing(std::move(ground));
            }
        map.ownCreatureId = OwnId;
        PlaceOwnCreature();
        return *screen;
    }

    // Without a connection the next frame goes back to the login screen.
    void EnterConnected(const DevServer& server) {
        ASSERT_TRUE(client.ConnectTo(server));
        Enter();
    }

    // A container window of that index whose first slot holds 25 coins, shown by a frame. Its
    // title bar, as every container's, is where the window is dragged from.
    Container& OpenCoinContainer(int index, int usedSlots) {
        auto opened = std::make_unique<Container>(index);
        opened->SetNameAndLabel("Bag", "");
        opened->usedSlots = usedSlots;
        opened->SlotAt(0)->SetId(Coins);
        opened->SlotAt(0)->SetCount(25);
        Container& container = *opened;
        screen->RegisterContainer(std::move(opened));
        client.RunOneFrame();
        return container;
    }

    // A fresh, idle own creature on the start square.
    Creature& PlaceOwnCreature() {
        Map& map = *screen->map;
        auto creature = std::make_unique<Creature>();
        creature->SetId(OwnId);
        creature->SetPosition(Start);
        Creature* own = creature.get();
        map.AddCreature(std::move(creature));
        map.GetTile(Start)->AddThing(own);
        map.GetLocalPlayer().SetCreature(own);
        return *own;
    }

    Creature& Own() { return *screen->map->GetLocalPlayer().GetCreature(); }

    // A key pressed and let go again, with its modifier bits and, as the window records it, what
    // has the keyboard.
    void Tap(int key, int modifiers = 0) {
        KeyboardFacts keyboard = client.App().GetWindow()->GetGUI()->KeyboardNow();
        screen->OnEvent({EventKeyDown, key, key < 0x40000000 ? key : 0, modifiers, false, 0, keyboard});
        screen->OnEvent({EventKeyUp, key, key < 0x40000000 ? key : 0, modifiers});
    }

    void Pointer(int32_t type, int x, int y, int c = 0) {
        HandPointer(*screen, *client.App().GetWindow()->GetGUI(), type, x, y, c);
    }

    // The centre of a square of the game view.
    std::pair<int, int> ScreenPoint(Position square) {
        const Map& map = *screen->map;
        int column = square.x - Start.x + 13;
        int row = square.y - Start.y + 7;
        return {map.viewX + column * map.tileWidth + map.tileWidth / 2 - map.viewOffsetX,
                map.viewY + row * map.tileHeight + map.tileHeight / 2 - map.viewOffsetY};
    }

    // Floor on the square of the game view under the point, so that a click there acts on it.
    Position FloorUnder(int x, int y) {
        Map& map = *screen->map;
        Position square{Start.x - 13 + (x - map.viewX + map.viewOffsetX) / map.tileWidth,
                        Start.y - 7 + (y - map.viewY + map.viewOffsetY) / map.tileHeight, Start.z};
        auto ground = std::make_unique<Thing>();
        ground->SetId(Ground);
        map.GetOrCreateTile(square)->AddThing(std::move(ground));
        return square;
    }

    // A stack of coins on a square of the floor.
    void PutCoins(Position where, int count) {
        auto coins = std::make_unique<Thing>();
        coins->SetId(Coins);
        coins->SetCount(count);
        screen->map->GetTile(where)->AddThing(std::move(coins));
    }

    // Sends the server messages in one frame, followed by a status text, and reads until that has
    // come: no frame runs in between.
    void Receive(const DevServer& server, std::vector<std::string> names) {
        StatusText::Instance()->status.lines.clear();
        names.push_back("StatusText");
        server.Control("game/message", nlohmann::json{{"names", names}, {"together", true}}.dump());
        ASSERT_TRUE(WaitUntil([&] {
            client.App().PollConnection();
            return !StatusText::Instance()->status.lines.empty();
        }));
    }

    // After one more frame, the payloads (hex) of the requests with that opcode the server logged.
    std::vector<std::string> LoggedPayloads(const DevServer& server, int opcode) {
        client.RunOneFrame();
        std::vector<std::string> payloads;
        nlohmann::json filter{{"opcode", opcode}};
        const nlohmann::json log = nlohmann::json::parse(server.Control("game/log", filter.dump()));
        for (const auto& request : log["requests"])
            payloads.push_back(request["payload"]);
        return payloads;
    }

    StartedClient client;
    ScopedItemTypes types;
    GameScreen* screen = nullptr;
};

// The same, connected to a development server of its own, with its first frame drawn.
class ConnectedGameScreen : public EnteredGameScreen {
protected:
    void SetUp() override {
        EnteredGameScreen::SetUp();
        EnterConnected(server);
        gui = client.App().GetWindow()->GetGUI();
        // The chat's text boxes are laid out.
        client.RunOneFrame();
    }

    DevServer server;
    KGUI* gui = nullptr;
};

// The key-binding action of that category and name.
inline KeybindAction* BoundAction(const char* category, const char* name) {
    for (KeybindAction* candidate : KeybindTable)
        if (candidate->category == category && candidate->name == name)
            return candidate;
    ADD_FAILURE() << name;
    return KeybindTable[0];
}
