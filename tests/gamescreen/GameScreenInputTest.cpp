// The game screen's input routing inside the started client: which keys walk, turn or run an
// action, and what clicks on the game view send.
#include "gamescreen/GameScreen.h"
#include "GameDialogsOf.h"

#include "DevServer.h"
#include "EnteredGameScreen.h"
#include "RecordingTheme.h"
#include "ScopedItemTypes.h"
#include "SdlEvents.h"
#include "StartedClient.h"
#include "WaitUntil.h"
#include "app/Main.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/items_economy/MoveItemsDialog.h"
#include "dialogs/library_social/Book.h"
#include "engine/Clock.h"
#include "engine/InputEvent.h"
#include "engine/KWindow.h"
#include "gamescreen/ChatChannel.h"
#include "gamescreen/ChatSystem.h"
#include "gamescreen/ClickHandler.h"
#include "gamescreen/InputRules.h"
#include "gamescreen/TipMessages.h"
#include "gamescreen/TutorialOverlay.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIMenu.h"
#include "gui/GUISelect.h"
#include "gui/GUITab.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "panels/Actionbox.h"
#include "panels/Actions.h"
#include "panels/Container.h"
#include "panels/ExperienceCalculator.h"
#include "panels/Inventory.h"
#include "platform/SystemClock.h"
#include "settings/KeybindAction.h"
#include "settings/KeybindTable.h"
#include "settings/Keybinds.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "stores/CameraStore.h"
#include "stores/InterfaceHintStore.h"
#include "world/Creature.h"
#include "world/Map.h"
#include "world/Tile.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace {

// Feeds keys, pointer events and wheel steps to an entered game screen and checks what follows:
// the own creature's square and facing, the walk target, the keyboard focus, the chat line and the
// requests a DevServer logged. Input goes in by two routes. Tap and Pointer take effect before
// they return, while events queued with Push wait for the next RunOneFrame, which handles them
// together as one pump. Tests that look at requests declare their own server and connect to it,
// then poll, since requests arrive later than the input that caused them.
class GameScreenInputTest : public EnteredGameScreen {
protected:
    // The requests of that opcode the server logged.
    static nlohmann::json Requests(const DevServer& server, int opcode) {
        const nlohmann::json filter{{"opcode", opcode}};
        // The list holds the whole log for that opcode since the server started logging, so
        // callers that send the same request several times note its size first and then read the
        // last entry.
        return nlohmann::json::parse(server.Control("game/log", filter.dump()))["requests"];
    }

    // A window over the middle of the map view with a text box near its top, added to the GUI.
    struct BoxOverTheMap {
        // The box is handed to the window as a child, and the window to the GUI, so tests use this
        // pointer without deleting it.
        GUITextbox* box;
        int middleX;
        int middleY;
    };
    // The window reaches 100 pixels to each side of the middle and 60 above and below it, and its
    // box ends 30 above the middle. So (middleX, middleY + 40) is on the window's bare face, and
    // (middleX + 200, middleY + 100) is off the window.
    BoxOverTheMap AddBoxOverTheMap() {
        const Map& map = *screen->map;
        const int middleX = map.viewX + map.tileWidth * Map::ViewColumns / 2;
        const int middleY = map.viewY + map.tileHeight * Map::ViewRows / 2;
        auto* window = new GUIDialog;
        window->SetRect(middleX - 100, middleY - 60, 200, 120);
        auto* box = new GUITextbox;
        box->SetRect(middleX - 90, middleY - 50, 180, 20);
        window->AddChild(box, true);
        screen->gui->AddControl(window, true);
        return {box, middleX, middleY};
    }

    // A tip on the player's square; its box's top-left corner on the screen.
    std::pair<int, int> ShowTipOnTheStart() {
        TipMessage tip;
        tip.title = "Tip";
        tip.x = Start.x;
        tip.y = Start.y;
        tip.floor = Start.z;
        // The start time comes from the same tick counter the tests later compare with the tip's
        // fade time.
        screen->tipMessages->Add(TipMessage(tip), static_cast<uint32_t>(KWindow::GetTicks()));
        int boxX = 0, boxY = 0;
        // The corner is asked of the tip code itself, with the placement the screen uses for map
        // texts. front() is the new tip only as long as no other tip was there before, so call
        // this once on a fresh screen.
        screen->tipMessages->GetScreenPosition(screen->tipMessages->GetTips().front(), screen->MapTextPlacement(),
                                               boxX, boxY);
        return {boxX, boxY};
    }
};

// Each mask joins the general modifier bit with that of the left key, so code that looks at either
// one sees the modifier held.
constexpr int CtrlBits = ModCtrl | ModLeftCtrl;
constexpr int ShiftBits = ModShift | ModLeftShift;

} // namespace

