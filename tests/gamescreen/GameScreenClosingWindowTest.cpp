// A window the player closes takes no later event of the same pump, though it leaves the tree
// only after it: the next click, drag or key of that pump reaches nothing of it, and, as the
// window is still drawn until then, a click where it lies reaches nothing under it either.
#include "DevServer.h"
#include "EnteredGameScreen.h"
#include "GameDialogsOf.h"
#include "SdlEvents.h"
#include "WaitUntil.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/items_economy/MoveItemsDialog.h"
#include "dialogs/items_economy/OutfitWindow.h"
#include "dialogs/library_social/Book.h"
#include "dialogs/library_social/IgnoreListDialog.h"
#include "gamescreen/ChatSystem.h"
#include "gamescreen/ClickHandler.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUITextbox.h"
#include "panels/BattleWindow.h"
#include "panels/Container.h"
#include "panels/Inventory.h"
#include "panels/PartyInvite.h"
#include "gamescreen/WindowLayout.h"
#include "protocol/ClientOpcode.h"
#include "protocol/ContainerContent.h"
#include "settings/KeybindAction.h"
#include "settings/KeybindTable.h"
#include "world/Creature.h"
#include "world/CreatureFlags.h"
#include "world/Map.h"
#include "world/Tile.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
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

    // The requests of that opcode the server logged.
    json Requests(int opcode) {
        return json::parse(server.Control("game/log", json{{"opcode", opcode}}.dump()))["requests"];
    }

    size_t Logged(int opcode) { return Requests(opcode).size(); }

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

    // The "Move Items" window of a stack, open and drawn, its amount box with the keyboard.
    void OpenMoveItems() {
        EXPECT_TRUE(DialogsOf(*screen).OpenMoveItems(Coins, 5));
        client.RunOneFrame();
    }

    // The "Move Items" window open; its "Cancel" pressed.
    std::vector<SDL_Event> CancelOfMoveItems() {
        OpenMoveItems();
        GUIControl* cancel = gui->FindIn(MoveItemsDialog::WindowId, MoveItemsDialog::CancelId);
        EXPECT_NE(cancel, nullptr);
        return cancel ? ClickOn(*cancel) : std::vector<SDL_Event>{};
    }

    // The container window of that index as the server opens it, shown, dragged by the player
    // over the game view so that its close button lies on the square.
    Container& OpenContainerOver(int index, Position square) {
        screen->OpenContainer(Bag(index));
        client.RunOneFrame();
        Container* bag = screen->GetContainer(index);
        EXPECT_NE(bag, nullptr);
        GUIControl* close = CloseButtonOf(*bag);
        auto [x, y] = ScreenPoint(square);
        bag->GetDialog()->MoveBy(x - (close->x + close->requestedWidth / 2),
                                 y - (close->y + close->requestedHeight / 2));
        client.RunOneFrame();
        return *bag;
    }

    // A rat in view, and the battle list moved so that the rat's row lies in the middle of the
    // window: the middle of that row.
    std::pair<int, int> RatRowInTheMiddle() {
        const Position ratAt{Start.x + 2, Start.y, Start.z};
        auto rat = std::make_unique<Creature>();
        rat->SetId(0x40000001);
        rat->SetName("Rat");
        rat->SetPosition(ratAt);
        rat->SetCreatureFlags(CreatureFlag::Monster);
        Creature& added = *rat;
        screen->map->AddCreature(std::move(rat));
        screen->map->GetTile(ratAt)->AddThing(&added);
        BattleWindow& battle = *screen->battleWindow;
        EXPECT_FALSE(battle.GetSortedCreatures().empty());
        KWindow& window = *client.App().GetWindow();
        // The rows begin 28 below the window's top.
        constexpr int FirstRowTop = 28;
        GUIDialog* list = battle.GetDialog();
        list->MoveBy(window.GetWidth() / 2 - (list->x + list->width / 2),
                     window.GetHeight() / 2 - (list->y + FirstRowTop + BattleWindow::RowHeight / 2));
        gui->root->BringToFront(list);
        client.RunOneFrame();
        const int x = list->x + list->width / 2;
        const int y = list->y + FirstRowTop + BattleWindow::RowHeight / 2;
        EXPECT_NE(battle.CreatureAt(x, y), nullptr);
        return {x, y};
    }

    // A Ctrl click at the point, with Ctrl let go after: the square there is looked at.
    static std::vector<SDL_Event> CtrlClickAt(int x, int y) {
        return {Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y),
                Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y), Key(SDL_KEYUP, SDLK_LCTRL)};
    }

    static ContainerContent Bag(int index) {
        ContainerContent content;
        content.index = index;
        content.title = "bag";
        content.slotCount = 4;
        return content;
    }

    static GUIControl* CloseButtonOf(const Container& bag) {
        for (GUIControl* child : bag.GetDialog()->children) {
            auto* button = dynamic_cast<GUIButton*>(child);
            if (button && button->normalSprite == SideWindow::CloseSprite)
                return button;
        }
        ADD_FAILURE() << "no close button";
        return bag.GetDialog();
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

// Squares above the window: it no longer holds the map where it does not lie.
TEST_F(GameScreenClosingWindowTest, MoveItemsCancelledHoldsNeitherTheMapNorTheKeysOfTheSamePump) {
    Position pile{Start.x + 1, Start.y - 4, Start.z};
    PutCoins(pile, 5);
    auto [pileX, pileY] = ScreenPoint(pile);
    auto [farX, farY] = ScreenPoint({Start.x + 3, Start.y - 5, Start.z});
    auto [nextX, nextY] = ScreenPoint({Start.x + 2, Start.y - 4, Start.z});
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
// with Ctrl held they look at nothing under the button. Until the frame that takes the window
// away it still covers the map, as it is still drawn there: a Ctrl click under it in the same
// pump (a double click on "Cancel") looks at nothing either; the Ctrl click beside it looks.
TEST_F(GameScreenClosingWindowTest, TheClickThatCancelsMoveItemsActsOnNothingUnderIt) {
    PutCoins({Start.x + 1, Start.y, Start.z}, 5);
    const Position far{Start.x + 3, Start.y - 5, Start.z};
    auto [farX, farY] = ScreenPoint(far);
    auto [underX, underY] = ScreenPoint({Start.x + 1, Start.y, Start.z});
    const int look = static_cast<int>(ClientOpcode::Look);
    size_t before = Logged(look);
    std::vector<SDL_Event> pump = Then({Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL)}, CancelOfMoveItems());
    pump = Then(pump, {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, underX, underY),
                       Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, underX, underY),
                       Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, farX, farY),
                       Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, farX, farY), Key(SDL_KEYUP, SDLK_LCTRL)});
    ASSERT_TRUE(SendsInOnePump(pump, look));
    const json looks = Requests(look);
    ASSERT_EQ(looks.size(), before + 1);
    EXPECT_EQ(looks.back()["fields"], (json{{"x", far.x}, {"y", far.y}, {"z", far.z}}));
}

