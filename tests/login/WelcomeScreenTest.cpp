// The login screen inside the whole client, without a reachable login service: the store's
// records are set by hand and announced, as the store does when a reply arrives.
#include "login/WelcomeScreen.h"

#include "StartedClient.h"
#include "app/Main.h"
#include "app/OptionsDialog.h"
#include "dialogs/library_social/AboutDialog.h"
#include "dialogs/library_social/CrashReportingConsentDialog.h"
#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUIDropdown.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "login/AuthenticatorDialog.h"
#include "login/CharList.h"
#include "login/LoginServiceTexts.h"
#include "login/LoginStore.h"
#include "login/SessionTokens.h"
#include "panels/GameMessageBox.h"
#include "world/OutfitLooks.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Starts a whole client for each test and keeps bare pointers into it, which stay valid as long as
// the client member lives. Tests write a request's record in the store, emit its signal and look
// at what the screen did.
class WelcomeScreenTest : public testing::Test {
protected:
    // A failed ASSERT here makes the test framework skip the test body, so the bodies can use the
    // pointers without checking that the client started.
    void SetUp() override {
        ASSERT_TRUE(client.Start());
        screen = client.App().GetWelcomeScreen();
        store = client.App().GetLoginStore();
        gui = client.App().GetWindow()->GetGUI();
        // The crash-report question of a fresh configuration covers the form.
        if (GUIControl* consent = gui->FindControl(CrashReportingConsentDialog::WindowId))
            gui->RemoveControl(consent, true);
        client.RunOneFrame();
    }

    // Gives null when the id is absent or belongs to another kind of control. Callers use the
    // result unchecked, so pass ids of text boxes that the screen is known to hold.
    GUITextbox* Box(int id) { return dynamic_cast<GUITextbox*>(gui->FindControl(id)); }
    // An empty result also stands for no box at all, so a comparison with a real text fails when
    // the box is missing.
    std::string MessageText() {
        auto* box = dynamic_cast<GameMessageBox*>(gui->FindControl(GameMessageBox::WindowId));
        return box ? box->text->GetText() : "";
    }

    // State and code must be in place before the signal goes out, because the screen reads them
    // while handling it. Tests look at the result straight after this call, without a frame
    // between, so they count on Emit having run its handlers when it returns.
    void FailLogin(const std::string& code) {
        store->Login().state = RequestFailed;
        store->Login().error = code;
        store->signal.Emit();
    }

    // Sets the texts directly instead of sending keys, so it also works while the boxes are hidden
    // or disabled, as they are for saved accounts.
    void Type(const std::string& name, const std::string& password) {
        Box(WelcomeScreen::LoginNameBoxId)->SetText(name);
        Box(WelcomeScreen::PasswordBoxId)->SetText(password);
    }

    StartedClient client;
    WelcomeScreen* screen = nullptr;
    LoginStore* store = nullptr;
    KGUI* gui = nullptr;
};

TEST(WelcomeScreenMask, ShowsTheFirstAndLastByteAroundOneStarPerByteAfterTheFirst) {
    struct Case {
        const char* name;
        const char* masked;
    };
    // The stars count the bytes after the first, and the last byte is shown after them: "demo" has
    // three such bytes and becomes "d***o", one character longer than the name. Names of up to two
    // bytes give a lone star, since showing both ends would reveal them whole.
    for (const Case& c : {Case{"", "*"}, Case{"a", "*"}, Case{"ab", "*"}, Case{"abc", "a**c"},
                          Case{"demo", "d***o"}, Case{"ab=cd", "a****d"}})
        EXPECT_EQ(WelcomeScreen::MaskLoginName(c.name), c.masked) << c.name;
}

