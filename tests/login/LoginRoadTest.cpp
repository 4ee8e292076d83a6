// The whole road from the login form to the game world, in the real client against the
// development server: typed and remembered logins, the multi-factor dialog, the character list,
// the ticket that the game connection presents and the level the world gives the character.
#include "FakeClock.h"
#include "SdlEvents.h"
#include "ServiceTest.h"
#include "StartedClient.h"
#include "WaitUntil.h"
#include "app/Main.h"
#include "app/MainProtocolHost.h"
#include "dialogs/library_social/CrashReportingConsentDialog.h"
#include "dialogs/library_social/GMWindow.h"
#include "dialogs/library_social/GameNewsDialog.h"
#include "dialogs/library_social/OnlineListDialog.h"
#include "engine/KWindow.h"
#include "gamescreen/GameScreen.h"
#include "gui/GUIButton.h"
#include "gui/GUISelect.h"
#include "gui/GUIText.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "login/AuthenticatorDialog.h"
#include "login/CharList.h"
#include "login/LoginServiceTexts.h"
#include "login/LoginStore.h"
#include "login/PatchDialog.h"
#include "login/SessionTokens.h"
#include "login/WelcomeScreen.h"
#include "panels/GameMessageBox.h"
#include "stores/PlayerStore.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

constexpr int EnterGameOpcode = 2;

class LoginRoad : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        StartClient();
    }

    // A fresh client on its login screen before a game world that knows no one.
    void StartClient() {
        Server().Control("game/reset");
        client.reset();
        client = std::make_unique<StartedClient>(BaseUrl());
        ASSERT_TRUE(client->Start());
        gui = client->App().GetWindow()->GetGUI();
        if (GUIControl* consent = gui->FindControl(CrashReportingConsentDialog::WindowId))
            gui->RemoveControl(consent, true);
    }

    WelcomeScreen& Screen() { return *client->App().GetWelcomeScreen(); }
    LoginStore& Store() { return *client->App().GetLoginStore(); }
    GUISelect* Characters() { return dynamic_cast<GUISelect*>(gui->FindControl(CharList::ListId)); }

    // Runs frames until `done` holds; false after WaitLimit.
    bool FrameUntil(const std::function<bool()>& done) {
        return WaitUntil([&] {
            client->RunOneFrame();
            return done();
        });
    }

    void LogIn(const std::string& name, const std::string& password) {
        dynamic_cast<GUITextbox*>(gui->FindControl(WelcomeScreen::LoginNameBoxId))->SetText(name);
        dynamic_cast<GUITextbox*>(gui->FindControl(WelcomeScreen::PasswordBoxId))->SetText(password);
        client->Click(WelcomeScreen::LoginButtonId);
    }

    json EnterGameRequests() {
        return json::parse(Server().Control("game/log", json{{"opcode", EnterGameOpcode}}.dump()))["requests"];
    }

    json TicketRequests() {
        json tickets = json::array();
        for (const json& request : Requests())
            if (request["path"] == "/service/account/tickets")
                tickets.push_back(request);
        return tickets;
    }

    std::string MessageText() {
        auto* box = dynamic_cast<GameMessageBox*>(gui->FindControl(GameMessageBox::WindowId));
        return box ? box->text->GetText() : "";
    }

    std::unique_ptr<StartedClient> client;
    KGUI* gui = nullptr;
};

TEST_F(LoginRoad, TypedLoginPickedCharacterAndTicketReachTheGameWorld) {
    LogIn("demo", "demo");
    ASSERT_TRUE(FrameUntil([&] { return Characters() != nullptr; }));
    ASSERT_EQ(Characters()->GetRowCount(), 3);
    EXPECT_EQ(Characters()->GetItem(0)->text, "Aldric");
    EXPECT_EQ(Characters()->GetItem(1)->text, "Maelis");
    EXPECT_EQ(Characters()->GetItem(2)->text, "Osric") << "the game master";
    EXPECT_EQ(Characters()->GetItem(1)->detailRight, "Level 23");
    client->RunOneFrame();
    EXPECT_EQ(gui->FindControl(KGUI::MessageBoxId), nullptr) << "the progress box goes when the list comes";

    Characters()->SetSelected(1);
    client->Click(CharList::EnterGameButtonId);
    ASSERT_TRUE(FrameUntil([&] { return EnterGameRequests().size() == 1; }));
    json enter = EnterGameRequests()[0];
    EXPECT_EQ(enter["fields"]["character"], "Maelis");
    EXPECT_TRUE(enter["admitted"]) << "the ticket the login side issued for her";

    json requests = Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back()["path"], "/service/account/tickets");
    EXPECT_EQ(requests.back()["body"], R"({"characterId":4,"world":"Devland"})");
}