// Each row taps one key from Start in a given state. A key that walks leaves the creature one
// square north, and any other leaves it on Start. The letter 'w' shows how the state decides: it
// walks in fight mode with the chat line closed, and does not when either of the two is changed.
TEST_F(GameScreenInputTest, WhichKeysWalk) {
    Enter();
    KGUI& gui = *client.App().GetWindow()->GetGUI();
    struct Case {
        const char* name;
        int key;
        bool fightMode;
        bool chatLineActive;
        bool otherTextbox;
        bool moveItems;
        bool walks;
    };
    const Case cases[] = {
        {"an arrow", SDLK_UP, false, false, false, false, true},
        {"a letter while chatting", 'w', false, false, false, false, false},
        {"a letter in fight mode", 'w', true, false, false, false, true},
        {"a letter once Return opened the line in fight mode", 'w', true, true, false, false, false},
        {"an arrow while another text box has the focus", SDLK_UP, false, false, true, false, false},
        {"an arrow while Move Items is open", SDLK_UP, false, false, false, true, false},
        {"the keypad", SDLK_KP_8, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        // Puts the creature back on Start; otherwise the step of an earlier row would still count
        // in this one.
        PlaceOwnCreature();
        screen->fightMode = c.fightMode;
        screen->chatLineActive = c.chatLineActive;
        auto* textbox = new GUITextbox;
        gui.AddControl(textbox, false);
        // The box is added in every row, but only a row with otherTextbox gives it the keyboard,
        // so its mere presence is shown not to stop the walking.
        gui.focus = c.otherTextbox ? textbox : nullptr;
        if (c.moveItems) {
            ASSERT_TRUE(DialogsOf(*screen).OpenMoveItems(Coins, 5));
            // The window itself holds the keys, whatever has the keyboard.
            gui.focus = nullptr;
        }
        Tap(c.key);
        // y grows to the south, so a step north is y - 1.
        Position north{Start.x, Start.y - 1, Start.z};
        EXPECT_EQ(Own().GetPosition(), c.walks ? north : Start) << c.name;
        // The focus is cleared before the box is removed, so that the GUI is not left pointing at
        // a control that is gone.
        gui.focus = nullptr;
        gui.RemoveControl(textbox, true);
        if (c.moveItems)
            DialogsOf(*screen).moveItemsDialog->Close();
    }
}

// Two directions are held at once, with the option on and then off. On, they join into one
// diagonal step to (x - 1, y + 1); off, the creature steps south alone and the held west is passed
// over.
TEST_F(GameScreenInputTest, HeldDirectionsWalkDiagonallyOnlyWhenAllowed) {
    Enter();
    Options& options = *client.App().GetOptions();
    for (bool diagonal : {true, false}) {
        options.WriteBool(Settings::DiagonalWalking, diagonal);
        PlaceOwnCreature();
        // Entry 0 is south and entry 1 is west, the same order as the first two entries of
        // MovementKeybinds released below.
        screen->heldDirections = {true, true, false, false, false, false, false, false};
        screen->WalkHeldDirections();
        EXPECT_EQ(Own().GetDirection(), diagonal ? DirectionSouthWest : DirectionSouth);
        Position southWest{Start.x - 1, Start.y + 1, Start.z};
        Position south{Start.x, Start.y + 1, Start.z};
        EXPECT_EQ(Own().GetPosition(), diagonal ? southWest : south);
    }
    // A released key is no longer held.
    screen->ReleaseMovementKey(MovementKeybinds[0]);
    screen->ReleaseMovementKey(MovementKeybinds[1]);
    PlaceOwnCreature();
    // Both flags were still set from the loop's last round, so without the two releases this call
    // would take a step south.
    screen->WalkHeldDirections();
    EXPECT_EQ(Own().GetPosition(), Start);
}

// A slot shows pressed (white edges) while the left button is held over it, wherever the press
// began: one on a window, which the map takes no part in, dragged over the first slot.
TEST_F(GameScreenInputTest, ASlotShowsPressedWhileTheLeftButtonIsHeldOverIt) {
    Enter();
    KGUI& gui = *client.App().GetWindow()->GetGUI();
    // This window is where the press begins. It covers (600, 400) to (700, 500), so the press at
    // (620, 430) lands on it and not on the map.
    auto* window = new GUIDialog;
    window->SetRect(600, 400, 100, 100);
    gui.AddControl(window, true);
    const ActionSlot& slot = screen->actionbox->slots[0];
    char pressedFrame[64];
    // The start of the recorded text for this slot's frame, with white for both edge colours. The
    // text is cut off after the colours because whatever follows them does not matter here.
    std::snprintf(pressedFrame, sizeof pressedFrame, "Frame(%d, %d, 34, 34, 0xffffffff, 0xffffffff,",
                  static_cast<int>(slot.x), static_cast<int>(slot.y));
    RecordingTheme recording;
    // The recording theme lives on this test's stack, so the GUI may use it only until the old
    // theme is put back at the end.
    GUITheme* theme = std::exchange(gui.theme, &recording);
    // Clears the record before drawing, so the answer is about this one draw and not about an
    // earlier state. The rfind with position 0 matches only calls that begin with the expected
    // text.
    auto drawnPressed = [&] {
        recording.calls.clear();
        screen->actionbox->Draw();
        return std::any_of(recording.calls.begin(), recording.calls.end(),
                           [&](const std::string& call) { return call.rfind(pressedFrame, 0) == 0; });
    };
    // 17 is half of the 34 pixel slot, so the pointer is at its centre.
    const int slotX = static_cast<int>(slot.x) + 17;
    const int slotY = static_cast<int>(slot.y) + 17;
    screen->OnEvent({EventMouseMove, slotX, slotY, 0});
    EXPECT_FALSE(drawnPressed()) << "no button held";
    Pointer(EventLeftDown, 620, 430);
    screen->OnEvent({EventMouseMove, slotX, slotY, 0});
    EXPECT_TRUE(drawnPressed());
    Pointer(EventLeftUp, slotX, slotY);
    // The pointer is still over the slot, so what ends the pressed look is the release and not the
    // pointer leaving.
    screen->OnEvent({EventMouseMove, slotX, slotY, 0});
    EXPECT_FALSE(drawnPressed()) << "released";
    // Restored before the recording theme goes out of scope, since the GUI outlives this test
    // body.
    gui.theme = theme;
    gui.RemoveControl(window, true);
}

// Each row must change the facing to west and leave the square as it was. Checking both tells a
// turn apart from a step, which would also face west but end on x - 1.
TEST_F(GameScreenInputTest, ShiftAndCtrlTurnWithoutStepping) {
    Enter();
    struct Case {
        const char* name;
        int key;
        int modifiers;
        bool fightMode;
    };
    // Shift with an arrow key is the chat's history key unless the keys walk in fight mode.
    const Case cases[] = {
        {"Shift with the keypad", SDLK_KP_4, ShiftBits, false},
        {"Shift with an arrow in fight mode", SDLK_LEFT, ShiftBits, true},
        {"Ctrl with an arrow", SDLK_LEFT, CtrlBits, false},
    };
    for (const Case& c : cases) {
        PlaceOwnCreature();
        screen->fightMode = c.fightMode;
        Tap(c.key, c.modifiers);
        EXPECT_EQ(Own().GetDirection(), DirectionWest) << c.name;
        EXPECT_EQ(Own().GetPosition(), Start) << c.name;
    }
}

// Follows the two flags through a session. In fight mode, Return opens the chat line, and a second
// Return on the empty line closes it again.
TEST_F(GameScreenInputTest, FightModeAndTheReturnKey) {
    Enter();
    Tap('f', CtrlBits);
    EXPECT_TRUE(screen->fightMode);
    Tap(SDLK_RETURN);
    EXPECT_TRUE(screen->chatLineActive);
    Tap(SDLK_RETURN);
    EXPECT_FALSE(screen->chatLineActive);
    // Opened once more so that leaving fight mode has an open line to close; the last check would
    // otherwise hold without it.
    Tap(SDLK_RETURN);
    EXPECT_TRUE(screen->chatLineActive);
    Tap('f', CtrlBits);
    EXPECT_FALSE(screen->fightMode);
    EXPECT_FALSE(screen->chatLineActive);
}

// While the camera records, the experience panel is not drawn, and its place takes no press.
TEST_F(GameScreenInputTest, TheExperiencePanelTakesPressesOnlyWhileItShows) {
    Enter();
    screen->options->SetExperienceCalculator(true);
    ExperienceCalculator& calculator = *screen->experienceCalculator;
    // A point 20 pixels right of and 15 below the map view's top left corner, which lies on the
    // panel's header once the panel has been drawn there.
    const int headerX = screen->GetMapViewX() + 20;
    const int headerY = screen->map->viewY + 15;
    // Shown first, so that it has its place when the recording starts.
    for (bool recording : {false, true}) {
        SCOPED_TRACE(recording ? "recording" : "shown");
        screen->cameraStore->recording = recording;
        // Presses are tested against the place the panel got from drawing, so a draw has to come
        // before them.
        screen->Draw();
        // The first round ends with the panel open, so the second needs this reset.
        calculator.experienceOpen = false;
        Pointer(EventLeftDown, headerX, headerY);
        Pointer(EventLeftUp, headerX, headerY);
        Pointer(EventRightDown, headerX, headerY);
        Pointer(EventRightUp, headerX, headerY);
        // In the first round the left press opens the panel and the right press closes it. In the
        // second neither reaches it. So it is closed here both times, and the left press below
        // tells the rounds apart.
        EXPECT_EQ(calculator.experienceOpen, false) << "a left press opens it, a right press closes it again";
        Pointer(EventLeftDown, headerX, headerY);
        Pointer(EventLeftUp, headerX, headerY);
        EXPECT_EQ(calculator.experienceOpen, !recording);
    }
}

// A plain click three squares to the east sets the walk target, and Escape must clear it both in
// the click handler and on the map, where the destination is held separately.
TEST_F(GameScreenInputTest, AClickWalksThereAndEscapeStops) {
    DevServer server;
    ASSERT_TRUE(client.ConnectTo(server));
    Enter();
    auto [x, y] = ScreenPoint({Start.x + 3, Start.y, Start.z});
    screen->OnEvent({EventMouseMove, x, y, 0});
    Pointer(EventLeftDown, x, y);
    Pointer(EventLeftUp, x, y);
    EXPECT_EQ(screen->clickHandler->GetWalkTarget(), (Position{Start.x + 3, Start.y, Start.z}));
    EXPECT_TRUE(client.PollUntilRequested(server, ClientOpcode::Attack));
    Tap(SDLK_ESCAPE);
    // Position (0, 0, 0) stands for "no target" here and in the pressed position checked by other
    // tests.
    EXPECT_EQ(screen->clickHandler->GetWalkTarget(), (Position{0, 0, 0}));
    EXPECT_EQ(screen->map->walkDestination, (Position{0, 0, 0}));
}

TEST_F(GameScreenInputTest, APlainDragOfAStackAsksHowManyAndMovesThat) {
    DevServer server;
    ASSERT_TRUE(client.ConnectTo(server));
    Enter();
    Position from{Start.x + 1, Start.y, Start.z};
    Position to{Start.x + 2, Start.y, Start.z};
    auto coins = std::make_unique<Thing>();
    coins->SetId(Coins);
    coins->SetCount(5);
    // The tile takes over the coins; the local pointer is empty afterwards.
    screen->map->GetTile(from)->AddThing(std::move(coins));
    auto [fromX, fromY] = ScreenPoint(from);
    auto [toX, toY] = ScreenPoint(to);
    // No modifier is held. That is what brings up the question, since a drag with Ctrl moves the
    // whole stack and one with Shift a single piece, both without asking.
    Pointer(EventLeftDown, fromX, fromY);
    screen->OnEvent({EventMouseMove, toX, toY, 0});
    Pointer(EventLeftUp, toX, toY);
    KGUI& gui = *client.App().GetWindow()->GetGUI();
    MoveItemsDialog& dialog = *DialogsOf(*screen).moveItemsDialog;
    EXPECT_EQ(dialog.GetAmount(), 5) << "all pieces at first";
    // Keys run no bindings while the window asks.
    Tap(SDLK_UP);
    EXPECT_EQ(Own().GetPosition(), Start);

    // A typed 3 is three pieces, not a 3 after the stack's 5. The clock holds still from the key
    // to the frame, which reads the digits before the typing pause has run out however loaded
    // the machine.
    {
        SteadyClockHold typing;
        Tap(SDLK_3);
        // The tap gives the screen the key, and this call gives the GUI the typed character, which
        // comes without a key code. Both are needed to stand for one real key stroke.
        gui.OnKeyDown(0, '3', false, false);
        client.RunOneFrame();
    }
    EXPECT_EQ(dialog.GetAmount(), 3);
    ASSERT_TRUE(client.Click(MoveItemsDialog::MoveId));
    ASSERT_TRUE(client.PollUntilRequested(server, ClientOpcode::MoveThing));
    // The number in the filter selects the move requests. Just one has been sent in this test, so
    // the first entry is the one to read.
    nlohmann::json move =
        nlohmann::json::parse(server.Control("game/log", R"({"opcode": 14})"))["requests"][0]["fields"];
    EXPECT_EQ(move["from_x"], from.x);
    EXPECT_EQ(move["to_x"], to.x);
    EXPECT_EQ(move["count"], 3);
    // The press that began the drag must be forgotten once the move is sent, or a later release
    // could be taken for the end of the same drag.
    EXPECT_EQ(screen->clickHandler->GetPressedPosition(), (Position{0, 0, 0}));
    // The window is looked for after one more frame, since the click on Move need not take it out
    // of the GUI at once.
    client.RunOneFrame();
    EXPECT_EQ(gui.FindControl(MoveItemsDialog::WindowId), nullptr);
}

// Drags a stack from the map into the second slot with Ctrl, which moves all five coins, and then
// one coin from the first slot back to the map with Shift. Neither drag opens the Move Items
// window.
TEST_F(GameScreenInputTest, ThingsAreDraggedIntoAnOpenContainerAndOut) {
    DevServer server;
    EnterConnected(server);
    Container* container = &OpenCoinContainer(2, 8);
    KGUI& gui = *client.App().GetWindow()->GetGUI();
    GUIControl* window = gui.FindControl(container->GetWindowId());
    ASSERT_NE(window, nullptr);
    // The second slot of the first row, and the first: the window centres its cells in its width,
    // so the second one is found where the hit test first names it.
    int slotY = window->y + 24 + 10;
    int slotX = window->x;
    // Stops at the window's right edge if slot 1 is not found, so a wrong layout fails the check
    // below instead of looping on.
    while (slotX < window->x + window->width && container->HitTest(slotX, slotY) != 1)
        ++slotX;
    // From the slot's left edge to 10 pixels inside it, which also keeps the point one slot
    // further left inside slot 0.
    slotX += 10;
    EXPECT_EQ(container->HitTest(slotX, slotY), 1);

    Position pile{Start.x + 1, Start.y, Start.z};
    auto coins = std::make_unique<Thing>();
    coins->SetId(Coins);
    coins->SetCount(5);
    screen->map->GetTile(pile)->AddThing(std::move(coins));
    auto [pileX, pileY] = ScreenPoint(pile);
    Pointer(EventLeftDown, pileX, pileY, CtrlBits);
    Pointer(EventLeftUp, slotX, slotY, CtrlBits);
    // The first move must be in the log before the second drag starts, because the checks below
    // rely on their order.
    ASSERT_TRUE(client.PollUntilRequested(server, ClientOpcode::MoveThing));
    Pointer(EventLeftDown, slotX - Container::SlotSize, slotY, ShiftBits);
    Pointer(EventLeftUp, pileX, pileY, ShiftBits);
    client.RunOneFrame();
    nlohmann::json moves;
    // Frames keep running inside the wait so that the client can go on sending while the log is
    // read.
    ASSERT_TRUE(WaitUntil([&] {
        client.RunOneFrame();
        moves = nlohmann::json::parse(server.Control("game/log", R"({"opcode": 14})"))["requests"];
        return moves.size() == 2;
    }));
    // A container place is sent as x 0xFFFE, with the container's number as y and the slot counted
    // from 1 as z. The slot with hit test index 1 in container 2 becomes (0xFFFE, 2, 2), and index
    // 0 in the second move becomes (0xFFFE, 2, 1).
    EXPECT_EQ(moves[0]["fields"], (nlohmann::json{{"from_x", pile.x}, {"from_y", pile.y}, {"from_z", pile.z},
                                                  {"to_x", 0xFFFE}, {"to_y", 2}, {"to_z", 2}, {"count", 5}}));
    EXPECT_EQ(moves[1]["fields"], (nlohmann::json{{"from_x", 0xFFFE}, {"from_y", 2}, {"from_z", 1},
                                                  {"to_x", pile.x}, {"to_y", pile.y}, {"to_z", pile.z}, {"count", 1}}));
}

// A quick Ctrl+click reaches the client as the key's press, the click and the key's release in
// one event pump, as xdotool sends them. Each pointer event is handled with the keys held when it
// happened, not with how the pump ended.
TEST_F(GameScreenInputTest, ClicksSeeTheModifiersHeldWhenTheyHappenedThoughLetGoInTheSamePump) {
    using namespace SdlEvents;
    using nlohmann::json;
    DevServer server;
    EnterConnected(server);
    Container& container = OpenCoinContainer(2, 8);
    GUIControl* window = client.App().GetWindow()->GetGUI()->FindControl(container.GetWindowId());
    ASSERT_NE(window, nullptr);
    // The centre of the first slot: cells begin 8 pixels in and 24 down. The assertion on the hit
    // test guards this arithmetic, since the expected slot numbers in the table depend on it.
    int slotX = window->x + 8 + Container::SlotSize / 2;
    int slotY = window->y + 24 + Container::SlotSize / 2;
    ASSERT_EQ(container.HitTest(slotX, slotY), 0);
    Position pile{Start.x + 1, Start.y, Start.z};
    PutCoins(pile, 5);
    auto [pileX, pileY] = ScreenPoint(pile);
    Position far{Start.x + 3, Start.y - 2, Start.z};
    auto [farX, farY] = ScreenPoint(far);

    auto press = [](int x, int y) { return Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y); };
    auto release = [](int x, int y) { return Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y); };
    // The key-down event carries the modifier and the key-up event carries none, so each event
    // states what is held once it has happened.
    const SDL_Event ctrlDown = Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL);
    const SDL_Event ctrlUp = Key(SDL_KEYUP, SDLK_LCTRL);
    // The right key is used on purpose: the other tests hold Shift by the left key's bit, and this
    // shows that either side counts.
    const SDL_Event shiftDown = Key(SDL_KEYDOWN, SDLK_RSHIFT, KMOD_RSHIFT);
    const SDL_Event shiftUp = Key(SDL_KEYUP, SDLK_RSHIFT);
    const json lookFar{{"x", far.x}, {"y", far.y}, {"z", far.z}};
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        // The opcode whose log must grow. It is compared by count, so the same opcode can serve
        // several rows.
        ClientOpcode sent;
        json fields;
        Position walkTarget;
    };
    // Ctrl held at the release is enough for a look, even when the press came before it. In the
    // last row Ctrl is already up when the click begins, so the click walks, and this is the one
    // row that leaves a walk target.
    const Case cases[] = {
        {"Ctrl around the click looks",
         {ctrlDown, press(farX, farY), release(farX, farY), ctrlUp},
         ClientOpcode::Look,
         lookFar,
         {0, 0, 0}},
        {"Ctrl that goes down between press and release looks too",
         {press(farX, farY), ctrlDown, release(farX, farY), ctrlUp},
         ClientOpcode::Look,
         lookFar,
         {0, 0, 0}},
        {"Ctrl around a drag moves the whole stack",
         {ctrlDown, press(pileX, pileY), Motion(slotX + Container::SlotSize, slotY),
          release(slotX + Container::SlotSize, slotY), ctrlUp},
         ClientOpcode::MoveThing,
         {{"from_x", pile.x}, {"from_y", pile.y}, {"from_z", pile.z}, {"to_x", 0xFFFE}, {"to_y", 2}, {"to_z", 2},
          {"count", 5}},
         {0, 0, 0}},
        {"right Shift around a drag moves one piece",
         {shiftDown, press(slotX, slotY), Motion(pileX, pileY), release(pileX, pileY), shiftUp},
         ClientOpcode::MoveThing,
         {{"from_x", 0xFFFE}, {"from_y", 2}, {"from_z", 1}, {"to_x", pile.x}, {"to_y", pile.y}, {"to_z", pile.z},
          {"count", 1}},
         {0, 0, 0}},
        {"Ctrl let go before the click walks",
         {ctrlDown, ctrlUp, press(farX, farY), release(farX, farY)},
         ClientOpcode::WalkPath,
         nullptr,
         far},
    };
    auto logged = [&](ClientOpcode opcode) { return Requests(server, static_cast<int>(opcode)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log keeps the requests of earlier rows. The second look row would pass on the first
        // row's request if only the presence of one were checked.
        size_t before = logged(c.sent).size();
        Push(c.events);
        // One frame takes in all the row's events, which is what puts the key's release in the
        // same pump as the click.
        client.RunOneFrame();
        EXPECT_EQ(screen->clickHandler->GetWalkTarget(), c.walkTarget);
        json requests;
        // Only the connection is polled while waiting, not whole frames, so nothing but the pushed
        // input can cause the request.
        ASSERT_TRUE(WaitUntil([&] {
            client.App().PollConnection();
            requests = logged(c.sent);
            return requests.size() > before;
        }));
        // The walking row gives null fields: its path is not compared, just its being sent and the
        // target checked above.
        if (!c.fields.is_null()) {
            EXPECT_EQ(requests.back()["fields"], c.fields);
        }
    }
}

