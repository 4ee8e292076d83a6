// The application object started for real: the window on SDL's dummy driver with the software
// renderer, the demo graphics file next to the test program, fresh configuration folders.
#include "app/Main.h"

#include "ClosedLoopbackPort.h"
#include "DevServer.h"
#include "IsolatedConfig.h"
#include "LoopbackHttpListener.h"
#include "ScopedEnvironment.h"
#include "SdlEvents.h"
#include "StartedClient.h"
#include "WaitUntil.h"
#include "app/CrashReporting.h"
#include "dialogs/items_economy/TradeWindow.h"
#include "dialogs/library_social/QuitDialog.h"
#include "engine/InputEvent.h"
#include "engine/KWindow.h"
#include "engine/SDLGraphicsEngine.h"
#include "gamescreen/ChatSystem.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/StatusText.h"
#include "gui/GUIDialog.h"
#include "gui/GUIText.h"
#include "gui/KGUI.h"
#include "login/LoginStore.h"
#include "login/WelcomeScreen.h"
#include "panels/Inventory.h"
#include "protocol/Protocol.h"
#include "protocol/ServerOpcode.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "stores/ClientStores.h"
#include "stores/LibraryRecords.h"
#include "stores/LibraryStore.h"
#include "stores/MinimapStore.h"
#include "world/Creature.h"
#include "world/Map.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <lodepng.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

using nlohmann::json;

std::vector<std::string> LinesOf(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// A PNG of the whole 1000 by 700 window, readable to its end.
void ExpectWholeWindowPng(const std::string& file) {
    std::vector<unsigned char> image;
    unsigned width = 0;
    unsigned height = 0;
    EXPECT_EQ(lodepng::decode(image, width, height, file, LCT_RGBA, 8), 0u) << file;
    EXPECT_EQ(width, 1000u);
    EXPECT_EQ(height, 700u);
}

// In game, with screenshots going to a fresh folder, presses the screenshot key (Ctrl+Alt+S)
// and runs the frame whose Present hands the pixels to the writer. Answers the folder.
std::string TakeScreenshotInGame(StartedClient& client) {
    std::string folder = client.Config().Home() + "/shots";
    client.App().GetOptions()->WriteString(Settings::ScreenshotPath, folder);
    client.App().EnterGame(1);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_s;
    key.key.keysym.mod = KMOD_LCTRL | KMOD_LALT;
    EXPECT_EQ(SDL_PushEvent(&key), 1);
    client.RunOneFrame();
    return folder;
}

// The hex of a server opcode, as frames to the development server are written.
std::string OpcodeHex(ServerOpcode opcode) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<int>(opcode));
    return hex;
}

// One frame of creature attacks (u32 creature id 1), each waiting for the game screen.
std::string CreatureAttackFrame(size_t count) {
    std::string frame;
    for (size_t i = 0; i < count; ++i)
        frame += OpcodeHex(ServerOpcode::CreatureAttack) + "01000000";
    return frame;
}

std::string CreatureAttacks(size_t count) {
    return json{{"frames", {CreatureAttackFrame(count)}}}.dump();
}

// The hex of the low `size` bytes of value, low byte first.
std::string LittleEndianHex(uint64_t value, int size) {
    std::string hex;
    char byte[3];
    for (int i = 0; i < size; ++i) {
        std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned>((value >> (8 * i)) & 0xFF));
        hex += byte;
    }
    return hex;
}

// A string as messages carry it: u16 length, then its bytes.
std::string StringHex(const std::string& text) {
    std::string hex = LittleEndianHex(text.size(), 2);
    for (unsigned char c : text)
        hex += LittleEndianHex(c, 1);
    return hex;
}

// Eight boosts of kind 2 with no prices, not running.
std::string EightBoostsHex() {
    std::string hex = "08";
    for (int i = 0; i < 8; ++i)
        hex += "02" "00" "00000000" "00000000";
    return hex;
}

