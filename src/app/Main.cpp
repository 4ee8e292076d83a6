// The application object's life: creation, the start-up checks and the shut-down order.
#include "app/Main.h"

#include "app/CrashReporting.h"
#include "app/GraphicsFileState.h"
#include "app/MainProtocolHost.h"
#include "app/OptionsDialog.h"
#include "app/OptionsLoginSettings.h"
#include "app/ScreenshotWriter.h"
#include "dialogs/items_economy/TradeWindow.h"
#include "dialogs/library_social/ConfirmDialog.h"
#include "dialogs/library_social/CrashReportingConsentDialog.h"
#include "dialogs/library_social/GmBanWindow.h"
#include "dialogs/library_social/QuitDialog.h"
#include "engine/Cursor.h"
#include "engine/FontRegistry.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/SystemCursor.h"
#include "gamescreen/ChatSystem.h"
#include "gamescreen/GameScreen.h"
#include "gui/ClassicTheme.h"
#include "gui/GUIControl.h"
#include "gui/KGUI.h"
#include "gui/ModernTheme.h"
#include "login/LoginStore.h"
#include "login/ServiceAddress.h"
#include "login/WelcomeScreen.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "protocol/Protocol.h"
#include "settings/Keybinds.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "world/ItemTypes.h"
#include "world/OutfitLooks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

Main* instance = nullptr;

// The ban tool's requests go through the game connection the program holds when they are sent.
GmBanWindow::Requests BanRequests(std::function<Protocol*()> connection) {
    GmBanWindow::Requests requests;
    requests.banStatus = [connection](const std::string& name) {
        if (Protocol* protocol = connection())
            protocol->SendBanStatusRequest(name);
    };
    requests.banish = [connection](const std::string& name, int days, const std::string& comment, bool warning,
                                   const std::string& rule) {
        if (Protocol* protocol = connection())
            protocol->SendBanishPlayer(name, days, comment, warning ? 1 : 0, rule);
    };
    requests.unban = [connection](const std::string& name) {
        if (Protocol* protocol = connection())
            protocol->SendUnban(name);
    };
    return requests;
}

constexpr int MinimumWidth = 880;
constexpr int MinimumHeight = 680;
constexpr uint32_t TransparentFill = 0x00000000;
constexpr uint32_t DefaultTextColor = 0xffc8c8c8;

// A failed start-up step: its line on standard error, without a line end.
void ReportError(const char* text) {
    std::fputs(text, stderr);
}

} // namespace

Main* Main::GetInstance() {
    if (!instance)
        instance = new Main();
    return instance;
}

Main::Main() {
    if (!instance)
        instance = this;
    window = std::make_unique<KWindow>();
    KGUI::Install(*window);
    window->SetExposeHook([this](KWindow&) { PollConnection(); });
    options = std::make_unique<Options>();
    CrashReporting::FollowOptions(*options);
    // Drawing needs a theme: a stored value that names none gets the modern one.
    int theme = options->GetTheme();
    SetTheme(theme == 1 ? 1 : 0);
    window->GetGUI()->arrowKeysToGame = true;
    window->SetQuitCallback(&Main::QuitCallback);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    serviceBaseUrl = ::GetServiceBaseUrl();
    // Said once here; every login attempt then shows the player the same refusal.
    if (!IsAllowedServiceAddress(serviceBaseUrl))
        LogFailure("The login service address in TALVRIN_SERVICE is refused",
                   "it must be https, or http to this machine");
    loginStore = std::make_unique<LoginStore>(&serviceBaseUrl, std::make_unique<OptionsLoginSettings>(*options));
    protocolHost = std::make_unique<MainProtocolHost>(*this);
    consentDialog = std::make_unique<CrashReportingConsentDialog>(
        *window, [this](bool send) { options->SetCrashReporting(send); });
    confirmDialog = std::make_unique<ConfirmDialog>(*window);
    quitDialog = std::make_unique<QuitDialog>(*window, [this] {
        if (protocol)
            protocol->SendLogout();
    });
    // One for the program's run: the last name it asked about and the last record outlive every
    // game screen.
    gmBanWindow = std::make_unique<GmBanWindow>(*window, BanRequests([this] { return protocol.get(); }),
                                                [] { return static_cast<uint32_t>(KWindow::GetTicks()); });
    Keybinds::SetKeyNameSource([this](int key) { return window->GetKeyName(key); });
    WireChat();
}

Main::~Main() {
    DropPlayerTrade();
    // The screens and the options window reach Main while they go, so they go first.
    welcomeScreen.reset();
    gameScreen.reset();
    optionsDialog.reset();
    Keybinds::SetKeyNameSource({});
    Keybinds::SetMovementKeyListener({});
    Keybinds::ReleaseAll();
    // The looks' sprite masks belong to this window's renderer.
    OutfitLooks::GetInstance()->SetWindow(nullptr);
    // The chat is the process's: it goes back to whoever had it wired before this program.
    ChatSystem::Instance()->SetHooks(std::move(chatHooksBefore));
    if (instance == this)
        instance = nullptr;
}

void Main::DropPlayerTrade() {
    // A trade still open at the end is the protocol's to hold but nobody's to delete otherwise; it
    // shows on the GUI, so it goes while the GUI is there.
    if (protocol) {
        delete protocol->tradeWindow;
        protocol->tradeWindow = nullptr;
    }
}