// Wheel steps bound as keys act only over the bare map, not over a window.
TEST_F(GameScreenInputTest, BoundWheelStepsActOnlyOverTheMap) {
    using namespace SdlEvents;
    DevServer server;
    EnterConnected(server);
    // Entry 2 is the walk to the north, so a wheel step that acts shows as y - 1.
    KeybindAction& up = *MovementKeybinds[2];
    // Fills the second key place of the action and leaves its first one as it was.
    up.combos[1] = KeyCombo{KeyScrollUp, {0, 0, 0}};
    auto [mapX, mapY] = ScreenPoint({Start.x + 2, Start.y + 1, Start.z});
    GUITextbox& line = *screen->chatLine;
    int lineX = line.x + line.width / 2;
    int lineY = line.y + line.height / 2;
    struct Case {
        const char* name;
        int x;
        int y;
        SDL_Event input;
        bool walks;
    };
    const Case cases[] = {
        {"the wheel over the chat line", lineX, lineY, Wheel(1), false},
        {"the wheel over the map", mapX, mapY, Wheel(1), true},
    };
    for (const Case& c : cases) {
        PlaceOwnCreature();
        // The wheel event is given no position, so the motion before it is what puts the pointer
        // over the chat line or the map.
        Push({Motion(c.x, c.y), c.input});
        client.RunOneFrame();
        Position north{Start.x, Start.y - 1, Start.z};
        EXPECT_EQ(Own().GetPosition(), c.walks ? north : Start) << c.name;
    }
}