// Monsters from..to of a bestiary list, 107 bytes each: class 1, six figures, a look, no loot,
// three kill thresholds and eight boosts.
std::string MonstersHex(int from, int to) {
    std::string hex;
    for (int id = from; id <= to; ++id) {
        hex += LittleEndianHex(static_cast<uint64_t>(id), 2) + "01" "19" "0a" "01" "02" "03" "04";
        hex += "8200" "0000" "0000" "01" "02" "03" "04" "05" "06" "00";
        hex += "00" "0a" "32" "64" + EightBoostsHex();
    }
    return hex;
}

// A bestiary full load: one boost kind (2) and one class (1), no price kinds, the names of
// monsters 1 to `names`, then monsters from..to; more pages follow when `more`.
std::string BestiaryFullLoad(const std::string& boostText, int names, int from, int to, bool more) {
    std::string frame = OpcodeHex(ServerOpcode::Bestiary) + "00";
    frame += "01" "02" + StringHex(boostText) + StringHex(boostText);
    frame += "01" "01" + StringHex("Beasts");
    frame += "0000";
    frame += LittleEndianHex(static_cast<uint64_t>(names), 2);
    for (int id = 1; id <= names; ++id)
        frame += LittleEndianHex(static_cast<uint64_t>(id), 2) + StringHex("Monster " + std::to_string(id));
    return frame + MonstersHex(from, to) + (more ? "feff" : "ffff");
}

// The last page of the bestiary list, monsters from..to.
std::string BestiaryLastPage(int from, int to) {
    return OpcodeHex(ServerOpcode::Bestiary) + "02" + MonstersHex(from, to) + "ffff";
}

// A bestiary progress message as large as a frame may be: entries of 85 bytes for monster 1, no
// kills and no loot counters, eight boosts whose texts each entry copies.
std::string BestiaryProgressFillingAFrame() {
    std::string frame = OpcodeHex(ServerOpcode::Bestiary) + "01";
    for (int i = 0; i < 760; ++i)
        frame += "0100" "00" "00" + EightBoostsHex();
    return frame + "ffff";
}

// One frame of quest markers (no clear flag; each at 10/11/7 with no text), one piece of work
// waiting for the game screen per marker.
std::string QuestMarkers(size_t count) {
    std::string frame = OpcodeHex(ServerOpcode::QuestMarker) + "00";
    for (size_t i = 0; i < count; ++i)
        frame += "0a000b00070000" "01000200";
    return json{{"frames", {frame + "ffff"}}}.dump();
}

// The PNG that the screenshot writer leaves in the folder; empty when none appears in time.
std::string WaitForPng(const std::string& folder) {
    std::string file;
    WaitUntil([&] {
        if (!std::filesystem::is_directory(folder))
            return false;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".png")
                file = entry.path().string();
        }
        return !file.empty();
    });
    return file;
}

class MainTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Main::GetInstance(), &client.App());
        ASSERT_TRUE(client.Start());
        main = &client.App();
    }

    // Enters the game with a named own creature, whose container placements the teardown keeps.
    void EnterGameAs(uint32_t mapRevision, const std::string& name) {
        main->EnterGame(static_cast<int>(mapRevision));
        Map& map = *main->GetGameScreen()->map;
        auto creature = std::make_unique<Creature>();
        creature->SetId(7);
        creature->SetName(name);
        map.ownCreatureId = 7;
        map.GetLocalPlayer().SetCreature(creature.get());
        map.AddCreature(std::move(creature));
    }

    // Reads what the server sent until that many pieces of work wait for the game screen.
    bool PollUntilQueued(size_t count) {
        return WaitUntil([&] {
            main->PollConnection();
            return main->QueuedWorkCount() == count;
        });
    }

    StartedClient client;
    const IsolatedConfig& config = client.Config();
    Main* main = nullptr;
};

