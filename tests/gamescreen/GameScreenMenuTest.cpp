// What the game field's menu and the smart cursor read of the started client's windows: the
// People window's lists and the party leave out the rows that would repeat them, and a loot
// counts for the loot hint. The People and party windows' own row menus open on the right press
// where no window lies over them, and the People window's "Add person" adds to the tab shown when
// Add is pressed. A right press on the enchanting window acts on nothing of the map under it.
#include "DevServer.h"
#include "EnteredGameScreen.h"
#include "SdlEvents.h"
#include "WaitUntil.h"
#include "dialogs/items_economy/ItemUpgradeWindow.h"
#include "engine/KWindow.h"
#include "gamescreen/ClickHandler.h"
#include "gamescreen/ClickRules.h"
#include "gamescreen/GameScreenDialogs.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIMenu.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/Friends.h"
#include "panels/Party.h"
#include "protocol/ClientOpcode.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "stores/InterfaceHintStore.h"
#include "world/CreatureFlags.h"

#include <SDL.h>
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
        // The menu opened before lies over the square: the player's click away closes it first.
        KGUI& gui = *client.App().GetWindow()->GetGUI();
        gui.OnMouseDown(-100, -100, 0);
        gui.OnMouseUp(-100, -100, 0);
        auto [x, y] = ScreenPoint(square);
        Pointer(EventRightDown, x, y);
        Pointer(EventRightUp, x, y);
        auto* menu =
            dynamic_cast<GUIMenu*>(client.App().GetWindow()->GetGUI()->FindControl(ClickHandler::MenuId));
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
    Pointer(EventLeftDown, x, y);
    Pointer(EventLeftUp, x, y);
    EXPECT_EQ(screen->interfaceHintStore->GetLootCount(), before + 1);
}

// The row menus open as the button goes down, like the game field's: a press let go outside the
// window still leaves the menu of the row pressed.
TEST_F(GameScreenMenuTest, ThePeopleAndPartyRowMenusOpenOnTheRightPress) {
    using namespace SdlEvents;
    screen->friends->AddOrUpdate({"Ann", true, Friends::Allies});
    screen->party->members.push_back({"Bo"});
    screen->party->SetShown(true);
    client.RunOneFrame();
    KGUI& gui = *client.App().GetWindow()->GetGUI();
    struct Case {
        const char* name;
        GUIDialog* dialog;
        int rowTop;
        int menuId;
        const char* firstRow;
    };
    const Case cases[] = {
        {"people", screen->friends->ShownDialog(), Friends::RowsTop, Friends::MenuId, "Message Ann"},
        // The party's rows start 30 pixels below the window's top.
        {"party", screen->party->ShownDialog(), 30, Party::MenuId, "Message Bo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.dialog, nullptr);
        int x = c.dialog->x + c.dialog->width / 2;
        int y = c.dialog->y + c.rowTop + 5;
        Push({Motion(x, y), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, x, y)});
        client.RunOneFrame();
        auto* menu = dynamic_cast<GUIMenu*>(gui.FindControl(c.menuId));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->items.front().label, c.firstRow);
        Push({Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, -20, -20)});
        client.RunOneFrame();
        EXPECT_EQ(gui.FindControl(c.menuId), menu);
        // A left click elsewhere closes it.
        Push({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1)});
        client.RunOneFrame();
        EXPECT_EQ(gui.FindControl(c.menuId), nullptr);
    }
}

// A window moved over the side column (the world map, say) keeps the right press over the rows it
// hides: no row menu offers to remove or kick someone the player cannot see.
TEST_F(GameScreenMenuTest, ARowMenuOpensOnlyWhereNoWindowLiesOverItsRows) {
    using namespace SdlEvents;
    screen->friends->AddOrUpdate({"Ann", true, Friends::Allies});
    screen->party->members.push_back({"Bo"});
    screen->party->SetShown(true);
    KGUI& gui = *client.App().GetWindow()->GetGUI();
    auto* cover = new GUIDialog;
    gui.AddControl(cover, true);
    client.RunOneFrame();
    struct Case {
        const char* name;
        GUIDialog* dialog;
        int rowTop;
        int menuId;
    };
    const Case cases[] = {
        {"people", screen->friends->ShownDialog(), Friends::RowsTop, Friends::MenuId},
        {"party", screen->party->ShownDialog(), 30, Party::MenuId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.dialog, nullptr);
        // The cover hides the window's left half; the first row runs under it and out of it.
        cover->SetRect(c.dialog->x - 50, c.dialog->y, 50 + c.dialog->width / 2, c.dialog->height);
        gui.root->BringToFront(cover);
        client.RunOneFrame();
        int y = c.dialog->y + c.rowTop + 5;
        int hiddenX = c.dialog->x + 20;
        Push({Motion(hiddenX, y), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, hiddenX, y),
              Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, hiddenX, y)});
        client.RunOneFrame();
        EXPECT_EQ(gui.FindControl(c.menuId), nullptr);
        int shownX = c.dialog->x + c.dialog->width - 20;
        Push({Motion(shownX, y), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, shownX, y),
              Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, shownX, y)});
        client.RunOneFrame();
        EXPECT_NE(gui.FindControl(c.menuId), nullptr);
        Push({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1)});
        client.RunOneFrame();
    }
}