// A click that closes the map's menu, or picks one of its rows, is the menu's: the game screen
// does not walk for it, although the pump hands the GUI the press and the release, which close
// the menu, before the game screen sees either, and although a second click of the same pump
// found no menu open.
TEST_F(GameScreenInputTest, AClickOnOrOffTheMenuDoesNotWalkWhateverElseThePumpBrings) {
    using namespace SdlEvents;
    DevServer server;
    EnterConnected(server);
    KGUI& gui = *client.App().GetWindow()->GetGUI();
    auto [menuX, menuY] = ScreenPoint({Start.x + 1, Start.y, Start.z});
    auto [offX, offY] = ScreenPoint({Start.x + 3, Start.y, Start.z});
    GUITextbox& line = *screen->chatLine;
    const int lineX = line.x + line.width / 2;
    const int lineY = line.y + line.height / 2;
    // Motion, press and release at one point, as a real click arrives, so the GUI knows what lies
    // under the pointer before the press.
    auto click = [](int x, int y) {
        return std::vector<SDL_Event>{Motion(x, y), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y),
                                      Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y)};
    };
    struct Case {
        const char* name;
        bool onRow;
        bool thenTheChatLine;
    };
    const Case cases[] = {
        {"a click off the menu", false, false},
        {"a click off the menu, then one on the chat line", false, true},
        {"a click on its first row, then one on the chat line", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row may have left, so a walk target found at the end of this
        // row was set by this row.
        screen->clickHandler->Stop(true);
        // Ctrl with the right button opens the map's menu. It is done with Pointer, ahead of the
        // pump under test, so the menu is already open when the pushed events arrive.
        Pointer(EventRightDown, menuX, menuY, CtrlBits);
        Pointer(EventRightUp, menuX, menuY, CtrlBits);
        GUIControl* menu = gui.FindControl(ClickHandler::MenuId);
        ASSERT_NE(menu, nullptr);
        // 13 pixels below the menu's top and half its width across is a point on its first row.
        // The other choice is a map square two squares east of the one the menu was opened on.
        std::vector<SDL_Event> events =
            c.onRow ? click(menu->x + ClickHandler::MenuWidth / 2, menu->y + 13) : click(offX, offY);
        // Adds a second click to the same pump. By then the menu is closed, so this checks that
        // the first click is still known as the menu's.
        if (c.thenTheChatLine)
            for (const SDL_Event& event : click(lineX, lineY))
                events.push_back(event);
        Push(events);
        client.RunOneFrame();
        EXPECT_EQ(gui.openMenu, nullptr);
        EXPECT_EQ(screen->clickHandler->GetWalkTarget(), (Position{0, 0, 0}));
    }

    // The next click walks.
    Push(click(offX, offY));
    client.RunOneFrame();
    EXPECT_EQ(screen->clickHandler->GetWalkTarget(), (Position{Start.x + 3, Start.y, Start.z}));
}