TEST_F(MainTest, StartsOnTheLoginScreenInAWindowOfTheStoredSize) {
    EXPECT_NE(main->GetWelcomeScreen(), nullptr);
    EXPECT_EQ(main->GetGameScreen(), nullptr);
    EXPECT_NE(main->GetProtocol(), nullptr);
    EXPECT_NE(main->GetOptionsDialog(), nullptr);
    EXPECT_EQ(main->GetWindow()->GetCaption(), "Talvrin Online");
    EXPECT_EQ(main->GetWindow()->GetWidth(), 1000);
    EXPECT_EQ(main->GetWindow()->GetHeight(), 700);
    EXPECT_EQ(main->GetWindow()->GetCursorId(), 1);
    EXPECT_EQ(main->GetServiceBaseUrl(), "http://127.0.0.1:9");
    EXPECT_TRUE(client.Boxes().Boxes().empty());
}

TEST_F(MainTest, QueuedWorkIsReplayedInOrderWhenTheGameStarts) {
    std::vector<std::string> done;
    main->PostToGameScreen([&](GameScreen&) {
        done.push_back("first");
        // Posted during the replay: a game screen exists, so it runs at once.
        main->PostToGameScreen([&](GameScreen&) { done.push_back("nested"); });
    });
    main->PostToGameScreen([&](GameScreen&) { done.push_back("second"); });
    EXPECT_EQ(main->QueuedWorkCount(), 2u);
    EXPECT_TRUE(done.empty());

    main->EnterGame(77);
    ASSERT_NE(main->GetGameScreen(), nullptr);
    EXPECT_EQ(main->GetWelcomeScreen(), nullptr);
    EXPECT_EQ(main->GetGameScreen()->map->revision, 77u);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "nested", "second"}));
    EXPECT_EQ(main->QueuedWorkCount(), 0u);

    main->PostToGameScreen([&](GameScreen&) { done.push_back("in game"); });
    EXPECT_EQ(done.back(), "in game");
}

TEST_F(MainTest, ASecondEnterGameChangesNothing) {
    main->EnterGame(1);
    GameScreen* screen = main->GetGameScreen();
    main->EnterGame(2);
    EXPECT_EQ(main->GetGameScreen(), screen);
    EXPECT_EQ(screen->map->revision, 1u);
}

TEST_F(MainTest, AnEndedConnectionInGameReturnsToTheLoginScreen) {
    EnterGameAs(5, "Aldric");
    main->GetWindow()->SetTitle("Talvrin Online [FPS: 61]", false);
    // An idle connection while a game screen exists means the session is over.
    main->PollConnection();
    EXPECT_EQ(main->GetGameScreen(), nullptr);
    EXPECT_NE(main->GetWelcomeScreen(), nullptr);
    EXPECT_EQ(main->GetWindow()->GetCaption(), "Talvrin Online");
    EXPECT_TRUE(std::filesystem::exists(config.ConfigFolder() + "/talvrin.ini"));
    EXPECT_TRUE(std::filesystem::exists(config.ConfigFolder() + "/containers.ini"));

    // Work that arrives now waits for the next game screen.
    int runs = 0;
    main->PostToGameScreen([&](GameScreen&) { ++runs; });
    main->PollConnection();
    EXPECT_EQ(main->QueuedWorkCount(), 1u);
    main->EnterGame(6);
    EXPECT_EQ(runs, 1);
}

TEST_F(MainTest, TheServersNoticeThatEndsTheSessionStaysUpOverTheLoginScreen) {
    DevServer server;
    ASSERT_TRUE(client.ConnectTo(server));
    main->EnterGame(1);
    // Server message: string text, u32 version.
    const std::string text = "The world is closed for maintenance.";
    std::string frame = "01";
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<int>(text.size()));
    frame += std::string(hex) + "00";
    for (unsigned char c : text) {
        std::snprintf(hex, sizeof hex, "%02x", c);
        frame += hex;
    }
    frame += "00000000";
    server.Control("game/send", json{{"frames", {frame}}}.dump());
    ASSERT_TRUE(WaitUntil([&] {
        client.RunOneFrame();
        return main->GetWelcomeScreen() != nullptr;
    }));
    client.RunOneFrame();
    KGUI* gui = main->GetWindow()->GetGUI();
    auto* box = dynamic_cast<GUIDialog*>(gui->FindControl(KGUI::MessageBoxId));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, "Error");
    auto* label = dynamic_cast<GUIText*>(gui->FindControl(KGUI::MessageBoxTextId));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, text);
    GUIControl* close = gui->FindControl(KGUI::MessageBoxButtonId);
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->HasFlag(GUIControlFlag::Disabled));
}