TEST_F(WelcomeScreenTest, EveryFailedRequestShowsItsOwnTextAndLeavesTheFormUsable) {
    struct Case {
        const char* kind;
        std::string code;
        // The expected text comes from the function for that kind of request, so the cases check
        // which text is chosen for a failure and not its wording.
        std::function<std::string(const std::string&)> text;
    };
    std::vector<Case> cases;
    // The code "missing_authenticator" is left out because it opens a dialog instead of a message
    // box; it has a test of its own.
    for (const char* code : {"network_", "internal_", "rate_limit", "invalid_authenticator", "authentication_",
                             "banned", "unknown", "invalid_credentials"})
        cases.push_back({"login", code, LoginErrorText});
    // Several codes return in more than one list, because the same code is worded by a different
    // function for each kind of request.
    for (const char* code : {"network_", "internal_", "banned", "authentication_", "rate_limit", "odd"})
        cases.push_back({"characters", code, CharactersErrorText});
    for (const char* code : {"network_", "internal_", "defunct_world", "unavailable_world", "banned", "trade_lock",
                             "authentication_", "odd"})
        cases.push_back({"ticket", code, TicketErrorText});
    // Nothing closes the message box between cases, so each failure has to put its own text in
    // place of the one before.
    for (const Case& c : cases) {
        std::string kind = c.kind;
        if (kind == "login") {
            FailLogin(c.code);
        } else if (kind == "characters") {
            store->Characters().state = RequestFailed;
            store->Characters().error = c.code;
            store->signal.Emit();
        } else {
            store->Ticket().state = RequestFailed;
            store->Ticket().error = c.code;
            store->signal.Emit();
        }
        EXPECT_EQ(MessageText(), c.text(c.code)) << kind << " " << c.code;
        EXPECT_EQ(dynamic_cast<GUIDialog*>(gui->FindControl(GameMessageBox::WindowId))->title, LoginErrorTitle);
        // Checked before a frame runs: the handler itself must put the failed request back to
        // idle, or the form could not start another.
        EXPECT_TRUE(store->IsIdle()) << kind << " " << c.code << ": the request state is back to idle";
        client.RunOneFrame();
        EXPECT_FALSE(gui->FindControl(WelcomeScreen::LoginButtonId)->HasFlag(GUIControlFlag::Disabled));
    }
}

// Needs a client of its own, because the service address is given at construction and the fixture
// uses the default one. The removal of the consent dialog is repeated here for the same reason.
TEST(WelcomeScreenRefusedService, ALoginTellsThePlayerThatTheServiceAddressIsRefused) {
    StartedClient client("http://login.example.com");
    ASSERT_TRUE(client.Start());
    KGUI* gui = client.App().GetWindow()->GetGUI();
    if (GUIControl* consent = gui->FindControl(CrashReportingConsentDialog::WindowId))
        gui->RemoveControl(consent, true);
    dynamic_cast<GUITextbox*>(gui->FindControl(WelcomeScreen::LoginNameBoxId))->SetText("demo");
    dynamic_cast<GUITextbox*>(gui->FindControl(WelcomeScreen::PasswordBoxId))->SetText("demo");
    ASSERT_TRUE(client.Click(WelcomeScreen::LoginButtonId));
    // The refusal shows up while the main loop runs, not necessarily during the click, so up to
    // ten frames are tried. Giving up with null lets the assertion below report a missing box
    // instead of hanging the test.
    auto* box = [&]() -> GameMessageBox* {
        for (int frame = 0; frame < 10; ++frame) {
            client.RunOneFrame();
            if (auto* shown = dynamic_cast<GameMessageBox*>(gui->FindControl(GameMessageBox::WindowId)))
                return shown;
        }
        return nullptr;
    }();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text->GetText(), LoginErrorText("refused_address_"));
}

TEST_F(WelcomeScreenTest, AMissingCodeOpensTheMultiFactorDialogInsteadOfAText) {
    FailLogin("missing_authenticator");
    EXPECT_EQ(gui->FindControl(GameMessageBox::WindowId), nullptr);
    auto* dialog = dynamic_cast<AuthenticatorDialog*>(gui->FindControl(AuthenticatorDialog::WindowId));
    ASSERT_NE(dialog, nullptr);
    // The focus must already be in the code box, so that the player can type the code without
    // clicking first.
    EXPECT_EQ(gui->focus, dialog->GetCodeBox());
    FailLogin("missing_authenticator");
    // The frame lets a replaced dialog that is still closing go away before the count.
    client.RunOneFrame();
    // Counts the root's children by hand, because FindControl returns a single control and would
    // hide a second dialog with the same id.
    int dialogs = 0;
    for (GUIControl* control : gui->root->children)
        dialogs += control->id == AuthenticatorDialog::WindowId;
    EXPECT_EQ(dialogs, 1) << "a second request for a code replaces the dialog";
}