// Once "Enter Game" went for one character, a double click on another row that the progress box
// leaves uncovered enters nothing: not while her ticket is asked for, nor while the game
// connection is made with it. The world gets her name with her ticket, the service one request.
TEST_F(LoginRoad, ADoubleClickWhileEnteringChangesNeitherTheCharacterNorTheTicket) {
    struct Case {
        const char* moment;
        bool slowTicket;
    };
    for (const Case& c : {Case{"the ticket is asked for", true}, Case{"the connection is made", false}}) {
        SCOPED_TRACE(c.moment);
        Server().Control("web/reset");
        StartClient();
        LogIn("demo", "demo");
        ASSERT_TRUE(FrameUntil([&] { return Characters() != nullptr; }));
        ASSERT_EQ(Characters()->GetItem(0)->text, "Aldric");
        ASSERT_EQ(Characters()->GetItem(1)->text, "Maelis");
        if (c.slowTicket) {
            Server().Control("game/ticket", json{{"ticket", "slow-ticket"}, {"character", "Maelis"}}.dump());
            json ticket{
                {"ticket", "slow-ticket"}, {"hostname", "127.0.0.1"}, {"port", Server().GamePort()}, {"zp", true}};
            Script({{"path", "/service/account/tickets"}, {"delay", 1}, {"body", ticket.dump()}});
        }

        Characters()->SetSelected(1);
        client->Click(CharList::EnterGameButtonId);
        if (c.slowTicket)
            ASSERT_EQ(Store().Ticket().state, RequestRunning);
        else
            ASSERT_TRUE(FrameUntil([&] { return Store().Ticket().ticket.has_value(); }));
        GUISelect* list = Characters();
        const int x = list->x + 100;
        const int y = list->y + 25;
        SdlEvents::Push({SdlEvents::Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y),
                         SdlEvents::Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y),
                         SdlEvents::Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y),
                         SdlEvents::Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y)});
        client->RunOneFrame();
        EXPECT_EQ(list->selected, 0) << "the double click reached Aldric's row";
        if (!c.slowTicket)
            EXPECT_NE(Store().Ticket().state, RequestRunning) << "no second ticket request";

        ASSERT_TRUE(FrameUntil([&] { return EnterGameRequests().size() == 1; }));
        json enter = EnterGameRequests()[0];
        EXPECT_EQ(enter["fields"]["character"], "Maelis");
        EXPECT_TRUE(enter["admitted"]);
        EXPECT_EQ(TicketRequests().size(), 1u);
    }
}

// The game master enters at the level his row of the character list shows, and his own row of the
// online list (Ctrl+Y, "Open Online List") shows it too.
TEST_F(LoginRoad, TheWorldGivesTheGameMasterTheLevelOfTheCharacterList) {
    LogIn("demo", "demo");
    ASSERT_TRUE(FrameUntil([&] { return Characters() != nullptr; }));
    ASSERT_EQ(Characters()->GetItem(2)->text, "Osric");
    const std::string listed = Characters()->GetItem(2)->detailRight;
    EXPECT_EQ(listed, "Level 60");

    Characters()->SetSelected(2);
    client->Click(CharList::EnterGameButtonId);
    GameScreen* screen = nullptr;
    ASSERT_TRUE(FrameUntil([&] {
        screen = client->App().GetGameScreen();
        return screen && screen->playerStore->level != 0;
    }));
    EXPECT_EQ("Level " + std::to_string(screen->playerStore->level), listed) << "the statistics";

    SdlEvents::Push({SdlEvents::Key(SDL_KEYDOWN, SDLK_y, KMOD_LCTRL), SdlEvents::Key(SDL_KEYUP, SDLK_y, KMOD_LCTRL)});
    ASSERT_TRUE(FrameUntil([&] { return gui->FindControl(GMWindow::OnlineListButtonId) != nullptr; }));
    client->Click(GMWindow::OnlineListButtonId);
    GUISelect* online = nullptr;
    ASSERT_TRUE(FrameUntil([&] {
        online = dynamic_cast<GUISelect*>(gui->FindControl(OnlineListDialog::ListId));
        return online && online->GetRowCount() > 0;
    }));
    EXPECT_EQ(online->GetItem(0)->text, "Osric");
    EXPECT_EQ(online->GetItem(0)->rightText, listed) << "the online list";
}