// The player closes a message box in the pump after which the session ends (no server: the
// first poll of the game screen finds the connection idle). The login screen shows no box again
// once the characters' request is over.
TEST_F(MainTest, ABoxThePlayerClosedInTheLastPumpOfTheSessionDoesNotComeBack) {
    using namespace SdlEvents;
    main->EnterGame(1);
    KGUI* gui = main->GetWindow()->GetGUI();
    gui->ShowMessageBox("Error", "You were kicked.");
    GUIControl* close = gui->FindIn(KGUI::MessageBoxId, KGUI::MessageBoxButtonId);
    ASSERT_NE(close, nullptr);
    const int x = close->x + close->requestedWidth / 2;
    const int y = close->y + close->requestedHeight / 2;
    // A frame shows the pointer over "Close" without polling the connection.
    gui->OnMouseMove(x, y);
    main->UpdateAndDraw();
    Push({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y)});
    client.RunOneFrame();
    ASSERT_NE(main->GetWelcomeScreen(), nullptr);
    ASSERT_TRUE(WaitUntil([&] {
        client.RunOneFrame();
        return main->GetLoginStore()->Characters().state != RequestRunning;
    }));
    client.RunOneFrame();
    EXPECT_EQ(gui->FindWindow(KGUI::MessageBoxId), nullptr);
}

TEST_F(MainTest, ClosingTheWindowEndsTheLoopUnlessTheCharacterIsInDanger) {
    main->OnQuit();
    EXPECT_FALSE(main->GetWindow()->IsRunning());
    main->GetWindow()->SetRunning(true);

    main->EnterGame(1);
    main->OnQuit();
    EXPECT_FALSE(main->GetWindow()->IsRunning());
    main->GetWindow()->SetRunning(true);

    for (int condition : {14409, 14407, 14401}) {
        main->GetGameScreen()->inventory->conditions = {condition};
        main->OnQuit();
        EXPECT_TRUE(main->GetWindow()->IsRunning()) << condition;
        EXPECT_NE(main->GetWindow()->GetGUI()->FindControl(QuitDialog::WindowId), nullptr) << condition;
    }
}

TEST_F(MainTest, CursorKinds) {
    struct Case {
        int kind;
        int cursorId;
    };
    // SDL's dummy driver makes no custom cursors, and a cursor that could not be made shows the
    // hand (3). Unknown kinds keep the cursor shown before.
    const Case cases[] = {{3, 4}, {1, 1}, {4, 5}, {6, 8}, {7, 9}, {8, 9}, {0, 9}, {2, 3}, {1, 1}, {5, 3}};
    for (const Case& c : cases) {
        main->SetCursor(c.kind);
        EXPECT_EQ(main->GetWindow()->GetCursorId(), c.cursorId) << c.kind;
    }
}

TEST_F(MainTest, AResizeLaysOutAndStoresTheSizeAsNotMaximized) {
    main->GetWindow()->PushEvent({EventResize, 1200, 800, 0});
    client.RunOneFrame();
    int width = 0;
    int height = 0;
    bool maximized = true;
    main->GetOptions()->GetWindowSize(width, height, maximized);
    EXPECT_EQ(width, 1200);
    EXPECT_EQ(height, 800);
    EXPECT_FALSE(maximized);
}

