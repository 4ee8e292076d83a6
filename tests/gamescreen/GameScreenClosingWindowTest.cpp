// A window the player closes is gone for every later event of the same pump, though it leaves
// the tree only after it: the next click, drag or key of that pump acts as if it had never been.
#include "DevServer.h"
#include "EnteredGameScreen.h"
#include "GameDialogsOf.h"
#include "SdlEvents.h"
#include "WaitUntil.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/items_economy/MoveItemsDialog.h"
#include "dialogs/items_economy/OutfitWindow.h"
#include "dialogs/library_social/MinimapDialog.h"
#include "gamescreen/ClickHandler.h"
#include "panels/Actionbox.h"
#include "panels/BattleWindow.h"
#include "panels/Inventory.h"
#include "protocol/ClientOpcode.h"
#include "stores/HotkeyStore.h"
#include "world/Creature.h"
#include "world/CreatureFlags.h"
#include "world/Map.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace {

using namespace SdlEvents;
using nlohmann::json;

// North, as the server numbers a step.
constexpr int WalkNorth = static_cast<int>(ClientOpcode::WalkStepBase) + 3;

class GameScreenClosingWindowTest : public EnteredGameScreen {
protected:
    void SetUp() override {
        EnteredGameScreen::SetUp();
        EnterConnected(server);
        gui = client.App().GetWindow()->GetGUI();
    }

    size_t Logged(int opcode) {
        return json::parse(server.Control("game/log", json{{"opcode", opcode}}.dump()))["requests"].size();
    }

    // Runs the events as one pump and waits until the server got one more request of that opcode.
    bool SendsInOnePump(const std::vector<SDL_Event>& events, int opcode) {
        size_t before = Logged(opcode);
        Push(events);
        client.RunOneFrame();
        return WaitUntil([&] {
            client.App().PollConnection();
            return Logged(opcode) > before;
        });
    }

    // The pointer arrives at the middle of the control and a frame shows it there; the left
    // click that follows, as the system brings it.
    std::vector<SDL_Event> ClickOn(const GUIControl& control) {
        int x = control.x + control.requestedWidth / 2;
        int y = control.y + control.requestedHeight / 2;
        Push({Motion(x, y)});
        client.RunOneFrame();
        return {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y)};
    }

    // The "Move Items" window of a stack, open and drawn; its "Cancel" pressed.
    std::vector<SDL_Event> CancelOfMoveItems() {
        EXPECT_TRUE(DialogsOf(*screen).OpenMoveItems(Coins, 5));
        client.RunOneFrame();
        GUIControl* cancel = gui->FindIn(MoveItemsDialog::WindowId, MoveItemsDialog::CancelId);
        EXPECT_NE(cancel, nullptr);
        return cancel ? ClickOn(*cancel) : std::vector<SDL_Event>{};
    }

    // The world map open and drawn, its bottom left part over the point; its "Close".
    GUIControl* WorldMapOver(int x, int y) {
        screen->OpenWorldMap();
        client.RunOneFrame();
        GUIDialog* worldMap = gui->FindWindow(MinimapDialog::WindowId);
        GUIControl* close = gui->FindIn(MinimapDialog::WindowId, MinimapDialog::CloseId);
        if (!worldMap || !close)
            return nullptr;
        worldMap->MoveBy(x - 40 - worldMap->x, y + 60 - worldMap->height - worldMap->y);
        client.RunOneFrame();
        const GUIControl* under = gui->ControlAt(static_cast<float>(x), static_cast<float>(y));
        EXPECT_TRUE(under && under->LiesUnder(*worldMap)) << "the world map lies over the point";
        EXPECT_FALSE(close->Contains(x, y));
        return close;
    }

    static std::vector<SDL_Event> Then(std::vector<SDL_Event> first, const std::vector<SDL_Event>& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    }

    DevServer server;
    KGUI* gui = nullptr;
};

// The outfit window's removal is queued; the player's click on the outfit button comes before
// the frame that takes it away.
TEST_F(GameScreenClosingWindowTest, TheOutfitButtonAsksAgainRightAfterTheOutfitWindowClosed) {
    Receive(server, {"OutfitWindow"});
    client.RunOneFrame();
    GUIDialog* window = gui->FindWindow(OutfitWindow::WindowId);
    ASSERT_NE(window, nullptr);
    GUIControl* outfit = screen->inventory->GetDialog()->FindById(Inventory::OutfitButtonId);
    ASSERT_NE(outfit, nullptr);
    // Dragged by the player clear of the inventory.
    window->MoveBy(outfit->x + outfit->requestedWidth - window->x, 0);
    std::vector<SDL_Event> click = ClickOn(*outfit);
    DialogsOf(*screen).outfitWindow->Close();
    EXPECT_TRUE(SendsInOnePump(click, static_cast<int>(ClientOpcode::OutfitWindowRequest)));
}

