// What the game field's menu and the smart cursor read of the started client's windows: the
// People window's lists and the party leave out the rows that would repeat them, and a loot
// counts for the loot hint.
#include "DevServer.h"
#include "EnteredGameScreen.h"
#include "engine/KWindow.h"
#include "gamescreen/ClickHandler.h"
#include "gui/GUIMenu.h"
#include "gui/KGUI.h"
#include "panels/Friends.h"
#include "panels/Party.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "stores/InterfaceHintStore.h"
#include "world/CreatureFlags.h"

#include <string>
#include <vector>

namespace {

class GameScreenMenuTest : public EnteredGameScreen {
protected:
    void SetUp() override {
        EnteredGameScreen::SetUp();
        EnterConnected(server);
        // The smart cursor makes a right press on one creature a menu.
        screen->options->WriteBool(Settings::SmartCursor, true);
    }

    // The labels of the menu a right press on the square opens.
    std::vector<std::string> MenuAt(Position square) {
        auto [x, y] = ScreenPoint(square);
        screen->OnEvent({EventRightDown, x, y, 0});
        screen->OnEvent({EventRightUp, x, y, 0});
        auto* menu = dynamic_cast<GUIMenu*>(client.App().GetWindow()->GetGUI()->FindControl(ClickHandler::MenuId));
        std::vector<std::string> labels;
        if (menu)
            for (const GUIMenuItem& item : menu->items)
                labels.push_back(item.label);
        return labels;
    }

    Creature& AddPlayer(uint32_t id, const std::string& name, Position where) {
        auto creature = std::make_unique<Creature>();
        creature->SetId(id);
        creature->SetName(name);
        creature->SetPosition(where);
        creature->SetCreatureFlags(CreatureFlag::Player);
        Creature& added = *creature;
        screen->map->AddCreature(std::move(creature));
        screen->map->GetTile(where)->AddThing(&added);
        return added;
    }

    DevServer server;
};

} // namespace

TEST_F(GameScreenMenuTest, PeopleAlreadyListedOrInThePartyAreNotOfferedAgain) {
    const Position annAt{Start.x + 1, Start.y, Start.z};
    const Position boAt{Start.x + 2, Start.y, Start.z};
    AddPlayer(20, "Ann", annAt);
    AddPlayer(21, "Bo", boAt);
    screen->friends->AddOrUpdate({"Ann", true, Friends::Foes});
    screen->party->members.push_back({"Bo"});

    EXPECT_EQ(MenuAt(annAt), (std::vector<std::string>{"Attack Ann", "Invite to party", "Invite to trade"}));
    EXPECT_EQ(MenuAt(boAt), (std::vector<std::string>{"Attack Bo", "Add as friend", "Add as foe", "Invite to trade"}));
    // The comparison is exact.
    screen->friends->Clear();
    screen->friends->AddOrUpdate({"ann", true, Friends::Foes});
    screen->party->members.front().name = "Bo ";
    EXPECT_EQ(MenuAt(annAt), (std::vector<std::string>{"Attack Ann", "Add as friend", "Add as foe",
                                                       "Invite to party", "Invite to trade"}));
    EXPECT_EQ(MenuAt(boAt).size(), 5u);
}

TEST_F(GameScreenMenuTest, ASmartLootCountsForTheLootHint) {
    const Position near{Start.x + 1, Start.y + 1, Start.z};
    PutCoins(near, 3);
    screen->map->GetTile(near)->GetTopThing()->detailFlags |= DetailFlag::Lootable;
    int before = screen->interfaceHintStore->GetLootCount();
    auto [x, y] = ScreenPoint(near);
    screen->OnEvent({EventLeftDown, x, y, 0});
    screen->OnEvent({EventLeftUp, x, y, 0});
    EXPECT_EQ(screen->interfaceHintStore->GetLootCount(), before + 1);
}