TEST_F(LoginRoad, TheNewsTheProxiesAndTheGameNotificationComeFromTheConfiguredService) {
    ASSERT_TRUE(FrameUntil([&] { return Store().Status().landing.loaded; }));
    client->RunOneFrame();
    EXPECT_NE(Screen().GetNotification().find("Devland is online."), std::string::npos)
        << "the status page is the configured service's own";
    GUISelect* news = client->App().GetWelcomeScreen()->GetNewsWindow()->GetList();
    ASSERT_GE(news->GetRowCount(), 3);
    EXPECT_EQ(news->GetItem(0)->text.rfind("Server save in ", 0), 0u) << news->GetItem(0)->text;
    EXPECT_EQ(news->GetItem(2)->text, "Harbour district reopened after the storm");
    auto* proxies = dynamic_cast<GUISelect*>(gui->FindControl(WelcomeScreen::ProxyListId));
    ASSERT_EQ(proxies->GetRowCount(), 2);
    EXPECT_EQ(proxies->GetItem(1)->text, "Local");
}

TEST_F(LoginRoad, AWrongPasswordShowsItsTextAndTheFormStaysUsable) {
    LogIn("demo", "wrong");
    ASSERT_TRUE(FrameUntil([&] { return !MessageText().empty(); }));
    EXPECT_EQ(MessageText(), LoginErrorText("invalid_credentials"));
    client->RunOneFrame();
    EXPECT_EQ(gui->FindControl(KGUI::MessageBoxId), nullptr) << "no progress box is left behind";

    Screen().OnEnter();
    EXPECT_EQ(gui->FindControl(GameMessageBox::WindowId), nullptr);
    LogIn("demo", "demo");
    EXPECT_TRUE(FrameUntil([&] { return Characters() != nullptr; }));
}

TEST_F(LoginRoad, TheCodeAccountGoesThroughTheMultiFactorDialog) {
    LogIn("guarded", "guarded");
    AuthenticatorDialog* dialog = nullptr;
    ASSERT_TRUE(FrameUntil([&] {
        dialog = dynamic_cast<AuthenticatorDialog*>(gui->FindControl(AuthenticatorDialog::WindowId));
        return dialog != nullptr;
    }));
    dialog->GetCodeBox()->SetText("000000");
    client->Click(AuthenticatorDialog::LoginButtonId);
    ASSERT_TRUE(FrameUntil([&] { return !MessageText().empty(); }));
    EXPECT_EQ(MessageText(), LoginErrorText("invalid_authenticator"));
    ASSERT_NE(gui->FindControl(AuthenticatorDialog::WindowId), nullptr) << "open for another code";

    Screen().OnEnter();
    dialog->GetCodeBox()->SetText("123456");
    Screen().OnEnter();
    ASSERT_TRUE(FrameUntil([&] { return Characters() != nullptr; }));
    EXPECT_EQ(Characters()->GetRowCount(), 2);
    client->RunOneFrame();
    EXPECT_EQ(gui->FindControl(AuthenticatorDialog::WindowId), nullptr);

    json requests = Requests();
    int logins = 0;
    for (const json& request : requests)
        logins += request["path"] == "/service/login";
    EXPECT_EQ(logins, 3);
}