// The player double clicks the close button of a container window lying over the game view: the
// window closes at the first click, yet is drawn until the next frame, so the second click is its
// own too and, with Ctrl held, looks at nothing under it; the Ctrl click beside it looks.
TEST_F(GameScreenClosingWindowTest, ADoubleClickOnAContainersCloseButtonActsOnNothingUnderIt) {
    const Position under{Start.x + 1, Start.y, Start.z};
    const Position far{Start.x + 3, Start.y - 5, Start.z};
    auto [farX, farY] = ScreenPoint(far);
    Container& bag = OpenContainerOver(2, under);
    const int windowId = bag.GetWindowId();
    const int look = static_cast<int>(ClientOpcode::Look);
    const int close = static_cast<int>(ClientOpcode::ContainerClose);
    size_t looksBefore = Logged(look);
    std::vector<SDL_Event> click = ClickOn(*CloseButtonOf(bag));
    std::vector<SDL_Event> pump = Then({Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL)}, click);
    pump = Then(pump, click);
    pump = Then(pump, {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, farX, farY),
                       Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, farX, farY), Key(SDL_KEYUP, SDLK_LCTRL)});
    ASSERT_TRUE(SendsInOnePump(pump, look));
    const json looks = Requests(look);
    ASSERT_EQ(looks.size(), looksBefore + 1);
    EXPECT_EQ(looks.back()["fields"], (json{{"x", far.x}, {"y", far.y}, {"z", far.z}}));
    EXPECT_EQ(Logged(close), 1u);
    EXPECT_EQ(screen->GetContainer(2), nullptr);
    EXPECT_EQ(gui->FindWindow(windowId), nullptr);
}