// The enchanting window lies over the middle of the map: a right press on it greets no character,
// opens no trader's menu, attacks no monster and uses or loots no square under it, whatever the
// options and keys.
TEST_F(GameScreenMenuTest, ARightPressOnTheEnchantingWindowActsOnNothingUnderIt) {
    KGUI& gui = *client.App().GetWindow()->GetGUI();
    screen->dialogs->SetItemUpgradeData({});
    client.RunOneFrame();
    GUIControl* upgrade = gui.FindControl(ItemUpgradeWindow::WindowId);
    ASSERT_NE(upgrade, nullptr);
    auto addCreature = [&](uint32_t id, uint32_t flags, Position where) {
        AddPlayer(id, "Someone", where).SetCreatureFlags(flags);
    };
    struct Case {
        const char* name;
        Position square;
        uint32_t creatureFlags; // 0: no creature there
        int modifiers;
        bool smartCursor;
    };
    const int shift = ModShift | ModLeftShift;
    const Case cases[] = {
        {"a greeting character", {Start.x - 2, Start.y - 2, Start.z}, CreatureFlag::Npc, 0, false},
        {"a trader", {Start.x, Start.y - 2, Start.z}, CreatureFlag::Npc | ClickRules::CreatureTrades, 0, false},
        {"a monster", {Start.x + 2, Start.y - 2, Start.z}, CreatureFlag::Monster, 0, false},
        {"a bare square", {Start.x - 2, Start.y + 2, Start.z}, 0, 0, false},
        {"a bare square, Shift held", {Start.x, Start.y + 2, Start.z}, 0, shift, false},
        {"a bare square, smart cursor on", {Start.x + 2, Start.y + 2, Start.z}, 0, 0, true},
    };
    auto count = [&](ClientOpcode opcode) { return LoggedPayloads(server, static_cast<int>(opcode)).size(); };
    const ClientOpcode watched[] = {ClientOpcode::Talk, ClientOpcode::UseThing, ClientOpcode::TileAction};
    std::vector<size_t> before;
    for (ClientOpcode opcode : watched)
        before.push_back(count(opcode));
    ASSERT_EQ(count(ClientOpcode::Attack), 0u);
    uint32_t id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.creatureFlags != 0)
            addCreature(id++, c.creatureFlags, c.square);
        screen->options->WriteBool(Settings::SmartCursor, c.smartCursor);
        auto [x, y] = ScreenPoint(c.square);
        ASSERT_EQ(gui.WindowAt(static_cast<float>(x), static_cast<float>(y)), upgrade);
        Pointer(EventRightDown, x, y, c.modifiers);
        Pointer(EventRightUp, x, y, c.modifiers);
        EXPECT_EQ(gui.FindControl(ClickHandler::MenuId), nullptr);
    }
    // Escape's stop goes out after them all: once it has come, so has anything they sent.
    Tap(SDLK_ESCAPE);
    std::vector<std::string> attacks;
    ASSERT_TRUE(WaitUntil([&] {
        attacks = LoggedPayloads(server, static_cast<int>(ClientOpcode::Attack));
        return !attacks.empty() && attacks.back().substr(2, 8) == "00000000";
    }));
    EXPECT_EQ(attacks.size(), 1u) << "only the stop";
    for (size_t i = 0; i < std::size(watched); ++i)
        EXPECT_EQ(count(watched[i]), before[i]) << "opcode " << static_cast<int>(watched[i]);
}

// The player may switch tabs while "Add person" is open: Add adds to the tab shown at the press.
TEST_F(GameScreenMenuTest, AddPersonAddsToTheTabShownWhenAddIsPressed) {
    using namespace SdlEvents;
    client.RunOneFrame();
    KGUI& gui = *client.App().GetWindow()->GetGUI();
    GUIDialog* people = screen->friends->ShownDialog();
    ASSERT_NE(people, nullptr);
    ASSERT_EQ(screen->friends->GetTab(), Friends::Allies);
    // A right press below the rows, then "Add person" in its menu.
    int x = people->x + people->width / 2;
    int y = people->y + people->height - 15;
    Push({Motion(x, y), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, x, y),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, x, y)});
    client.RunOneFrame();
    auto* menu = dynamic_cast<GUIMenu*>(gui.FindControl(Friends::MenuId));
    ASSERT_NE(menu, nullptr);
    int row = 0;
    while (row < menu->GetItemCount() && menu->items[static_cast<size_t>(row)].id != Friends::MenuAdd)
        ++row;
    ASSERT_LT(row, menu->GetItemCount());
    int rowY = menu->y + 13 + 20 * row;
    Push({Motion(menu->x + 20, rowY), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, menu->x + 20, rowY),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, menu->x + 20, rowY)});
    client.RunOneFrame();
    ASSERT_NE(gui.FindWindow(Friends::AddDialogId), nullptr);

    GUIButton* foes = nullptr;
    for (GUIControl* child : people->children)
        if (auto* button = dynamic_cast<GUIButton*>(child); button && button->label == "Foes")
            foes = button;
    ASSERT_NE(foes, nullptr);
    client.Click(*foes);
    ASSERT_EQ(screen->friends->GetTab(), Friends::Foes);
    dynamic_cast<GUITextbox*>(gui.FindControl(Friends::AddNameId))->SetText("Cy");
    ASSERT_TRUE(client.Click(Friends::AddButtonId));
    std::vector<std::string> added;
    ASSERT_TRUE(WaitUntil([&] {
        added = LoggedPayloads(server, static_cast<int>(ClientOpcode::AddFriend));
        return !added.empty();
    }));
    // Opcode 23, the name as a string (u16 length, the bytes), the group byte.
    EXPECT_EQ(added, std::vector<std::string>{"170200437901"});
    EXPECT_EQ(gui.FindWindow(Friends::AddDialogId), nullptr);
}