TEST_F(GameScreenClosingWindowTest, MoveItemsCancelledHoldsNeitherTheMapNorTheKeysOfTheSamePump) {
    Position pile{Start.x + 1, Start.y, Start.z};
    PutCoins(pile, 5);
    auto [pileX, pileY] = ScreenPoint(pile);
    auto [farX, farY] = ScreenPoint({Start.x + 3, Start.y - 2, Start.z});
    auto [nextX, nextY] = ScreenPoint({Start.x + 2, Start.y, Start.z});
    const SDL_Event ctrlDown = Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL);
    const SDL_Event ctrlUp = Key(SDL_KEYUP, SDLK_LCTRL);
    struct Case {
        const char* name;
        std::vector<SDL_Event> after;
        int sent;
    };
    const Case cases[] = {
        {"a Ctrl click on the map looks",
         {ctrlDown, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, farX, farY),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, farX, farY), ctrlUp},
         static_cast<int>(ClientOpcode::Look)},
        {"a Ctrl drag on the map moves the stack",
         {ctrlDown, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, pileX, pileY), Motion(nextX, nextY),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, nextX, nextY), ctrlUp},
         static_cast<int>(ClientOpcode::MoveThing)},
        {"an arrow key walks", {Key(SDL_KEYDOWN, SDLK_UP), Key(SDL_KEYUP, SDLK_UP)}, WalkNorth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SendsInOnePump(Then(CancelOfMoveItems(), c.after), c.sent));
        EXPECT_EQ(gui->FindWindow(MoveItemsDialog::WindowId), nullptr);
    }
}

// The press and release of "Cancel" were the window's, though it is gone when the game sees them:
// with Ctrl held they look at nothing under the button; the Ctrl click after them looks.
TEST_F(GameScreenClosingWindowTest, TheClickThatCancelsMoveItemsActsOnNothingUnderIt) {
    PutCoins({Start.x + 1, Start.y, Start.z}, 5);
    const Position far{Start.x + 3, Start.y - 2, Start.z};
    auto [farX, farY] = ScreenPoint(far);
    const int look = static_cast<int>(ClientOpcode::Look);
    size_t before = Logged(look);
    std::vector<SDL_Event> pump = Then({Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL)}, CancelOfMoveItems());
    pump = Then(pump, {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, farX, farY),
                       Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, farX, farY), Key(SDL_KEYUP, SDLK_LCTRL)});
    ASSERT_TRUE(SendsInOnePump(pump, look));
    const json looks = json::parse(server.Control("game/log", json{{"opcode", look}}.dump()))["requests"];
    ASSERT_EQ(looks.size(), before + 1);
    EXPECT_EQ(looks.back()["fields"], (json{{"x", far.x}, {"y", far.y}, {"z", far.z}}));
}

// The world map lies over a slot of the action bar; its "Close" clicked, and a click or a right
// click on the slot in the same pump, before the frame that takes the map away: the closed map
// covers nothing, so the click casts the slot's spell and the right click opens its menu, as they
// do once the map is gone. While the map is open it keeps both.
TEST_F(GameScreenClosingWindowTest, AClickOnTheActionBarRightAfterTheWindowOverItClosedUsesTheSlot) {
    Actionbox& bar = *screen->actionbox;
    screen->hotkeyStore->SetSlot(bar.GetBar(), 0, 1431, 0, "", false);
    const int slotX = static_cast<int>(bar.slots[0].x) + 17;
    const int slotY = static_cast<int>(bar.slots[0].y) + 17;
    auto worldMapOverTheSlot = [&] { return WorldMapOver(slotX, slotY); };
    const std::vector<SDL_Event> rightClick{Motion(slotX, slotY),
                                            Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, slotX, slotY),
                                            Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, slotX, slotY)};
    {
        SCOPED_TRACE("a click after \"Close\"");
        GUIControl* close = worldMapOverTheSlot();
        ASSERT_NE(close, nullptr);
        EXPECT_TRUE(
            SendsInOnePump(Then(ClickOn(*close), {Motion(slotX, slotY),
                                                  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, slotX, slotY),
                                                  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, slotX, slotY)}),
                           static_cast<int>(ClientOpcode::CastSpell)));
        EXPECT_EQ(gui->FindWindow(MinimapDialog::WindowId), nullptr);
    }
    {
        SCOPED_TRACE("a right click after \"Close\"");
        GUIControl* close = worldMapOverTheSlot();
        ASSERT_NE(close, nullptr);
        Push(Then(ClickOn(*close), rightClick));
        client.RunOneFrame();
        EXPECT_EQ(gui->FindWindow(MinimapDialog::WindowId), nullptr);
        EXPECT_NE(gui->openMenu, nullptr) << "the slot's menu";
        EXPECT_TRUE(bar.menuOpen);
        // The click that closes the menu.
        Push({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1),
              Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1)});
        client.RunOneFrame();
        ASSERT_EQ(gui->openMenu, nullptr);
    }
    {
        SCOPED_TRACE("the world map open");
        ASSERT_NE(worldMapOverTheSlot(), nullptr);
        Push({Motion(slotX, slotY), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, slotX, slotY)});
        client.RunOneFrame();
        EXPECT_FALSE(bar.pressedOnBar) << "the press is the world map's";
        Push({Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, slotX, slotY)});
        client.RunOneFrame();
        Push(rightClick);
        client.RunOneFrame();
        EXPECT_EQ(gui->openMenu, nullptr);
        EXPECT_FALSE(bar.menuOpen);
    }
}