// A side window that its button hides rather than closes (the hunt analyzer's close, the party
// invitation's "Reject") is still drawn until the next frame: dragged over the game view and double
// clicked there with Ctrl held, the second click is its own and looks at nothing under it; the
// Ctrl click beside it looks.
TEST_F(GameScreenClosingWindowTest, ADoubleClickOnAButtonThatHidesASideWindowActsOnNothingUnderIt) {
    const Position under{Start.x + 1, Start.y, Start.z};
    const Position far{Start.x + 3, Start.y - 5, Start.z};
    auto [farX, farY] = ScreenPoint(far);
    const int look = static_cast<int>(ClientOpcode::Look);
    struct Case {
        const char* name;
        int windowId;
        std::function<GUIControl*(GUIControl& dialog)> button;
    };
    const Case cases[] = {
        {"the hunt analyzer's close", SideWindowId::HuntAnalyzer,
         [](GUIControl& dialog) {
             for (GUIControl* child : dialog.children)
                 if (auto* button = dynamic_cast<GUIButton*>(child);
                     button && button->normalSprite == SideWindow::CloseSprite)
                     return static_cast<GUIControl*>(button);
             return static_cast<GUIControl*>(nullptr);
         }},
        {"the party invitation's Reject", SideWindowId::PartyInvite,
         [this](GUIControl&) { return gui->FindIn(SideWindowId::PartyInvite, PartyInvite::RejectId); }},
    };
    screen->ToggleHuntAnalyzer();
    screen->ShowPartyInvite("Bob");
    client.RunOneFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GUIControl* dialog = gui->FindWindow(c.windowId);
        ASSERT_NE(dialog, nullptr);
        ASSERT_FALSE(dialog->HasFlag(GUIControlFlag::Hidden));
        GUIControl* button = c.button(*dialog);
        ASSERT_NE(button, nullptr);
        auto [x, y] = ScreenPoint(under);
        dialog->MoveBy(x - (button->x + button->requestedWidth / 2), y - (button->y + button->requestedHeight / 2));
        gui->root->BringToFront(dialog);
        client.RunOneFrame();
        size_t looksBefore = Logged(look);
        std::vector<SDL_Event> click = ClickOn(*button);
        std::vector<SDL_Event> pump = Then({Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL)}, click);
        pump = Then(pump, click);
        pump = Then(pump, {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, farX, farY),
                           Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, farX, farY), Key(SDL_KEYUP, SDLK_LCTRL)});
        ASSERT_TRUE(SendsInOnePump(pump, look));
        EXPECT_TRUE(dialog->HasFlag(GUIControlFlag::Hidden));
        const json looks = Requests(look);
        ASSERT_EQ(looks.size(), looksBefore + 1);
        EXPECT_EQ(looks.back()["fields"], (json{{"x", far.x}, {"y", far.y}, {"z", far.z}}));
    }
}

// The chat's ignore-list button opens its window over the game view; the window has no size until
// the next frame lays it out. A Ctrl click in the same pump where the window asked to be is its
// own and looks at nothing under it; the Ctrl click beside it looks.
TEST_F(GameScreenClosingWindowTest, AClickUnderAWindowOpenedInThePumpActsOnNothingUnderIt) {
    auto [farX, farY] = ScreenPoint({Start.x + 11, Start.y - 6, Start.z});
    const Position far = FloorUnder(farX, farY);
    const int look = static_cast<int>(ClientOpcode::Look);
    GUIControl* ignore = gui->FindScreenControl<GUIControl>(ChatSystem::IgnoreListButtonId);
    ASSERT_NE(ignore, nullptr);
    auto [startX, startY] = ScreenPoint(Start);
    size_t before = Logged(look);
    std::vector<SDL_Event> pump = Then({Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL)}, ClickOn(*ignore));
    pump = Then(pump, {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, startX, startY),
                       Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, startX, startY),
                       Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, farX, farY),
                       Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, farX, farY), Key(SDL_KEYUP, SDLK_LCTRL)});
    ASSERT_TRUE(SendsInOnePump(pump, look));
    GUIControl* window = gui->FindOpenWindow(IgnoreListDialog::WindowId);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->ContainsWithEdges(startX, startY));
    EXPECT_FALSE(window->ContainsWithEdges(farX, farY));
    const json looks = Requests(look);
    ASSERT_EQ(looks.size(), before + 1);
    EXPECT_EQ(looks.back()["fields"], (json{{"x", far.x}, {"y", far.y}, {"z", far.z}}));
}

// The battle list dragged to where the chat's ignore-list window opens: a click on its first row,
// in the pump whose earlier click opens that window, is the window's and attacks no one.
TEST_F(GameScreenClosingWindowTest, AClickOnTheBattleListUnderAWindowOpenedInThePumpAttacksNoOne) {
    auto [x, y] = RatRowInTheMiddle();
    auto [farX, farY] = ScreenPoint({Start.x + 11, Start.y - 6, Start.z});
    FloorUnder(farX, farY);
    const int attack = static_cast<int>(ClientOpcode::Attack);
    size_t attacksBefore = Logged(attack);
    GUIControl* ignore = gui->FindScreenControl<GUIControl>(ChatSystem::IgnoreListButtonId);
    ASSERT_NE(ignore, nullptr);
    std::vector<SDL_Event> pump = Then(ClickOn(*ignore), {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y),
                                                          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y)});
    ASSERT_TRUE(SendsInOnePump(Then(pump, CtrlClickAt(farX, farY)), static_cast<int>(ClientOpcode::Look)));
    GUIControl* opened = gui->FindOpenWindow(IgnoreListDialog::WindowId);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->ContainsWithEdges(x, y));
    EXPECT_EQ(Logged(attack), attacksBefore);
}