TEST_F(MainTest, ShutDownWritesTheSettingsWhileTheGameScreenStillHasThem) {
    EnterGameAs(1, "Aldric");
    main->Shutdown();
    std::vector<std::string> lines = LinesOf(config.ConfigFolder() + "/talvrin.ini");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "## This is a config file for the Talvrin Online Client");
    EXPECT_EQ(lines[1], "## Don't edit unless you know what you are doing!");
    EXPECT_TRUE(std::filesystem::exists(config.ConfigFolder() + "/containers.ini"));
}

// The leak checker of the test build tells when the trade window is left behind.
TEST_F(MainTest, AnOpenPlayerTradeIsFreedAtTheShutDown) {
    main->EnterGame(1);
    main->GetProtocol()->tradeWindow = new TradeWindow(*main->GetWindow(), "Maelis", {});
    main->GetProtocol()->tradeWindow->OpenWindow();
    main->Shutdown();
    EXPECT_EQ(main->GetGameScreen(), nullptr);
}

// Each save renames a finished file into place; a second one would double the time in which a
// kill at shut-down lands inside a save.
TEST_F(MainTest, ShutDownWritesTheSettingsOnce) {
    main->EnterGame(1);
    int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, config.ConfigFolder().c_str(), IN_MOVED_TO), 0);
    main->Shutdown();
    int writes = 0;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + got;) {
            auto* event = reinterpret_cast<inotify_event*>(at);
            writes += event->len > 0 && std::string(event->name) == "talvrin.ini";
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    EXPECT_EQ(writes, 1);
}

TEST_F(MainTest, TheScreenshotKeyInGameWritesTheWindowAsPng) {
    std::string folder = TakeScreenshotInGame(client);
    EXPECT_EQ(StatusText::Instance()->status.lines, std::vector<std::string>{"Saving screenshot..."});
    std::string file = WaitForPng(folder);
    ASSERT_FALSE(file.empty());
    ExpectWholeWindowPng(file);
}

TEST_F(MainTest, AScreenshotInTheLastFrameIsWrittenWholeByTheShutDown) {
    std::string folder = TakeScreenshotInGame(client);
    main->Shutdown();
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path().string());
    ASSERT_EQ(files.size(), 1u) << "one picture, and no temporary file beside it";
    EXPECT_EQ(std::filesystem::path(files[0]).extension(), ".png");
    ExpectWholeWindowPng(files[0]);
}

// The connection served from inside the event pump: a message box shown while a poll runs pumps
// events, whose expose hook polls again. That inner poll must not run.
TEST_F(MainTest, APollNeverRunsInsideAnother) {
    DevServer server;
    ASSERT_TRUE(client.ConnectTo(server));

    int depth = 0;
    int deepest = 0;
    int shown = 0;
    MessageBoxHandler previous = SetMessageBoxHandler([&](const std::string&, const std::string&, int) {
        ++shown;
        deepest = std::max(deepest, ++depth);
        KWindow* window = main->GetWindow();
        window->GetExposeHook()(*window);
        --depth;
    });
    // Two frames that no handler takes, arriving together.
    server.Control("game/send", json{{"frames", {"00", "00"}}}.dump());
    EXPECT_TRUE(WaitUntil([&] {
        main->PollConnection();
        return shown > 0;
    }));
    SetMessageBoxHandler(previous);
    EXPECT_EQ(deepest, 1);
}

TEST_F(MainTest, ClosingTheWindowOnTheLoginScreenSendsTheLogoutRequest) {
    DevServer server;
    ASSERT_TRUE(client.ConnectTo(server));
    main->OnQuit();
    EXPECT_TRUE(client.PollUntilRequested(server, ClientOpcode::Logout));
}

// The protocol reaches the login store and the crash reporter only through Main.
TEST_F(MainTest, ARefusedGameConnectionMakesTheLoginSideStartOver) {
    main->GetLoginStore()->SetGameProxy("proxy-2");
    main->GetLoginStore()->Ticket().state = RequestSucceeded;
    main->GetProtocol()->ConnectGameWorld({"127.0.0.1"}, ClosedLoopbackPort());
    ASSERT_TRUE(WaitUntil([&] {
        main->PollConnection();
        return main->GetLoginStore()->GameProxy().empty();
    }));
    EXPECT_EQ(main->GetOptions()->GetGameProxy(), "");
    EXPECT_EQ(main->GetLoginStore()->Ticket().state, RequestIdle);
}