// A retry from the multi-factor dialog that fails for another reason than the missing code
// leaves the dialog open for the code, and the login with it still carries the password.
TEST_F(LoginRoad, ARetryWithoutACodeKeepsThePasswordForTheCode) {
    struct Case {
        int status;
        const char* error;
    };
    for (const Case& c : {Case{429, "rate_limit"}, Case{500, "internal_"}}) {
        SCOPED_TRACE(c.error);
        Server().Control("web/reset");
        LogIn("guarded", "guarded");
        AuthenticatorDialog* dialog = nullptr;
        ASSERT_TRUE(FrameUntil([&] {
            dialog = dynamic_cast<AuthenticatorDialog*>(gui->FindControl(AuthenticatorDialog::WindowId));
            return dialog != nullptr;
        }));
        Script({{"path", "/service/login"}, {"status", c.status}, {"body", "{}"}});
        client->Click(AuthenticatorDialog::LoginButtonId);
        ASSERT_TRUE(FrameUntil([&] { return !MessageText().empty(); }));
        EXPECT_EQ(MessageText(), LoginErrorText(c.error));
        ASSERT_EQ(gui->FindControl(AuthenticatorDialog::WindowId), dialog) << "open for the code";

        Screen().OnEnter();
        dialog->GetCodeBox()->SetText("123456");
        client->Click(AuthenticatorDialog::LoginButtonId);
        ASSERT_TRUE(FrameUntil([&] { return Characters() != nullptr || !MessageText().empty(); }));
        EXPECT_EQ(MessageText(), "");
        ASSERT_NE(Characters(), nullptr);
        std::vector<std::string> passwords;
        for (const json& request : Requests())
            if (request["path"] == "/service/login")
                passwords.push_back(json::parse(request["body"].get<std::string>())["password"]);
        EXPECT_EQ(passwords, (std::vector<std::string>{"guarded", "guarded", "guarded"}));
        client->Click(CharList::CancelButtonId);
        ASSERT_TRUE(FrameUntil([&] { return Characters() == nullptr; }));
    }
}

// "Cancel" in the multi-factor dialog while a slow service still runs the login with the code:
// the progress box that login showed goes with it, and the form logs in again.
TEST_F(LoginRoad, CancellingASlowLoginWithTheCodeTakesItsProgressBoxAlong) {
    LogIn("guarded", "guarded");
    AuthenticatorDialog* dialog = nullptr;
    ASSERT_TRUE(FrameUntil([&] {
        dialog = dynamic_cast<AuthenticatorDialog*>(gui->FindControl(AuthenticatorDialog::WindowId));
        return dialog != nullptr;
    }));
    GUIButton* cancel = nullptr;
    for (GUIControl* child : dialog->children)
        if (auto* button = dynamic_cast<GUIButton*>(child); button && button->label == "Cancel")
            cancel = button;
    ASSERT_NE(cancel, nullptr);

    Script({{"path", "/service/login"}, {"delay", 20}, {"body", R"({"session_token":"late"})"}});
    dialog->GetCodeBox()->SetText("123456");
    client->Click(AuthenticatorDialog::LoginButtonId);
    client->RunOneFrame();
    ASSERT_EQ(Store().Login().state, RequestRunning);
    GUIControl* progress = gui->FindStayingWindow(KGUI::MessageBoxId);
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(progress->FindById(KGUI::MessageBoxButtonId)->HasFlag(GUIControlFlag::Disabled));

    client->Click(*cancel);
    client->RunOneFrame();
    EXPECT_EQ(gui->FindControl(AuthenticatorDialog::WindowId), nullptr);
    EXPECT_EQ(gui->FindControl(KGUI::MessageBoxId), nullptr) << "no progress box outlives its login";

    dynamic_cast<GUITextbox*>(gui->FindControl(WelcomeScreen::LoginNameBoxId))->SetText("demo");
    dynamic_cast<GUITextbox*>(gui->FindControl(WelcomeScreen::PasswordBoxId))->SetText("demo");
    Screen().OnEnter();
    EXPECT_EQ(Store().Login().state, RequestRunning) << "Enter logs in again";
    ASSERT_TRUE(FrameUntil([&] { return Characters() != nullptr; }));
    EXPECT_EQ(Characters()->GetRowCount(), 3);
}