// A container window lying over the battle list's first row, dragged away by its title in the
// pump of the press there: the press was the window's and attacks no one under it.
TEST_F(GameScreenClosingWindowTest, AWindowDraggedOffTheBattleListInThePumpOfItsPressAttacksNoOne) {
    auto [x, y] = RatRowInTheMiddle();
    auto [farX, farY] = ScreenPoint({Start.x + 11, Start.y - 6, Start.z});
    FloorUnder(farX, farY);
    screen->OpenContainer(Bag(0));
    client.RunOneFrame();
    GUIDialog* bag = screen->GetContainer(0)->GetDialog();
    // Its title strip, left of its buttons, over the row.
    constexpr int TitleInset = 20;
    bag->MoveBy(x - (bag->x + TitleInset), y - (bag->y + TitleInset / 4));
    client.RunOneFrame();
    ASSERT_EQ(gui->WindowAt(static_cast<float>(x), static_cast<float>(y)), bag);
    const int attack = static_cast<int>(ClientOpcode::Attack);
    size_t attacksBefore = Logged(attack);
    const int bagY = bag->y;
    Push({Motion(x, y)});
    client.RunOneFrame();
    std::vector<SDL_Event> drag = {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y), Motion(x, y + 150),
                                   Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y + 150)};
    ASSERT_TRUE(SendsInOnePump(Then(drag, CtrlClickAt(farX, farY)), static_cast<int>(ClientOpcode::Look)));
    EXPECT_GT(bag->y, bagY) << "the window was dragged";
    EXPECT_EQ(Logged(attack), attacksBefore);
}

// A container window closed by its button comes back when the server opens the same index again,
// in the same frame or a later one, as a window that is open and closes on its button again: the
// one closed before is gone, so that its ids name the new one.
TEST_F(GameScreenClosingWindowTest, AContainerOpenedAgainRightAfterItClosedWorks) {
    const int close = static_cast<int>(ClientOpcode::ContainerClose);
    for (bool frameBetween : {false, true}) {
        SCOPED_TRACE(frameBetween ? "a frame between" : "in the same frame");
        Container& bag = OpenContainerOver(2, {Start.x + 1, Start.y, Start.z});
        const int windowId = bag.GetWindowId();
        std::vector<SDL_Event> click = ClickOn(*CloseButtonOf(bag));
        // The GUI's part of the pump: the frame comes after the opening, or before it.
        gui->OnMouseDown(click[0].button.x, click[0].button.y, 0);
        gui->OnMouseUp(click[1].button.x, click[1].button.y, 0);
        ASSERT_EQ(screen->GetContainer(2), nullptr);
        if (frameBetween)
            client.RunOneFrame();
        screen->OpenContainer(Bag(2));
        Container* again = screen->GetContainer(2);
        ASSERT_NE(again, nullptr);
        ASSERT_NE(again->ShownDialog(), nullptr);
        EXPECT_FALSE(again->GetDialog()->IsClosing());
        EXPECT_EQ(gui->FindWindow(windowId), again->GetDialog());
        EXPECT_EQ(gui->FindOpenWindow(windowId), again->GetDialog());
        client.RunOneFrame();
        EXPECT_TRUE(SendsInOnePump(ClickOn(*CloseButtonOf(*again)), close));
        EXPECT_EQ(screen->GetContainer(2), nullptr);
    }
}