// The blockers are put up and taken away one after another while the form stays filled. The last
// Enter then logs in, which shows that the earlier ones were held back by the blockers and not by
// the form.
TEST_F(WelcomeScreenTest, EnterActsOnTheTopmostThingFirst) {
    // A login that cannot reach the service is running after Enter, or nothing is.
    auto loginStarted = [&] { return store->Login().state == RequestRunning; };

    Type("", "secret");
    screen->OnEnter();
    EXPECT_FALSE(loginStarted()) << "an empty name starts nothing";

    // From here on the form is complete, so a login that does not start can only be due to what
    // lies over it.
    Type("demo", "demo");
    GameMessageBox::Show(*gui, "Login Error", "text");
    screen->OnEnter();
    EXPECT_EQ(gui->FindControl(GameMessageBox::WindowId), nullptr) << "Enter only closes the error";
    EXPECT_FALSE(loginStarted());

    // The disabled button is what marks a box as a progress box. With the flag set Enter must
    // leave the box alone, and with the flag cleared the same box closes.
    gui->ShowMessageBox("Connecting", "busy");
    gui->FindControl(KGUI::MessageBoxButtonId)->AddFlags(GUIControlFlag::Disabled);
    screen->OnEnter();
    // A box closed by Enter goes away during a frame, so without this one the check that it stays
    // would prove nothing.
    client.RunOneFrame();
    EXPECT_NE(gui->FindControl(KGUI::MessageBoxId), nullptr) << "a progress box stays";
    EXPECT_FALSE(loginStarted());
    gui->FindControl(KGUI::MessageBoxButtonId)->ClearFlags(GUIControlFlag::Disabled);
    screen->OnEnter();
    client.RunOneFrame();
    EXPECT_EQ(gui->FindControl(KGUI::MessageBoxId), nullptr) << "a closable box closes";

    // A plain GUIDialog with the right id is enough to hold the form back, so the screen must
    // recognise these windows by id and not by type.
    for (int window : {AboutDialog::WindowId, CharList::WindowId}) {
        auto* blocker = new GUIDialog;
        blocker->id = window;
        gui->AddControl(blocker, true);
        screen->OnEnter();
        EXPECT_FALSE(loginStarted()) << window;
        gui->RemoveControl(blocker, true);
    }

    screen->OnEnter();
    EXPECT_TRUE(loginStarted());
}