// The service's texts are UTF-8 and the client's Latin-1: the character list shows the name the
// service sent, and the name and world go on to the world and back to the service as they came.
TEST_F(LoginRoad, NamesBeyondAsciiShowAsTheServiceSentThem) {
    LogIn("zoe", "zoe");
    ASSERT_TRUE(FrameUntil([&] { return Characters() != nullptr; }));
    ASSERT_EQ(Characters()->GetRowCount(), 1);
    EXPECT_EQ(Characters()->GetItem(0)->text, "Zo\xEB");
    EXPECT_EQ(Characters()->GetItem(0)->rightText, "Nordh\xF6he");

    Characters()->SetSelected(0);
    client->Click(CharList::EnterGameButtonId);
    ASSERT_TRUE(FrameUntil([&] { return EnterGameRequests().size() == 1; }));
    json enter = EnterGameRequests()[0];
    EXPECT_EQ(enter["fields"]["character"], "Zo\xC3\xAB") << "the world reads the name as Latin-1";
    EXPECT_TRUE(enter["admitted"]);
    json tickets = TicketRequests();
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_EQ(tickets[0]["body"], "{\"characterId\":6,\"world\":\"Nordh\xC3\xB6he\"}");
}

// A world named beyond Latin-1 shows what the client can, yet the ticket request names it with
// the service's own bytes, so the character still enters it.
TEST_F(LoginRoad, AWorldNamedBeyondLatin1GoesBackAsTheServiceSentIt) {
    LogIn("kaito", "kaito");
    ASSERT_TRUE(FrameUntil([&] { return Characters() != nullptr; }));
    ASSERT_EQ(Characters()->GetRowCount(), 1);
    EXPECT_EQ(Characters()->GetItem(0)->rightText, "Hoshi ");

    Characters()->SetSelected(0);
    client->Click(CharList::EnterGameButtonId);
    ASSERT_TRUE(FrameUntil([&] { return EnterGameRequests().size() == 1; }));
    EXPECT_TRUE(EnterGameRequests()[0]["admitted"]);
    json tickets = TicketRequests();
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_EQ(tickets[0]["body"], "{\"characterId\":7,\"world\":\"Hoshi \xE6\x98\x9F\xE7\xA9\xBA\"}");
}

TEST_F(LoginRoad, ARememberedAccountLogsInWithItsSavedTokenUntilTheSessionExpires) {
    LogIn("demo", "demo");
    ASSERT_TRUE(FrameUntil([&] { return Characters() != nullptr; }));
    ASSERT_EQ(Store().Sessions().List().size(), 1u) << "remembered by default";
    std::string token = Store().Sessions().List()[0].token;

    // As a new login screen finds it: saved-account mode, the account's name masked.
    client->Click(CharList::CancelButtonId);
    Screen().FillSavedAccounts();
    ASSERT_TRUE(Screen().IsSavedAccountMode());
    ASSERT_TRUE(FrameUntil([&] { return Characters() == nullptr; }));
    Screen().OnEnter();
    ASSERT_TRUE(FrameUntil([&] { return Characters() != nullptr; }));
    json last = Requests().back();
    EXPECT_EQ(last["path"], "/service/account/characters");
    EXPECT_EQ(last["headers"]["authorization"], "Bearer " + token);

    // The service forgets the session: the next attempt falls back to typed login.
    Server().Control("web/reset");
    client->Click(CharList::CancelButtonId);
    ASSERT_TRUE(FrameUntil([&] { return Characters() == nullptr; }));
    Screen().OnEnter();
    ASSERT_TRUE(FrameUntil([&] { return !MessageText().empty(); }));
    EXPECT_EQ(MessageText(), CharactersErrorText("authentication_"));
    EXPECT_FALSE(Screen().IsSavedAccountMode());
}

// The login screen on a test clock, whose window tick can be set just before its wrap.
class LoginScreenOnTestClock : public LoginRoad {
protected:
    void TearDown() override {
        client.reset();
        LoginRoad::TearDown();
    }

    // Moves the window's tick to `tick`, leaving the wall clock where it was.
    void SetTick(uint32_t tick) {
        int64_t wall = clock.UnixMilliseconds();
        clock.AdvanceMilliseconds(static_cast<uint32_t>(tick - static_cast<uint32_t>(KWindow::GetTicks())));
        clock.SetUnixMilliseconds(wall);
    }

    static int64_t WallMilliseconds() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    // The service's countdown runs by the real wall clock.
    FakeClock clock{1000000000, WallMilliseconds()};
};