// The world map lies over a row of the battle list; its "Close" clicked, and a click or a right
// click on the row in the same pump, before the frame that takes the map away: the closed map
// covers nothing, so the click attacks the row's creature and the right click follows it, as they
// do once the map is gone. While the map is open it keeps both.
TEST_F(GameScreenClosingWindowTest, AClickOnTheBattleListRightAfterTheWindowOverItClosedReachesTheRow) {
    constexpr uint32_t RatId = 20;
    auto rat = std::make_unique<Creature>();
    rat->SetId(RatId);
    rat->SetName("Rat");
    rat->SetPosition({Start.x + 1, Start.y, Start.z});
    rat->SetCreatureFlags(CreatureFlag::Monster);
    Creature* shown = rat.get();
    screen->map->AddCreature(std::move(rat));
    screen->map->GetTile(shown->GetPosition())->AddThing(shown);
    client.RunOneFrame();
    const GUIDialog* battle = screen->battleWindow->ShownDialog();
    ASSERT_NE(battle, nullptr);
    const int rowX = battle->x + 40;
    const int rowY = battle->y + 28 + 10;
    ASSERT_EQ(screen->battleWindow->CreatureAt(rowX, rowY), shown);
    const int attack = static_cast<int>(ClientOpcode::Attack);
    auto click = [&](Uint8 button) {
        return std::vector<SDL_Event>{Motion(rowX, rowY), Button(SDL_MOUSEBUTTONDOWN, button, rowX, rowY),
                                      Button(SDL_MOUSEBUTTONUP, button, rowX, rowY)};
    };
    {
        SCOPED_TRACE("the world map open");
        ASSERT_NE(WorldMapOver(rowX, rowY), nullptr);
        const size_t attacks = Logged(attack);
        Push(Then(click(SDL_BUTTON_LEFT), click(SDL_BUTTON_RIGHT)));
        client.RunOneFrame();
        EXPECT_EQ(screen->clickHandler->GetFollowTarget(), 0);
        screen->ToggleWorldMap();
        client.RunOneFrame();
        ASSERT_EQ(gui->FindWindow(MinimapDialog::WindowId), nullptr);
        // Once the map is gone the click attacks; the server got that attack alone.
        ASSERT_TRUE(SendsInOnePump(click(SDL_BUTTON_LEFT), attack));
        EXPECT_EQ(Logged(attack), attacks + 1) << "the press is the world map's";
    }
    {
        SCOPED_TRACE("a click after \"Close\"");
        GUIControl* close = WorldMapOver(rowX, rowY);
        ASSERT_NE(close, nullptr);
        EXPECT_TRUE(SendsInOnePump(Then(ClickOn(*close), click(SDL_BUTTON_LEFT)), attack));
        EXPECT_EQ(gui->FindWindow(MinimapDialog::WindowId), nullptr);
    }
    {
        SCOPED_TRACE("a right click after \"Close\"");
        GUIControl* close = WorldMapOver(rowX, rowY);
        ASSERT_NE(close, nullptr);
        Push(Then(ClickOn(*close), click(SDL_BUTTON_RIGHT)));
        client.RunOneFrame();
        EXPECT_EQ(gui->FindWindow(MinimapDialog::WindowId), nullptr);
        EXPECT_EQ(screen->clickHandler->GetFollowTarget(), static_cast<int>(RatId));
    }
}

} // namespace