// A window closed and opened again in one pump is there after it: the closing one goes, and the
// opener builds the window anew instead of counting the closing one as open.
TEST_F(WelcomeScreenTest, AWindowClosedAndOpenedInOnePumpIsShownAfterIt) {
    // The character list has no opener button. It opens when a successful characters reply is
    // announced, so this stands in for the press, and an openerButton of 0 selects it below.
    auto showCharacters = [&] {
        store->Characters().state = RequestSucceeded;
        CharactersResponse reply;
        reply.characters = {{1, "Hero", "Devland", "Devland", 8, "", "Knight"}};
        store->Characters().characters = reply;
        store->signal.Emit();
    };
    // The button's own action, as a click runs it.
    auto press = [&](int id) {
        // A failed ASSERT inside a lambda leaves only the lambda, not the test, and it compiles
        // only because the lambda returns nothing.
        auto* button = gui->FindScreenControl<GUIButton>(id);
        ASSERT_NE(button, nullptr) << id;
        button->Click(-1, -1);
    };
    // Looks for the button inside the named window only, so a control elsewhere with the same id
    // cannot be clicked by mistake.
    auto close = [&](int window, int button) {
        auto* found = dynamic_cast<GUIButton*>(gui->FindIn(window, button));
        ASSERT_NE(found, nullptr) << window;
        found->Click(-1, -1);
    };
    struct Case {
        int window;
        int closeButton;
        int openerButton;
    } cases[] = {
        {AboutDialog::WindowId, AboutDialog::CloseButtonId, WelcomeScreen::AboutButtonId},
        {OptionsDialog::WindowId, OptionsDialog::CloseId, WelcomeScreen::OptionsButtonId},
        {CharList::WindowId, CharList::CancelButtonId, 0},
    };
    for (const Case& c : cases) {
        auto open = [&] {
            if (c.openerButton != 0)
                press(c.openerButton);
            else
                showCharacters();
        };
        open();
        client.RunOneFrame();
        ASSERT_NE(gui->FindWindow(c.window), nullptr) << c.window;
        // No frame runs between this close and the next open, which puts both into one pump. The
        // closing window is still in the GUI when the opener looks for an open one.
        close(c.window, c.closeButton);
        open();
        client.RunOneFrame();
        GUIDialog* shown = gui->FindWindow(c.window);
        ASSERT_NE(shown, nullptr) << c.window;
        EXPECT_FALSE(shown->IsClosing()) << c.window;
        // This time nothing reopens the window, so one frame must remove it and set the default
        // button back to 0. Otherwise Enter would still point at a button that is gone.
        close(c.window, c.closeButton);
        client.RunOneFrame();
        EXPECT_EQ(gui->FindWindow(c.window), nullptr) << c.window;
        EXPECT_EQ(gui->defaultButtonId, 0) << c.window << " gave up its Enter button";
    }

    // Enter right after the window's own close logs in: a closing window no longer holds the form.
    press(WelcomeScreen::AboutButtonId);
    client.RunOneFrame();
    Type("demo", "demo");
    // Again no frame before Enter: the window is still present but closing, and that state must
    // not count as a blocker.
    close(AboutDialog::WindowId, AboutDialog::CloseButtonId);
    screen->OnEnter();
    EXPECT_EQ(store->Login().state, RequestRunning);
}

// The error box differs from the blockers above in that Enter itself may close it. Once its button
// has been clicked, Enter must not be spent on closing it again but must reach the form, although
// the box stays in the GUI until the next frame.
TEST_F(WelcomeScreenTest, EnterRightAfterTheErrorBoxIsClosedLogsIn) {
    GameMessageBox::Show(*gui, "Login Error", "text");
    client.RunOneFrame();
    Type("demo", "demo");
    auto* close = dynamic_cast<GUIButton*>(gui->FindIn(GameMessageBox::WindowId, KGUI::MessageBoxButtonId));
    ASSERT_NE(close, nullptr);
    close->Click(-1, -1);
    screen->OnEnter();
    EXPECT_EQ(store->Login().state, RequestRunning);
    client.RunOneFrame();
    EXPECT_EQ(gui->FindWindow(GameMessageBox::WindowId), nullptr);
}

TEST_F(WelcomeScreenTest, EnterInTheMultiFactorDialogRepeatsTheLoginWithTheCode) {
    // The store keeps the name and password of the attempt that was asked for a code. The dialog
    // has no boxes for them in this test, so they have to be there before the failure is
    // announced.
    store->Login().loginName = "guarded";
    store->Login().password = "guarded";
    FailLogin("missing_authenticator");
    auto* dialog = dynamic_cast<AuthenticatorDialog*>(gui->FindControl(AuthenticatorDialog::WindowId));
    ASSERT_NE(dialog, nullptr);
    dialog->GetCodeBox()->SetText("123456");
    Type("someone", "else");
    screen->OnEnter();
    EXPECT_EQ(store->Login().state, RequestRunning);
    // The dialog's button is looked at after a frame, in which the dialog takes over the running
    // state of the request.
    client.RunOneFrame();
    EXPECT_TRUE(gui->FindControl(AuthenticatorDialog::LoginButtonId)->HasFlag(GUIControlFlag::Disabled))
        << "no second attempt while the first runs";
}