// The book hides its "Close" and "Save" at once, while the pump goes on: a quick Ctrl click on
// either was the button's, though hidden when the game sees it, and looks at nothing under it.
// The Ctrl click after it, on the map, looks.
TEST_F(GameScreenClosingWindowTest, AQuickClickOnTheBooksButtonsActsOnNothingUnderThem) {
    const Position far{Start.x + 3, Start.y - 5, Start.z};
    auto [farX, farY] = ScreenPoint(far);
    const int look = static_cast<int>(ClientOpcode::Look);
    for (int id : {Book::CloseId, Book::SaveId}) {
        SCOPED_TRACE(id == Book::CloseId ? "Close" : "Save");
        BookRecord record;
        record.editable = true;
        record.text = "a|b";
        DialogsOf(*screen).OpenBook(record);
        client.RunOneFrame();
        GUIControl* button = gui->FindScreenControl<GUIControl>(id);
        ASSERT_NE(button, nullptr);
        FloorUnder(button->x + button->width / 2, button->y + button->height / 2);
        size_t before = Logged(look);
        std::vector<SDL_Event> pump = Then({Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL)}, ClickOn(*button));
        pump =
            Then(pump, {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, farX, farY),
                        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, farX, farY), Key(SDL_KEYUP, SDLK_LCTRL)});
        ASSERT_TRUE(SendsInOnePump(pump, look));
        EXPECT_FALSE(DialogsOf(*screen).book->IsOpen());
        const json looks = Requests(look);
        ASSERT_EQ(looks.size(), before + 1);
        EXPECT_EQ(looks.back()["fields"], (json{{"x", far.x}, {"y", far.y}, {"z", far.z}}));
    }
}

// A wheel step bound as a key acts only over the bare map. A box closed in the pump has left the
// tree when the game sees the step, but it still covered the map when the step came: a step over
// it walks nowhere, one beside it walks.
TEST_F(GameScreenClosingWindowTest, ABoundWheelStepOverABoxClosedInThePumpWalksNowhere) {
    MovementKeybinds[2]->combos[1] = KeyCombo{KeyScrollUp, {0, 0, 0}};
    auto [boxX, boxY] = ScreenPoint({Start.x + 2, Start.y + 2, Start.z});
    struct Case {
        const char* name;
        int x;
        bool walks;
    };
    const Case cases[] = {{"over the box", boxX + 40, false}, {"beside it", boxX + 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceOwnCreature();
        auto* box = new GUIDialog;
        box->SetRect(boxX - 60, boxY - 40, 120, 80);
        auto* close = new GUIButton;
        close->SetRect(boxX - 50, boxY + 10, 60, 20);
        close->onClick = [box](int, int) { box->Close(); };
        box->AddChild(close, true);
        gui->AddControl(box, true);
        client.RunOneFrame();
        Push(Then(ClickOn(*close), {Motion(c.x, boxY), Wheel(1)}));
        client.RunOneFrame();
        Position north{Start.x, Start.y - 1, Start.z};
        EXPECT_EQ(Own().GetPosition(), c.walks ? north : Start);
    }
}

// In fight mode a key decides on what had the keyboard when it came, though the game sees the
// pump's keys only after the GUI has handled them all: a "w" typed into "Move Items", or typed
// while the window was open, walks nowhere though the Enter after it closes the window and gives
// the chat line the keyboard; a "w" typed just before a click into a text box walks.
TEST_F(GameScreenClosingWindowTest, AKeyActsOnWhatHadTheKeyboardWhenItCame) {
    auto* dialog = new GUIDialog;
    dialog->SetRect(40, 40, 200, 80);
    auto* box = new GUITextbox;
    box->SetRect(60, 70, 150, 20);
    dialog->AddChild(box, true);
    gui->AddControl(dialog, true);
    const std::vector<SDL_Event> w{Key(SDL_KEYDOWN, SDLK_w), Text("w"), Key(SDL_KEYUP, SDLK_w)};
    const std::vector<SDL_Event> enter{Key(SDL_KEYDOWN, SDLK_RETURN), Key(SDL_KEYUP, SDLK_RETURN)};
    struct Case {
        const char* name;
        std::function<std::vector<SDL_Event>()> after;
        bool walks;
    };
    const Case cases[] = {
        {"into the amount, then Enter",
         [&] {
             OpenMoveItems();
             return enter;
         },
         false},
        {"after a click on the map gave the chat line the keyboard, then Enter",
         [&] {
             OpenMoveItems();
             auto [x, y] = ScreenPoint({Start.x - 5, Start.y - 5, Start.z});
             EXPECT_EQ(gui->OpenWindowAt(x, y), nullptr);
             Push({Motion(x, y), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y),
                   Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y)});
             client.RunOneFrame();
             EXPECT_EQ(gui->focus, screen->chatLine);
             return enter;
         },
         false},
        {"before a click into a text box", [&] { return ClickOn(*box); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceOwnCreature();
        screen->fightMode = true;
        screen->chatLineActive = false;
        Push(Then(w, c.after()));
        client.RunOneFrame();
        EXPECT_EQ(gui->FindOpenWindow(MoveItemsDialog::WindowId), nullptr);
        Position north{Start.x, Start.y - 1, Start.z};
        EXPECT_EQ(Own().GetPosition(), c.walks ? north : Start);
    }
    EXPECT_EQ(gui->focus, box);
}

} // namespace