TEST_F(MainTest, ProtocolErrorsGoToTheCrashReporter) {
    LoopbackHttpListener listener;
    CrashReporting::SetServiceAddress(listener.Url("/report"));
    CrashReporting::SetConsent(true);
    main->GetProtocol()->OnError("Networking error (35 4 / 4)");
    bool arrived = listener.WaitForRequests(1);
    CrashReporting::SetConsent(false);
    CrashReporting::SetServiceAddress("");
    ASSERT_TRUE(arrived);
    json event = json::parse(listener.Requests()[0].body);
    ASSERT_EQ(event["exception"]["values"].size(), 1u);
    EXPECT_EQ(event["exception"]["values"][0]["type"], "ProtocolError");
    EXPECT_EQ(event["exception"]["values"][0]["value"], "Networking error (35 4 / 4)");
}

// Before the world entry a server can make work wait for the game screen, but only so much: past
// the bound the connection ends as a protocol error and none of the waiting work is kept.
TEST_F(MainTest, AServerThatMakesTooMuchWaitForTheWorldEntryIsCutOff) {
    DevServer server;
    ASSERT_TRUE(client.ConnectTo(server));
    server.Control("game/send", CreatureAttacks(Main::MaxQueuedWork));
    ASSERT_TRUE(PollUntilQueued(Main::MaxQueuedWork));
    EXPECT_TRUE(client.Boxes().Boxes().empty());

    server.Control("game/send", CreatureAttacks(1));
    ASSERT_TRUE(WaitUntil([&] {
        main->PollConnection();
        return !client.Boxes().Boxes().empty();
    }));
    EXPECT_EQ(client.Boxes().Boxes()[0].title, "Networking Error");
    EXPECT_EQ(client.Boxes().Boxes()[0].text, "Networking error (too many messages before entering the world)");
    EXPECT_EQ(main->QueuedWorkCount(), 0u);
    EXPECT_NE(main->GetProtocol()->GetConnection().GetState(), ConnectionState::Connected);
}

// The message that overflows the queue goes on posting its markers after the connection has
// ended: one box tells of it, and nothing of that connection reaches the game screen of the
// next, which still gets what its own server sends before the world entry.
TEST_F(MainTest, AnOverflowingMessageEndsTheConnectionOnceAndLeavesNothingForTheNextGame) {
    DevServer server;
    ASSERT_TRUE(client.ConnectTo(server));
    server.Control("game/send", CreatureAttacks(Main::MaxQueuedWork));
    ASSERT_TRUE(PollUntilQueued(Main::MaxQueuedWork));
    // The first marker overflows the queue; the rest would fill it and overflow it once more.
    server.Control("game/send", QuestMarkers(Main::MaxQueuedWork + 6));
    ASSERT_TRUE(WaitUntil([&] {
        main->PollConnection();
        return !client.Boxes().Boxes().empty();
    }));
    for (int i = 0; i < 10; ++i)
        main->PollConnection();
    ASSERT_EQ(client.Boxes().Boxes().size(), 1u);
    EXPECT_EQ(client.Boxes().Boxes()[0].title, "Networking Error");
    EXPECT_EQ(main->QueuedWorkCount(), 0u);

    server.Control("game/reset");
    ASSERT_TRUE(client.ConnectTo(server));
    server.Control("game/send", QuestMarkers(1));
    ASSERT_TRUE(PollUntilQueued(1));
    main->EnterGame(1);
    EXPECT_EQ(main->GetGameScreen()->GetStores().minimap.questMarkers.size(), 1u);
}