// A menu that a later click of the pump opens (the "Library" button's) leaves an earlier press of
// that pump alone: the Ctrl click on the map before it looks, and a drag of the chat's top edge
// before it resizes the chat.
TEST_F(GameScreenInputTest, AMenuOpenedLaterInThePumpLeavesAnEarlierClickOnTheMapBe) {
    using namespace SdlEvents;
    using nlohmann::json;
    DevServer server;
    EnterConnected(server);
    KGUI& gui = *client.App().GetWindow()->GetGUI();
    client.RunOneFrame();
    GUIControl* library = gui.root->FindById(Actions::LibraryId);
    ASSERT_NE(library, nullptr);
    const int libraryX = library->x + library->width / 2;
    const int libraryY = library->y + library->height / 2;
    const Position far{Start.x + 3, Start.y - 2, Start.z};
    auto [farX, farY] = ScreenPoint(far);
    Push({Motion(libraryX, libraryY)});
    client.RunOneFrame();
    const int look = static_cast<int>(ClientOpcode::Look);
    auto looks = [&] { return Requests(server, look); };
    // Counted before the pump, so the wait below ends on a new look and not on an older one.
    const size_t before = looks().size();
    // The order is the point: Ctrl goes down, the map click happens, Ctrl goes up, and only then
    // does the click on the button open its menu. All of this is handled in one frame, so the menu
    // is open by its end although it was not there for the map click.
    Push({Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL), Motion(farX, farY),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, farX, farY),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, farX, farY), Key(SDL_KEYUP, SDLK_LCTRL),
          Motion(libraryX, libraryY), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, libraryX, libraryY),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, libraryX, libraryY)});
    client.RunOneFrame();
    EXPECT_NE(gui.FindWindow<GUIMenu>(Actions::LibraryMenuId), nullptr);
    json logged;
    ASSERT_TRUE(WaitUntil([&] {
        client.App().PollConnection();
        logged = looks();
        return logged.size() > before;
    }));
    EXPECT_EQ(logged.back()["fields"], (json{{"x", far.x}, {"y", far.y}, {"z", far.z}}));

    // Taken away so that the second pump also starts without a menu and opens it only after the
    // drag.
    gui.RemoveControl(gui.FindWindow<GUIMenu>(Actions::LibraryMenuId), true);
    const int chatHeight = screen->chatPanelHeight;
    const int edgeX = farX;
    // The chat panel fills the bottom of the window, so its top edge is at window height minus
    // panel height, and 2 pixels further down is on the edge. With a height of 600 and a panel of
    // 150 the press would be at 452 and the release at 412, for a panel of 190.
    const int edgeY = screen->window->GetHeight() - chatHeight + 2;
    Push({Motion(edgeX, edgeY), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, edgeX, edgeY),
          Motion(edgeX, edgeY - 40), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, edgeX, edgeY - 40),
          Motion(libraryX, libraryY), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, libraryX, libraryY),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, libraryX, libraryY)});
    client.RunOneFrame();
    EXPECT_NE(gui.FindWindow<GUIMenu>(Actions::LibraryMenuId), nullptr);
    EXPECT_EQ(screen->chatPanelHeight, chatHeight + 40);
}