TEST_F(WelcomeScreenTest, SavedAccountsSwitchTheModeAndForgetEmptiesIt) {
    EXPECT_FALSE(screen->IsSavedAccountMode());
    client.RunOneFrame();
    EXPECT_TRUE(screen->GetModeButton()->HasFlag(GUIControlFlag::Disabled)) << "nothing saved to switch to";

    // Tokens put straight into the store do not reach the screen by themselves; FillSavedAccounts
    // makes it read them. Finding some, it changes to saved accounts without a click on the mode
    // button.
    store->Sessions().Set("alice", "token-a");
    store->Sessions().Set("bo", "token-b");
    screen->FillSavedAccounts();
    client.RunOneFrame();
    EXPECT_TRUE(screen->IsSavedAccountMode());
    EXPECT_TRUE(Box(WelcomeScreen::LoginNameBoxId)->HasFlag(GUIControlFlag::Hidden));
    EXPECT_TRUE(Box(WelcomeScreen::PasswordBoxId)->HasFlag(GUIControlFlag::Disabled));
    EXPECT_FALSE(screen->GetSavedAccounts()->HasFlag(GUIControlFlag::Hidden));

    // Enter asks for the characters of the selected account with its saved token.
    screen->OnEnter();
    // A saved token takes the place of the password, so Enter goes straight to the characters
    // request and skips the login request.
    EXPECT_EQ(store->Characters().state, RequestRunning);

    client.Click(*screen->GetModeButton());
    client.RunOneFrame();
    EXPECT_FALSE(screen->IsSavedAccountMode());
    EXPECT_FALSE(Box(WelcomeScreen::LoginNameBoxId)->HasFlag(GUIControlFlag::Hidden));
    // The mode changes within the click itself, so it can be checked without another frame.
    client.Click(*screen->GetModeButton());
    EXPECT_TRUE(screen->IsSavedAccountMode());

    client.RunOneFrame();
    // Forgetting acts on the selected account, here "alice", and leaves "bo". With two accounts
    // both outcomes are covered: the mode stays while one is left and returns to typed login when
    // the list is empty.
    client.Click(*screen->GetForgetButton());
    ASSERT_EQ(store->Sessions().List().size(), 1u);
    EXPECT_EQ(store->Sessions().List()[0].loginName, "bo");
    EXPECT_TRUE(screen->IsSavedAccountMode());
    client.RunOneFrame();
    client.Click(*screen->GetForgetButton());
    EXPECT_FALSE(store->Sessions().HasAny());
    EXPECT_FALSE(screen->IsSavedAccountMode()) << "the last one forgotten";
}

TEST_F(WelcomeScreenTest, AnExpiredSessionReturnsToTypedLoginWithEmptyBoxes) {
    store->Sessions().Set("alice", "token-a");
    screen->FillSavedAccounts();
    // The boxes are filled first so that finding them empty afterwards shows that the handler
    // cleared them.
    Type("alice", "pw");
    store->Characters().state = RequestFailed;
    // For a characters request this code means that the saved session no longer holds, so the
    // player has to type name and password again.
    store->Characters().error = "authentication_";
    store->signal.Emit();
    EXPECT_FALSE(screen->IsSavedAccountMode());
    EXPECT_EQ(Box(WelcomeScreen::LoginNameBoxId)->GetText(), "");
    EXPECT_EQ(Box(WelcomeScreen::PasswordBoxId)->GetText(), "");
    EXPECT_EQ(gui->focus, Box(WelcomeScreen::LoginNameBoxId));
}

TEST_F(WelcomeScreenTest, TheRememberBoxFollowsAndSetsTheSetting) {
    GUICheckbox* remember = screen->GetRememberBox();
    EXPECT_TRUE(remember->checked) << "true when never answered";
    // Press and release go through the GUI at one point, 5 pixels inside the box's corner, so the
    // click takes the same way as one of the player's and must reach the stored setting.
    gui->OnMouseDown(remember->x + 5, remember->y + 5, 0);
    gui->OnMouseUp(remember->x + 5, remember->y + 5, 0);
    EXPECT_FALSE(store->IsRememberLogin());
    screen->Layout();
    // The box is asked for again instead of using the earlier pointer, so the test does not rely
    // on Layout keeping the same control. The new state must come from the setting.
    EXPECT_FALSE(screen->GetRememberBox()->checked);
}