// Work counts what it holds, not only its pieces: a bestiary progress message of a frame builds
// some 4 MB of records, each entry copying texts from the tables. A server that sends such
// messages before the world entry is cut off once the waiting work reaches its byte bound, long
// before the count bound, with one error and nothing kept.
TEST_F(MainTest, AServerWhoseWaitingRecordsOutgrowTheByteBoundIsCutOff) {
    DevServer server;
    ASSERT_TRUE(client.ConnectTo(server));
    // Plain pieces fill all but twenty pieces' room; the tables' own message is one of them.
    const size_t plain = Main::MaxQueuedWork - 20;
    const std::string boostText(LibraryLimits::MaxCopiedText + 44, 'x');
    std::string tables = BestiaryFullLoad(boostText, 1, 1, 0, false);
    server.Control("game/send", json{{"frames", {tables, CreatureAttackFrame(plain - 1)}}}.dump());
    ASSERT_TRUE(PollUntilQueued(plain));
    EXPECT_EQ(main->QueuedWorkBytes(), plain * Main::PlainWorkBytes);

    const std::string progress = BestiaryProgressFillingAFrame();
    server.Control("game/send", json{{"frames", {progress, progress, progress}}}.dump());
    size_t most = 0;
    ASSERT_TRUE(WaitUntil([&] {
        main->PollConnection();
        most = std::max(most, main->QueuedWorkBytes());
        return !client.Boxes().Boxes().empty();
    }));
    for (int i = 0; i < 10; ++i)
        main->PollConnection();
    EXPECT_LE(most, Main::MaxQueuedWorkBytes);
    ASSERT_EQ(client.Boxes().Boxes().size(), 1u);
    EXPECT_EQ(client.Boxes().Boxes()[0].title, "Networking Error");
    EXPECT_EQ(client.Boxes().Boxes()[0].text, "Networking error (too many messages before entering the world)");
    EXPECT_EQ(main->QueuedWorkCount(), 0u);
    EXPECT_EQ(main->QueuedWorkBytes(), 0u);
    EXPECT_NE(main->GetProtocol()->GetConnection().GetState(), ConnectionState::Connected);
}

// A whole bestiary, as many monsters as the store keeps with all their boosts, waits for the world
// entry well within the bound and reaches the store with it.
TEST_F(MainTest, AWholeBestiarySentBeforeTheWorldEntryReachesTheStore) {
    DevServer server;
    ASSERT_TRUE(client.ConnectTo(server));
    const int monsters = static_cast<int>(LibraryStore::MaxMonsters);
    server.Control("game/send", json{{"frames",
                                      {BestiaryFullLoad("More experience", monsters, 1, 400, true),
                                       BestiaryLastPage(401, monsters)}}}
                                    .dump());
    ASSERT_TRUE(PollUntilQueued(2));
    EXPECT_LT(main->QueuedWorkBytes(), Main::MaxQueuedWorkBytes / 50);
    EXPECT_TRUE(client.Boxes().Boxes().empty());

    main->EnterGame(1);
    const LibraryStore& library = main->GetGameScreen()->GetStores().library;
    EXPECT_EQ(library.GetMonsters().size(), LibraryStore::MaxMonsters);
    const MonsterInfo* last = library.FindByName("Monster " + std::to_string(monsters));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->category, "Beasts");
    ASSERT_EQ(last->boosts.size(), 8u);
    EXPECT_EQ(last->boosts[7].name, "More experience");
}

// The server ends the connection before the world entry: what it made wait goes with it.
TEST_F(MainTest, WorkOfAConnectionThatEndedBeforeTheWorldEntryIsNotReplayedIntoTheNextGame) {
    DevServer server;
    ASSERT_TRUE(client.ConnectTo(server));
    server.Control("game/send", QuestMarkers(3));
    ASSERT_TRUE(PollUntilQueued(3));
    server.Control("game/reset");
    ASSERT_TRUE(WaitUntil([&] {
        main->PollConnection();
        return main->GetProtocol()->GetConnection().GetState() == ConnectionState::Idle;
    }));

    ASSERT_TRUE(client.ConnectTo(server));
    main->EnterGame(1);
    EXPECT_TRUE(main->GetGameScreen()->GetStores().minimap.questMarkers.empty());
}