bool Main::Init() {
    protocol = std::make_unique<Protocol>(*protocolHost);
    int width = 0;
    int height = 0;
    bool maximized = false;
    options->GetWindowSize(width, height, maximized);
    FitWindowSize(width, height, maximized);
    window->SetInitialSize(width, height);
    window->SetTitle("Talvrin Online", true);
    if (!window->CreateNativeWindow(maximized)) {
        ReportError("Couldn't create a window.");
        window->ShowMessageBox(
            {"Window Error",
             "The game window could not be created. Please install the latest graphics card "
             "drivers for your computer and try again.",
             MessageBoxError});
        return false;
    }
    window->SetMinimumSize(MinimumWidth, MinimumHeight);
    // The choice names the renderer the SDL engine asks SDL for; the other engines are not started.
    window->SetRenderDriver(options->GetEngineBackend());
    if (!window->CreateGraphicsEngine(KWindow::SDLEngineType)) {
        window->ShowMessageBox(
            {"Renderer Error",
             "Could not initialize the graphics renderer. Please install the latest graphics "
             "card drivers for your computer and try again.",
             MessageBoxError});
        ReportError("Could not initialize the renderer.");
        return false;
    }
    switch (CheckGraphicsFile(window->GetSpriteStore()->Load(GetExecutablePath("talvrin.gfx")))) {
    case GraphicsFileState::Missing:
        ReportError("The graphics file talvrin.gfx is missing.");
        window->ShowMessageBox(
            {"Graphics Error",
             "The graphics file talvrin.gfx is missing. Please redownload Talvrin Online to fix "
             "this issue.",
             MessageBoxError});
        return false;
    case GraphicsFileState::OutOfDate:
        ReportError("The graphics file talvrin.gfx is out of date.");
        window->ShowMessageBox(
            {"Graphics Error",
             "The graphics file talvrin.gfx is out of date. Please redownload Talvrin Online to "
             "fix this issue.",
             MessageBoxError});
        return false;
    case GraphicsFileState::Usable:
        break;
    }
    SetFont(options->GetFont());
    ItemTypes::GetInstance();
    OutfitLooks::GetInstance()->SetWindow(window.get());
    // The arrow icons up, down, left and right of scroll bars, tabs and tables.
    GUIControl* root = window->GetGUI()->root;
    root->SetThemeInsets(5, 6, 8, 9);
    GUIStyle style;
    style.backgroundSprite = options->GetSkin();
    style.lightColor = options->GetSkinLightShade().Value();
    style.darkColor = options->GetSkinDarkShade().Value();
    style.fillColor = TransparentFill;
    style.textColor = DefaultTextColor;
    root->SetStyleRecursive(style);
    LoadCursors();
    window->SetSystemCursor(SystemCursorArrow);
    optionsDialog = std::make_unique<OptionsDialog>();
    welcomeScreen = std::make_unique<WelcomeScreen>(*loginStore, LoginServices());
    return true;
}

void Main::FitWindowSize(int& width, int& height, bool maximized) {
    // A stored size no screen can show keeps the window from opening, and the file from ever
    // being mended by the client: the size is brought within the display and the renderers, and
    // the value that opened the window is the one kept.
    int largestWidth = 0;
    int largestHeight = 0;
    int fitWidth = std::max(width, MinimumWidth);
    int fitHeight = std::max(height, MinimumHeight);
    if (window->LargestWindowSize(largestWidth, largestHeight)) {
        fitWidth = std::min(fitWidth, largestWidth);
        fitHeight = std::min(fitHeight, largestHeight);
    }
    if (fitWidth == width && fitHeight == height)
        return;
    width = fitWidth;
    height = fitHeight;
    if (options->mainFile->HasKey(Settings::WindowWidth.section, Settings::WindowWidth.key))
        options->SetWindowSize(width, height, maximized);
}

void Main::SetTheme(int theme) {
    if (theme == 0)
        window->GetGUI()->SetTheme(new ModernTheme());
    else if (theme == 1)
        window->GetGUI()->SetTheme(new ClassicTheme());
}

void Main::SetFont(int key) {
    const std::vector<FontDefinition>& fonts = FontRegistry();
    if (fonts.empty())
        return;
    auto match = std::find_if(fonts.begin(), fonts.end(),
                              [key](const FontDefinition& font) { return font.spriteId == key; });
    ApplyFont(*window, match != fonts.end() ? *match : fonts.front());
}

void Main::Shutdown() {
    // One write, once the screens have put what they keep into the settings; the options
    // window's teardown then finds nothing new to write.
    welcomeScreen.reset();
    DropPlayerTrade();
    gameScreen.reset();
    // Nothing of ours runs past the shut-down: the game connection's thread and the login
    // service's transfers end here, the screenshot writer once no frame can ask for another.
    // What the player asked for last (the logout of a quit) still leaves first.
    if (protocol)
        protocol->GetConnection().FlushQueued(QuitFlushMs);
    protocol.reset();
    loginStore.reset();
    Keybinds::SetMovementKeyListener({});
    options->Save();
    optionsDialog.reset();
    options.reset();
    // The cursors, key names and held keys belong to the window's SDL state, which goes with it.
    dragCursor.reset();
    hoverCursor.reset();
    Keybinds::SetKeyNameSource({});
    Keybinds::ReleaseAll();
    OutfitLooks::GetInstance()->SetWindow(nullptr);
    window.reset();
    screenshotWriter.reset();
}

void Main::QuitCallback() {
    GetInstance()->OnQuit();
}