TEST_F(WelcomeScreenTest, ProgressBoxesCannotBeClosedByThePlayer) {
    struct Case {
        std::function<void()> start;
        const char* text;
    };
    const Case cases[] = {
        {[&] { store->Login().state = RequestRunning; }, ConnectingToLoginService},
        {[&] { store->Characters().state = RequestRunning; }, GettingPlayerCharacters},
        {[&] { store->Ticket().state = RequestRunning; }, IssuingLoginTicket},
    };
    for (const Case& c : cases) {
        // All three records are cleared before one is set running. Without that the request of the
        // previous case would still be running and could decide the text.
        store->Login().Clear();
        store->Characters().Clear();
        store->Ticket().Clear();
        c.start();
        store->signal.Emit();
        GUIControl* box = gui->FindControl(KGUI::MessageBoxId);
        ASSERT_NE(box, nullptr) << c.text;
        EXPECT_EQ(dynamic_cast<GUIDialog*>(box)->title, ConnectingTitle);
        // The disabled button is also how Enter tells a progress box from one it may close, so
        // losing the flag would let the player dismiss a box while its request runs.
        EXPECT_TRUE(box->FindById(KGUI::MessageBoxButtonId)->HasFlag(GUIControlFlag::Disabled)) << c.text;
    }
}

TEST_F(WelcomeScreenTest, OptionsOpensTheOptionsWindowAndEnterThenLeavesTheFormAlone) {
    client.Click(WelcomeScreen::OptionsButtonId);
    client.RunOneFrame();
    ASSERT_NE(gui->FindControl(OptionsDialog::WindowId), nullptr);
    // With both boxes filled, the open options window is the one thing left that can keep Enter
    // from starting a login.
    Type("demo", "demo");
    screen->OnEnter();
    EXPECT_EQ(store->Login().state, RequestIdle);
}

TEST_F(WelcomeScreenTest, LinksOpenTheirPagesThroughTheWebPageOpener) {
    client.Click(WelcomeScreen::RegisterButtonId);
    // The test client's page opener keeps the addresses it is given, so the count shows that one
    // click opens one page and the whole address can be compared, query included.
    ASSERT_EQ(client.Pages().Pages().size(), 1u);
    EXPECT_EQ(client.Pages().Pages()[0], "https://www.talvrinonline.com/account/register/"
                                         "?utm_campaign=client&utm_source=client&utm_medium=Linux");
}