// Covers two things the chat line does with keys: Tab goes round the channels in both directions,
// and Shift with Up or Down goes through the lines sent in the active channel.
TEST_F(GameScreenInputTest, TabSwitchesChatTabsAndShiftArrowsWalkTheSentLines) {
    DevServer server;
    EnterConnected(server);
    ChatSystem& chat = *ChatSystem::Instance();
    KGUI& gui = *client.App().GetWindow()->GetGUI();
    // Gives an empty name when no channel is active, so a failed check prints a name instead of
    // reading through a null pointer.
    auto activeName = [&] { return chat.GetActiveChannel() ? chat.GetActiveChannel()->name : std::string(); };
    ASSERT_EQ(activeName(), "Main");
    // With nothing focused beforehand, the check after the tap shows that Tab itself gives the
    // chat line the keyboard.
    gui.focus = nullptr;
    Tap(SDLK_TAB);
    EXPECT_EQ(activeName(), "NPC");
    EXPECT_EQ(gui.focus, screen->chatLine);
    Tap(SDLK_TAB, ShiftBits);
    EXPECT_EQ(activeName(), "Main");
    Tap(SDLK_TAB, ShiftBits);
    EXPECT_EQ(activeName(), "Log") << "Shift+Tab on the first tab selects the last";
    Tap(SDLK_TAB);
    EXPECT_EQ(activeName(), "Main") << "Tab on the last tab selects the first";

    for (const char* line : {"one", "two", "three"}) {
        // Each line is sent by Return, which also empties the box. The order of sending is the
        // order of the history walked below.
        screen->chatLine->SetText(line);
        Tap(SDLK_RETURN);
        EXPECT_EQ(screen->chatLine->GetText(), "");
    }
    // All three lines reach the server; the first may arrive before the others are sent or with them.
    ASSERT_TRUE(client.PollUntilRequested(server, ClientOpcode::Talk, 3));
    // The empty line sits between the newest and the oldest, so the history is a ring. From it Up
    // gives "three" and then "two"; Down goes back to "three" and then to the empty line. Three
    // more steps up reach "one", the next one reaches the empty line again, and Down from there
    // gives "one".
    const std::pair<int, const char*> steps[] = {{SDLK_UP, "three"}, {SDLK_UP, "two"},  {SDLK_DOWN, "three"},
                                                 {SDLK_DOWN, ""},    {SDLK_UP, "three"}, {SDLK_UP, "two"},
                                                 {SDLK_UP, "one"},   {SDLK_UP, ""},      {SDLK_DOWN, "one"}};
    for (const auto& [key, expected] : steps) {
        Tap(key, ShiftBits);
        EXPECT_EQ(screen->chatLine->GetText(), expected);
    }
    // Another channel keeps its own lines.
    Tap(SDLK_TAB, ShiftBits);
    // Shift+Tab went from Main round to Log, where nothing was sent, so Up finds no line to show.
    Tap(SDLK_UP, ShiftBits);
    EXPECT_EQ(screen->chatLine->GetText(), "");
}

// Held keys are walked by Update, not by the key event, so this rule is checked apart from the one
// for single taps. The focus alone differs between the rows.
TEST_F(GameScreenInputTest, HeldKeysWalkUnlessAnotherTextBoxOrAListHasTheFocus) {
    Enter();
    KGUI& gui = *client.App().GetWindow()->GetGUI();
    auto* textbox = new GUITextbox;
    auto* gmName = new GUITextbox;
    // This id is what sets the box apart: an ordinary text box stops the walking, one with this id
    // does not.
    gmName->id = InputRules::GMWindowTextId;
    auto* list = new GUISelect;
    auto* dialog = new GUIDialog;
    for (GUIControl* control : std::initializer_list<GUIControl*>{textbox, gmName, list, dialog})
        gui.AddControl(control, false);
    struct Case {
        const char* name;
        GUIControl* focus;
        bool walks;
    };
    const Case cases[] = {
        {"no focus", nullptr, true},
        {"the chat line", screen->chatLine, true},
        {"the game masters' name box", gmName, true},
        {"a window", dialog, true},
        {"another text box", textbox, false},
        {"a list", list, false},
    };
    for (const Case& c : cases) {
        PlaceOwnCreature();
        // Only south is held. It is set again in every round so that no row depends on what the
        // one before left.
        screen->heldDirections = {true, false, false, false, false, false, false, false};
        gui.focus = c.focus;
        screen->Update();
        Position south{Start.x, Start.y + 1, Start.z};
        EXPECT_EQ(Own().GetPosition(), c.walks ? south : Start) << c.name;
    }
    // Leaves no added control with the keyboard after the last row.
    gui.focus = nullptr;
}

// A letter must do one thing, either act or be typed. In Main it is typed unless fight mode is on
// with the line closed. In Log it is not typed, even with the line opened in fight mode.
TEST_F(GameScreenInputTest, KeysThatActAsHotkeysAreNotTypedIntoTheChatLine) {
    Enter();
    KGUI& gui = *client.App().GetWindow()->GetGUI();
    ChatSystem& chat = *ChatSystem::Instance();
    struct Case {
        const char* name;
        const char* channel;
        bool fightMode;
        bool chatLineActive;
        bool typed;
    };
    const Case cases[] = {
        {"chatting", "Main", false, false, true},
        {"fight mode", "Main", true, false, false},
        {"fight mode once Return opened the line", "Main", true, true, true},
        {"the Log channel", "Log", false, false, false},
        {"the Log channel in fight mode with the line opened", "Log", true, true, false},
    };
    for (const Case& c : cases) {
        chat.SelectChannel(chat.FindChannel(ChatChannel::ServerType, c.channel));
        screen->fightMode = c.fightMode;
        screen->chatLineActive = c.chatLineActive;
        screen->chatLine->SetText("");
        gui.focus = screen->chatLine;
        // The channel and the flags are set directly, so the screen needs an update to act on them
        // before the character arrives.
        screen->Update();
        // Typed text comes without a key.
        gui.OnKeyDown(0, 'w', false, false);
        EXPECT_EQ(screen->chatLine->GetText(), c.typed ? "w" : "") << c.name;
    }
}

