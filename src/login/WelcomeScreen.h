#pragma once
#include "login/WelcomeScreenServices.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class BackgroundSlideshow;
class CharList;
class CrashReportingConsentDialog;
class GUIButton;
class GUICheckbox;
class GUIDropdown;
class GUITextbox;
class GameNewsDialog;
class KFont;
class KGUI;
class KWindow;
class LoginStore;
class SignalConnection;

// The login screen: the login form with its saved accounts, the game proxy list, the news
// window, the "Game notification" box and the background slideshow. It turns the form into
// login-store requests, shows their progress and errors, opens the multi-factor dialog and the
// character list, and hands an issued ticket to the game connection. Main owns one while no
// game screen exists.
class WelcomeScreen {
public:
    static constexpr int OptionsButtonId = 2;
    static constexpr int AboutButtonId = 7;
    static constexpr int RegisterButtonId = 261;
    static constexpr int LoginButtonId = 11;
    static constexpr int LoginNameLabelId = 14;
    static constexpr int LoginNameBoxId = 13;
    static constexpr int PasswordLabelId = 15;
    static constexpr int PasswordBoxId = 16;
    static constexpr int ProxyListId = 366;
    static constexpr int ProxyLabelId = 367;
    // Owner key of the proxy list's hover text.
    static constexpr int TooltipOwner = 9;
    // The program's options window: while it is open, Enter logs nobody in.
    static constexpr int OptionsWindowId = 172;

    // The services are the program's, lent for the screen's whole life.
    WelcomeScreen(LoginStore& store, const WelcomeScreenServices& services);
    ~WelcomeScreen();
    WelcomeScreen(const WelcomeScreen&) = delete;
    WelcomeScreen& operator=(const WelcomeScreen&) = delete;

    void Layout();
    void Update();
    void Draw();
    // The Enter key and the login button.
    void OnEnter();
    // Asks for the character list again while the store still holds a session token.
    void RefetchCharacters();
    void OpenRegistrationPage();
    void FillSavedAccounts();
    void FillProxyList();
    void UpdateNotification();
    // A saved login name as the selector shows it: its first and last byte around stars.
    static std::string MaskLoginName(const std::string& name);

    bool IsSavedAccountMode() const { return savedAccountMode; }
    CharList& GetCharList() { return *charList; }
    GameNewsDialog* GetNewsWindow() const { return newsWindow; }
    GUIDropdown* GetSavedAccounts() const { return savedAccounts; }
    GUIButton* GetForgetButton() const { return forgetButton; }
    GUIButton* GetModeButton() const { return modeButton; }
    GUICheckbox* GetRememberBox() const { return rememberBox; }
    const std::string& GetNotification() const { return notification; }

private:
    void CreateControls();
    void OnLoginResult();
    void OnCharacterList();
    void OnCharacterTicket();
    // The progress box: the toolkit's message box titled "Connecting", which cannot be closed,
    // in place of the login message box.
    void ShowProgress(const char* text);
    // A failed character or ticket request; an expired session also returns the form to typed
    // login with empty boxes.
    void ShowAccountError(const std::string& code, const std::string& text);

    WelcomeScreenServices services;
    KWindow* window;
    KGUI* gui;
    LoginStore* store;
    std::unique_ptr<CrashReportingConsentDialog> consentDialog;
    GameNewsDialog* newsWindow = nullptr;
    std::unique_ptr<CharList> charList;
    GUICheckbox* rememberBox = nullptr;
    GUITextbox* loginNameBox = nullptr;
    GUITextbox* passwordBox = nullptr;
    GUIDropdown* savedAccounts = nullptr;
    GUIButton* forgetButton = nullptr;
    GUIButton* modeButton = nullptr;
    GUIButton* loginButton = nullptr;
    bool savedAccountMode = false;
    // The progress box shows for a running login, so that it goes if the login is dropped.
    bool loginProgressShown = false;
    // The saved account picked in the selector. Kept here, since two masked names can read alike.
    int selectedAccount = 0;
    std::string notification;
    int notificationLines = 0;
    // The status text and font the notification was last wrapped from: it is wrapped again only
    // when one of them changed, not at every refresh.
    std::string wrappedStatus;
    const KFont* wrappedWith = nullptr;
    // The tick of the last timed refresh; none before the first frame.
    std::optional<uint32_t> lastNotificationTick;
    std::unique_ptr<BackgroundSlideshow> slideshow;
    std::unique_ptr<SignalConnection> subscription;
};