// The 32-bit tick wraps, and as an int it turns negative half way: the news window's countdown is
// refreshed every second across both.
TEST_F(LoginScreenOnTestClock, TheCountdownIsRefreshedAcrossTheTickWrap) {
    ASSERT_TRUE(FrameUntil([&] { return Store().Status().landing.loaded; }));
    client->RunOneFrame();
    GUISelect* news = Screen().GetNewsWindow()->GetList();
    for (uint32_t tick : {0x7fffffffu - 300, 0xffffffffu - 300}) {
        SCOPED_TRACE(tick);
        SetTick(tick);
        client->RunOneFrame();
        ASSERT_GE(news->GetRowCount(), 1);
        std::string before = news->GetItem(0)->text;
        ASSERT_EQ(before.rfind("Server save in ", 0), 0u) << before;
        // A second later by the tick, past its wrap; two minutes later by the wall clock.
        int64_t wall = clock.UnixMilliseconds() + 120000;
        clock.AdvanceMilliseconds(1000);
        clock.SetUnixMilliseconds(wall);
        client->RunOneFrame();
        EXPECT_NE(news->GetItem(0)->text, before);
    }
}

// The server offers version 812 and the player presses Enter on "New Version", once or twice in
// one pump. The pump runs the download's modal loop from inside the key that pressed "Patch";
// the keys go on to the login screen once it ends.
class UpdateOffer : public LoginRoad {
protected:
    void OfferAndPress(int enters, int version = OfferedVersion) {
        MainProtocolHost host(client->App());
        host.OfferUpdate(version);
        client->RunOneFrame();
        for (int i = 0; i < enters; ++i)
            SdlEvents::Push({SdlEvents::Key(SDL_KEYDOWN, SDLK_RETURN), SdlEvents::Key(SDL_KEYUP, SDLK_RETURN)});
        client->App().GetWindow()->ProcessEvents();
        if (client->App().GetWindow()->IsRunning())
            client->RunOneFrame();
    }
    std::string ShownText() {
        auto* text = dynamic_cast<GUIText*>(gui->FindControl(KGUI::MessageBoxTextId));
        return text ? text->text : "";
    }
    // The paths of the download requests the service received.
    std::vector<std::string> Downloads() {
        std::vector<std::string> paths;
        for (const json& request : Requests())
            if (request["path"].get<std::string>().rfind("/downloads/", 0) == 0)
                paths.push_back(request["path"]);
        return paths;
    }

    static constexpr int OfferedVersion = 812;
};

// The download fails, at once or after a round trip: "Patching Error" stays for the player to
// read, since the Enter that pressed "Patch" goes nowhere else, and the box it shows in is its
// own, not "New Version" on its way out.
TEST_F(UpdateOffer, TheEnterThatPressedPatchLeavesThePatchingErrorShown) {
    struct Case {
        int version;
        std::string shown;
        size_t downloads;
    };
    const Case cases[] = {
        {OfferedVersion, "Response code 404. Download the update from www.talvrinonline.com.", 1},
        {700, "Version 700 is not newer than this client's 811. Download the update from www.talvrinonline.com.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Server().Control("web/reset");
        OfferAndPress(1, c.version);
        EXPECT_EQ(Downloads().size(), c.downloads);
        EXPECT_EQ(ShownText(), c.shown);
        gui->CloseMessageBox();
        client->RunOneFrame();
    }
}

// A second Enter reaches the GUI before the first modal frame, while "New Version" waits for its
// removal: it presses nothing, and the first download runs to its end and hands over to the
// updater, which the player is asked to start.
TEST_F(UpdateOffer, ASecondEnterBeforeTheFirstFrameLeavesTheDownloadRunning) {
    Server().Control("web/update", R"({"padding": 100000, "chunk": 16384, "delay_ms": 10})");
    OfferAndPress(2);
    EXPECT_FALSE(client->App().GetWindow()->IsRunning()) << "the updater has the files";
    ASSERT_EQ(client->Boxes().Boxes().size(), 1u);
    EXPECT_EQ(client->Boxes().Boxes()[0].title, "Patching");
    EXPECT_EQ(Downloads().size(), 1u);
}

} // namespace