TEST_F(GameScreenInputTest, AClickOnAChatTabShowsThatChannelsText) {
    Enter();
    KGUI& gui = *client.App().GetWindow()->GetGUI();
    ChatSystem& chat = *ChatSystem::Instance();
    ChatChannel& main = *chat.FindChannel(ChatChannel::ServerType, "Main");
    ChatChannel& npc = *chat.FindChannel(ChatChannel::ServerType, "NPC");
    ASSERT_EQ(chat.GetActiveChannel(), &main);
    screen->Update();
    // The strip places its tabs as it is drawn.
    gui.Draw();
    // The middle of the tab, from the place the strip gave it in the draw above. The position
    // would be out of date without that draw.
    int x = npc.tab->x + npc.tab->requestedWidth / 2;
    int y = npc.tab->y + npc.tab->requestedHeight / 2;
    // These go to the GUI alone, since the tab is one of its controls; the screen learns of the
    // change in the Update that follows.
    gui.OnMouseMove(x, y);
    gui.OnMouseDown(x, y, 0);
    gui.OnMouseUp(x, y, 0);
    screen->Update();
    EXPECT_EQ(chat.GetActiveChannel(), &npc);
    // Both texts are checked, because showing the new channel without hiding the old one would
    // leave them on top of each other.
    EXPECT_FALSE(npc.text->HasFlag(GUIControlFlag::Hidden));
    EXPECT_TRUE(main.text->HasFlag(GUIControlFlag::Hidden));
}

TEST_F(GameScreenInputTest, TheServersHintShowsOnTheNpcTabForAMinute) {
    Enter();
    ChatSystem& chat = *ChatSystem::Instance();
    GUITab& npc = *chat.FindChannel(ChatChannel::ServerType, "NPC")->tab;
    GUITab& main = *chat.FindChannel(ChatChannel::ServerType, "Main")->tab;
    // Read once, so that all the rows are set relative to the same moment.
    auto now = static_cast<uint32_t>(Clock::Now());
    struct Case {
        const char* name;
        uint8_t kind;
        uint32_t setAt;
        bool shown;
    };
    // The second row has 5000 milliseconds left, which gives a slow machine time to reach the
    // update while the hint still counts. The third is one millisecond past its end. The last is
    // as fresh as the first and differs in its kind alone.
    const Case cases[] = {
        {"a fresh hint for the tab", 1, now, true},
        {"one about to end", 1, now - InterfaceHintStore::HintMilliseconds + 5000, true},
        {"one whose minute has passed", 1, now - InterfaceHintStore::HintMilliseconds - 1, false},
        {"a hint of another kind", 2, now, false},
    };
    for (const Case& c : cases) {
        screen->interfaceHintStore->SetHint(c.kind, "Talk to the guard", c.setAt);
        // The caption and the highlight are brought up to date by Update, also when the hint has
        // run out, so each row can follow the one before without a reset.
        screen->Update();
        EXPECT_EQ(npc.hintCaption, c.shown ? "Talk to the guard" : "") << c.name;
        EXPECT_EQ(npc.highlighted, c.shown) << c.name;
        EXPECT_EQ(main.hintCaption, "") << c.name;
    }
    // A server's overlong hint is cut to one line's worth.
    screen->interfaceHintStore->SetHint(1, std::string(65000, 'a'), now);
    screen->Update();
    // The bound is loose on purpose: it asks that the 65000 characters were cut, not where
    // exactly.
    EXPECT_LT(npc.hintCaption.size(), 1000u);
}

TEST_F(GameScreenInputTest, APressOnATipIsUsedUpAndItsCloseButtonEndsIt) {
    Enter();
    auto [boxX, boxY] = ShowTipOnTheStart();
    // The reference is read again after the presses, so the tip has to stay in the list, also
    // while it fades out.
    const TipMessage& shown = screen->tipMessages->GetTips().front();
    // Makes sure the tip is not fading yet, or the check after the close button would prove
    // nothing.
    ASSERT_GT(shown.start + TipMessages::FadeOutFromMs, KWindow::GetTicks());

    // On the box but off its close button: taken, nothing else.
    Pointer(EventLeftDown, boxX + 20, boxY + 10);
    // No pressed position means that the map did not get the press.
    EXPECT_EQ(screen->clickHandler->GetPressedPosition(), (Position{0, 0, 0}));
    EXPECT_GT(shown.start + TipMessages::FadeOutFromMs, KWindow::GetTicks());
    Pointer(EventLeftUp, boxX + 20, boxY + 10);

    // The close button (32 by 19 at (104, 40) in the box): the tip fades out.
    Pointer(EventLeftDown, boxX + 110, boxY + 45);
    EXPECT_EQ(screen->clickHandler->GetPressedPosition(), (Position{0, 0, 0}));
    // Closing does not remove the tip but brings its fade forward: the start plus the time until
    // the fade is now no later than the present.
    EXPECT_LE(shown.start + TipMessages::FadeOutFromMs, KWindow::GetTicks());
    Pointer(EventLeftUp, boxX + 110, boxY + 45);

    // Beside the box the press reaches the map.
    Pointer(EventLeftDown, boxX + TipMessages::BoxWidth + 20, boxY + 10);
    EXPECT_NE(screen->clickHandler->GetPressedPosition(), (Position{0, 0, 0}));
}