TEST_F(WelcomeScreenTest, TheCharacterListComposesItsPreviewsWhenFilledAndNeverInASteadyFrame) {
    // A look is a text of nine numbers parted by semicolons, the last six being colours. The
    // records try a complete look, one without a sprite, one that is too short, one with fields
    // that are not numbers, and one with colours out of range.
    CharactersResponse reply;
    reply.characters = {
        {1, "Drawn", "Devland", "Devland", 8, "4780;0;0;78;0;2;94;86;115", "Knight"},
        {2, "Unknown look", "Devland", "Devland", 9, "2000000;0;0;1;2;3;4;5;6", "Knight"},
        {3, "Short text", "Devland", "Devland", 10, "4812;1;2", "Knight"},
        {4, "Hostile", "Devland", "Devland", 11, "-5;x;99999999999;-1;300;7;1000;a;b", "Knight"},
        // Colour indexes past the palette read its first entry, never beyond it.
        {5, "Wild colours", "Devland", "Devland", 12, "4780;0;0;300;-1;999;1000;-7;2147483647", "Knight"},
    };
    store->Characters().state = RequestSucceeded;
    store->Characters().characters = reply;
    // Read before the signal, because the pictures are composed while the reply is handled;
    // reading it later would miss them.
    int composedBefore = OutfitLooks::GetInstance()->GetCompositionCount();
    store->signal.Emit();
    const auto& rows = screen->GetCharList().Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_NE(rows[0]->preview, nullptr);
    EXPECT_EQ(rows[1]->preview, nullptr) << "no sprite, no picture";
    EXPECT_EQ(rows[2]->outfit, Outfit{}) << "fewer than nine numbers keep the default look";
    EXPECT_NE(rows[2]->preview, nullptr);
    EXPECT_EQ(rows[3]->preview, nullptr);
    EXPECT_NE(rows[4]->preview, nullptr);
    int composed = OutfitLooks::GetInstance()->GetCompositionCount();
    // Rows 0, 2 and 4 got a picture and add one composition each. Rows 1 and 3 have none and must
    // not be counted.
    EXPECT_EQ(composed - composedBefore, 3);
    // Ten frames without a change must leave the count alone: drawing reuses the kept pictures, as
    // composing them in each frame would be wasted work.
    for (int frame = 0; frame < 10; ++frame)
        client.RunOneFrame();
    EXPECT_EQ(OutfitLooks::GetInstance()->GetCompositionCount(), composed);
    auto* list = dynamic_cast<GUISelect*>(gui->FindControl(CharList::ListId));
    ASSERT_NE(list, nullptr);
    // The list item refers to the very texture that the row owns, so a row must not be dropped
    // while the list still shows it.
    EXPECT_EQ(list->GetItem(0)->texture, rows[0]->preview.get());
    EXPECT_EQ(list->GetItem(3)->detailRight, "Level 11");
}

TEST_F(WelcomeScreenTest, EnterGameNeedsARowAndStaysOffWhileATicketIsHeld) {
    store->Characters().state = RequestSucceeded;
    store->Characters().characters = CharactersResponse{};
    store->signal.Emit();
    ASSERT_NE(gui->FindControl(CharList::WindowId), nullptr);
    // Called directly, past the button. With an empty list it has to return before it asks for a
    // ticket for a row that does not exist.
    screen->GetCharList().EnterGame();
    EXPECT_EQ(store->Ticket().state, RequestIdle) << "no row, no ticket";

    client.RunOneFrame();
    GUIControl* enter = gui->FindControl(CharList::EnterGameButtonId);
    // The button stays enabled even though the list is empty, so the guard against a missing row
    // is in EnterGame and not in the button.
    EXPECT_FALSE(enter->HasFlag(GUIControlFlag::Disabled));
    // No signal is sent after this change: the button follows the held ticket from frame to frame,
    // and one frame is enough to turn it off.
    store->Ticket().ticket = TicketResponse{};
    client.RunOneFrame();
    EXPECT_TRUE(enter->HasFlag(GUIControlFlag::Disabled)) << "an issued ticket keeps it off until the store resets";
    // Reset drops the ticket but must leave the character window standing, as the same button is
    // read again below.
    store->Reset();
    client.RunOneFrame();
    EXPECT_FALSE(enter->HasFlag(GUIControlFlag::Disabled));
}

// The current time is passed in, so the line can be checked without a client or a clock. What
// counts is end minus now: 0 is no longer premium, and 1001 - 1000 leaves "1 second", in the
// singular.
TEST(CharListPremium, AnEndAtTheCurrentSecondIsNoPremium) {
    struct Case {
        int end;
        int64_t now;
        PremiumLine line;
    };
    // In the last case 90 * 60 is 5400 seconds, which is split into 1 hour and 30 minutes. An end
    // of 0 lies far before now and gives the same line as an end at this very second.
    const Case cases[] = {
        {1000, 1000, {"This account is not premium.", 0xff3232c8, 255}},
        {0, 1000, {"This account is not premium.", 0xff3232c8, 255}},
        {1001, 1000, {"1 second left", 0xff00c800, 305}},
        {1000 + 90 * 60, 1000, {"1 hour 30 minutes left", 0xff00c800, 305}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharList::PremiumLineAt(c.end, c.now), c.line) << c.end;
}

} // namespace