TEST_F(MainTest, TheQuitDialogsLogoutSendsTheRequest) {
    DevServer server;
    ASSERT_TRUE(client.ConnectTo(server));
    ASSERT_NE(QuitDialog::Instance(), nullptr);
    QuitDialog::Instance()->OpenWindow();
    ASSERT_TRUE(client.Click(QuitDialog::LogoutId));
    EXPECT_TRUE(client.PollUntilRequested(server, ClientOpcode::Logout));
}

TEST(MainRendererTest, StartsTheSdlEngineAskingSdlForTheChosenDriverAndDrawsWhereSdlLacksIt) {
    // No accelerated renderer works on the headless driver, as on a machine without OpenGL: every
    // choice must still end in SDL's software renderer.
    ScopedEnvironment anyDriver("SDL_RENDER_DRIVER", std::nullopt);
    struct Case {
        int choice;
        const char* driver;
    };
    for (Case c : {Case{0, "direct3d11"}, Case{1, "direct3d11"}, Case{2, "direct3d"}, Case{3, "opengl"},
                   Case{4, "metal"}, Case{5, "direct3d11"}}) {
        StartedClient client;
        client.App().GetOptions()->SetEngineBackend(c.choice);
        ASSERT_TRUE(client.Start()) << c.choice;
        KWindow& window = *client.App().GetWindow();
        EXPECT_EQ(window.GetEngineType(), KWindow::SDLEngineType) << c.choice;
        EXPECT_STREQ(SDL_GetHint(SDL_HINT_RENDER_DRIVER), c.driver) << c.choice;
        auto* engine = dynamic_cast<SDLGraphicsEngine*>(window.GetGraphicsEngine());
        ASSERT_NE(engine, nullptr) << c.choice;
        SDL_RendererInfo info{};
        ASSERT_EQ(SDL_GetRendererInfo(engine->GetRenderer(), &info), 0) << c.choice;
        EXPECT_STREQ(info.name, "software") << c.choice;
        EXPECT_TRUE(client.Boxes().Boxes().empty()) << c.choice;
        client.RunOneFrame();
    }
}

TEST(MainServiceAddressTest, TakesTheEnvironmentsAddressUnchangedAndSaysOnceThatItIsRefused) {
    IsolatedConfig config;
    ScopedEnvironment service{"TALVRIN_SERVICE", "any text at all"};
    testing::internal::CaptureStderr();
    Main main;
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(main.GetServiceBaseUrl(), "any text at all");
    EXPECT_EQ(said,
              "Talvrin: The login service address in TALVRIN_SERVICE is refused: it must be https, or http "
              "to this machine\n");
}

// The key bindings outlive a client, and the screenshot key pressed in one gets no key-up: the
// next client in the same process must still answer it.
TEST(MainInstancesTest, TwoClientsInOneProcessEachTakeAScreenshot) {
    for (int round = 1; round <= 2; ++round) {
        StartedClient client;
        ASSERT_TRUE(client.Start());
        std::string file = WaitForPng(TakeScreenshotInGame(client));
        ASSERT_FALSE(file.empty()) << "client " << round;
        ExpectWholeWindowPng(file);
    }
}

// The chat is one for the process: a client that ends gives it back wired to the one that ran
// before it, whose game screens still open their "Main" channel.
TEST(MainInstancesTest, AClientThatEndsGivesTheChatBackToTheOneBefore) {
    StartedClient first;
    ASSERT_TRUE(first.Start());
    {
        StartedClient second;
        ASSERT_TRUE(second.Start());
        ASSERT_NE(ChatSystem::Instance()->hooks.window, nullptr);
        EXPECT_EQ(ChatSystem::Instance()->hooks.window(), second.App().GetWindow());
    }
    ASSERT_NE(ChatSystem::Instance()->hooks.window, nullptr);
    EXPECT_EQ(ChatSystem::Instance()->hooks.window(), first.App().GetWindow());
}

} // namespace