// A window lying over an open read-only book takes the presses there: the book turns no page and
// stays open, as it does for the same presses once the window is gone.
TEST_F(GameScreenInputTest, AWindowOverAnOpenBookTakesThePressesOnIt) {
    Enter();
    BookRecord record;
    // The bars part the pages, so this book has three: "a", "b" and "c".
    record.text = "a|b|c";
    DialogsOf(*screen).OpenBook(record);
    // The book is drawn once before the presses, so that its place and its page label are set.
    screen->Draw();
    const Book& book = *DialogsOf(*screen).book;
    const Map& map = *screen->map;
    // The book is centred in the map view, so its corner is the view's middle less half its size.
    const int left = map.viewX + map.tileWidth * Map::ViewColumns / 2 - Book::Width / 2;
    const int top = map.viewY + map.tileHeight * Map::ViewRows / 2 - Book::Height / 2;
    // On the label "Page 2 >" and beside the book, both inside the game view.
    const int labelX = left + 400;
    const int besideX = left + Book::Width + 30;
    const int labelY = top + 265;
    auto press = [&](int x) {
        Pointer(EventLeftDown, x, labelY);
        Pointer(EventLeftUp, x, labelY);
    };
    auto* cover = new GUIDialog;
    // Covers x from left + 380 to left + 580 and y from top + 240 to top + 300. The label at (left
    // + 400, top + 265) is inside. The point beside the book is too as long as Book::Width is
    // below 550; a wider book would need a wider cover.
    cover->SetRect(left + 380, top + 240, 200, 60);
    screen->gui->AddControl(cover, true);
    screen->gui->Draw();
    press(labelX);
    EXPECT_EQ(book.GetPageIndex(), 0);
    press(besideX);
    EXPECT_TRUE(book.IsOpen());

    screen->gui->RemoveControl(cover, true);
    press(labelX);
    // One press on the label takes the index from 0 to 2, so it moves by two pages at a time.
    EXPECT_EQ(book.GetPageIndex(), 2);
    // A press beside the open book closes it, which is what the cover prevented above.
    press(besideX);
    EXPECT_FALSE(book.IsOpen());
}

// A window lying over a tip's close button takes the press there: the tip goes on showing.
TEST_F(GameScreenInputTest, AWindowOverATipTakesThePressesOnIt) {
    Enter();
    auto [boxX, boxY] = ShowTipOnTheStart();
    const TipMessage& shown = screen->tipMessages->GetTips().front();
    auto* cover = new GUIDialog;
    // The close button spans 104 to 136 across and 40 to 59 down in the tip's box. The cover spans
    // 100 to 160 and 30 to 70, so it hides the button fully.
    cover->SetRect(boxX + 100, boxY + 30, 60, 40);
    screen->gui->AddControl(cover, true);
    screen->gui->Draw();
    Pointer(EventLeftDown, boxX + 110, boxY + 45);
    Pointer(EventLeftUp, boxX + 110, boxY + 45);
    // Still before the fade. An uncovered press at this very point would have brought the fade
    // forward.
    EXPECT_GT(shown.start + TipMessages::FadeOutFromMs, KWindow::GetTicks());
}

// A press on a window's own face, over the map, is not a press on the map: a box of that window
// keeps the keyboard. A press on the bare map takes it away.
TEST_F(GameScreenInputTest, APressOnAWindowOverTheMapLeavesItsTextBoxTheKeyboard) {
    Enter();
    auto [box, middleX, middleY] = AddBoxOverTheMap();
    screen->gui->Draw();
    auto press = [&](int x, int y) {
        Pointer(EventLeftDown, x, y);
        Pointer(EventLeftUp, x, y);
    };
    screen->gui->focus = box;
    press(middleX, middleY + 40);
    EXPECT_EQ(screen->gui->focus, box) << "the window's face";
    press(middleX + 200, middleY + 100);
    // A press on the bare map does not leave the keyboard with nobody: it goes back to the chat
    // line.
    EXPECT_EQ(screen->gui->focus, screen->chatLine) << "the bare map";
}

// A press on the map while the chat line has the keyboard, then a press on a window's box in the
// same pump: the box keeps the keyboard, which the map press, by then, did not take from anyone.
TEST_F(GameScreenInputTest, APressOnTheMapLeavesTheKeyboardALaterPressOfThePumpGaveABox) {
    using namespace SdlEvents;
    DevServer server;
    EnterConnected(server);
    auto [box, middleX, middleY] = AddBoxOverTheMap();
    client.RunOneFrame();
    const int mapX = middleX + 200;
    const int mapY = middleY + 100;
    FloorUnder(mapX, mapY);
    // The chat line starts with the keyboard, so the map press has no other box to take it from.
    screen->gui->focus = screen->chatLine;
    const int boxX = box->x + 20;
    const int boxY = box->y + 10;
    // The map press comes first and the box's press second. Both are handled in one frame, so if
    // the map press were acted on after the GUI had seen both, it could take the keyboard from the
    // box again.
    Push({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, mapX, mapY),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, mapX, mapY),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, boxX, boxY),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, boxX, boxY)});
    client.RunOneFrame();
    EXPECT_EQ(screen->gui->focus, box);
}

// The tutorial's button lies outside its overlay, which has no size of its own: a Ctrl click on it
// ends the step and looks at nothing under it, as on any window's button. One beside it looks.
TEST_F(GameScreenInputTest, AClickOnTheTutorialsButtonActsOnNothingUnderIt) {
    using namespace SdlEvents;
    using nlohmann::json;
    DevServer server;
    EnterConnected(server);
    screen->tutorialOverlay->AddStep({Inventory::OutfitButtonId, {}, "Your outfit"});
    // The step's button gets its place during a frame, so its coordinates may be read only after
    // this one.
    client.RunOneFrame();
    const GUIButton& next = screen->tutorialOverlay->GetNextButton();
    const int buttonX = next.x + next.width / 2;
    const int besideX = next.x + next.width + 20;
    const int y = next.y + next.height / 2;
    // The button has to lie over the map view. Elsewhere a click could not look at a square
    // anyway, and the test would pass without showing anything.
    ASSERT_TRUE(screen->map->IsInsideView(buttonX, y));
    FloorUnder(buttonX, y);
    // Keeps the square under the second click, which is the one the look must name.
    const Position beside = FloorUnder(besideX, y);
    Push({Motion(buttonX, y)});
    client.RunOneFrame();
    const int look = static_cast<int>(ClientOpcode::Look);
    auto looks = [&] { return Requests(server, look); };
    const size_t before = looks().size();
    // Ctrl stays down across both clicks, so each would look if it reached the map. The first is
    // on the button and the second 20 pixels to the right of it.
    Push({Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, buttonX, y),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, buttonX, y), Motion(besideX, y),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, besideX, y),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, besideX, y), Key(SDL_KEYUP, SDLK_LCTRL)});
    client.RunOneFrame();
    EXPECT_TRUE(screen->tutorialOverlay->GetSteps().empty());
    json logged;
    ASSERT_TRUE(WaitUntil([&] {
        client.App().PollConnection();
        logged = looks();
        return logged.size() > before;
    }));
    // Exactly one more look: two would mean that the click on the button also went through to the
    // square under it.
    ASSERT_EQ(logged.size(), before + 1);
    EXPECT_EQ(logged.back()["fields"], (json{{"x", beside.x}, {"y", beside.y}, {"z", beside.z}}));
}
