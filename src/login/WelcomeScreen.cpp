// The login screen: its controls, layout, frame update and drawing, and the Enter key. The
// handlers of the login store's results are in WelcomeScreenResults.cpp.
#include "login/WelcomeScreen.h"

#include "dialogs/library_social/AboutDialog.h"
#include "dialogs/library_social/CrashReportingConsentDialog.h"
#include "dialogs/library_social/GameNewsDialog.h"
#include "engine/Clock.h"
#include "engine/FrameCache.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/TextEncoding.h"
#include "engine/UnixTime.h"
#include "engine/WordWrap.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUIDropdown.h"
#include "gui/GUISelect.h"
#include "gui/GUIText.h"
#include "gui/GUITextbox.h"
#include "gui/GUITheme.h"
#include "gui/KGUI.h"
#include "login/AuthenticatorDialog.h"
#include "login/BackgroundSlideshow.h"
#include "login/CharList.h"
#include "login/GameWebsite.h"
#include "login/LoginStore.h"
#include "login/SessionTokens.h"
#include "login/WebPage.h"
#include "panels/GameMessageBox.h"
#include "settings/Options.h"
#include "stores/ChangeSignal.h"

#include <algorithm>
#include <cstddef>

namespace {

// The slideshow: three pictures, each the bottom 2048 by 1151 of a 2048 by 2048 sprite.
const std::vector<int> SlideSprites = {3, 14559, 14560};
constexpr int64_t SlideHoldMs = 6000;
constexpr int64_t SlideFadeMs = 600;
constexpr int SlideTextureSize = 2048;
// The top follows from the other two sizes, 2048 - 1151 = 897, so the three change together.
constexpr int SlidePictureTop = 897;
constexpr int SlidePictureHeight = 1151;

constexpr int LogoSprite = 9783;
constexpr int ForgetIconSprite = 11926;
constexpr int ModeIconAtStart = 10312;
constexpr int ModeIconSavedAccounts = 14299;
constexpr int ModeIconTypedLogin = 14290;

constexpr uint32_t RegisterLabelColor = 0xff2cc064;
constexpr uint32_t PanelFill = 0x1e000000;
constexpr uint32_t NotificationEdge = 0x1effffff;
constexpr uint32_t NotificationFill = 0xdc000000;
constexpr uint32_t NotificationTitleColor = 0xff008cff;
constexpr uint32_t NotificationTextColor = 0xffb4b4b4;
constexpr uint32_t ProxyLabelColor = 0xc8ffffff;
// The box is 390 wide and its text starts 10 in, so 360 leaves 20 free at the right edge.
constexpr int NotificationWrapWidth = 360;
// The store's signal already refreshes the notification; this slower tick also catches a changed
// default font and gives the news window the current time.
constexpr uint32_t NotificationRefreshMs = 1000;
// Shorter texts are no notification worth a box.
constexpr size_t NotificationMinimumBytes = 4;
constexpr int ProxyRowHeight = 35;
constexpr char NoProxy[] = "No proxy";

// The two button labels are kept scrambled in the program and built when the screen is made.
constexpr unsigned char LabelKey = 0x5a;
constexpr unsigned char LoginLabel[] = {0x16, 0x35, 0x3d, 0x33, 0x34};
constexpr unsigned char RegisterLabel[] = {0x14, 0x3f, 0x2d, 0x7a, 0x1b, 0x39, 0x39, 0x35, 0x2f, 0x34, 0x2e};

// XOR with the same key undoes itself, so one pass restores the text. The arrays hold no
// terminating zero: N is the exact length of the label.
template <size_t N> std::string Unscramble(const unsigned char (&bytes)[N]) {
    std::string text(N, '\0');
    std::transform(bytes, bytes + N, text.begin(), [](unsigned char b) { return static_cast<char>(b ^ LabelKey); });
    return text;
}

// The id is set before the control joins the gui. Controls left at 0 are reached through the
// screen's member pointers, not by a lookup. The screen never deletes a control itself; its
// destructor clears the gui.
template <typename Control> Control* Add(KGUI* gui, Control* control, int id = 0) {
    control->id = id;
    gui->AddControl(control, true);
    return control;
}

GUIButton* AddButton(KGUI* gui, int id, const std::string& label) {
    auto* button = Add(gui, new GUIButton, id);
    button->SetText(label);
    return button;
}

GUIText* AddLabel(KGUI* gui, int id, const char* text) {
    auto* label = Add(gui, new GUIText, id);
    label->text = text;
    return label;
}

} // namespace

// The order matters: Layout uses the control pointers without checking them, so CreateControls
// comes first, and the store is connected last because its handler touches the same controls.
WelcomeScreen::WelcomeScreen(LoginStore& store, const WelcomeScreenServices& services)
    : services(services), window(&services.window), gui(window->GetGUI()), store(&store),
      charList(std::make_unique<CharList>(&store, *window, &services.protocol)),
      slideshow(std::make_unique<BackgroundSlideshow>(SlideSprites, SlideHoldMs, SlideFadeMs, SlideTextureSize,
                                                      SlideTextureSize, SlidePictureTop, SlidePictureHeight,
                                                      static_cast<float>(SlideTextureSize),
                                                      static_cast<float>(SlidePictureHeight))) {
    CreateControls();
    Layout();
    // The signal does not tell what changed, so each change runs all five handlers. The first two
    // compare with what is already shown and skip the costly rebuild when nothing differs.
    subscription = store.signal.Connect([this] {
        FillProxyList();
        UpdateNotification();
        OnLoginResult();
        OnCharacterList();
        OnCharacterTicket();
    });
}

// The handlers and the store's callback hold a plain pointer to this screen, so the controls and
// the subscription must not outlive it.
WelcomeScreen::~WelcomeScreen() {
    if (consentDialog)
        consentDialog->Release();
    consentDialog.reset();
    // The member pointers to controls must not be used after this. The tooltip area is registered
    // under its own owner rather than on a control, hence the separate removal.
    gui->Clear();
    gui->RemoveTooltipAreas(TooltipOwner);
    charList.reset();
    subscription.reset();
}

// Runs once, from the constructor. Controls that Layout finds by id need a distinct id here; those
// used on each frame are kept as members. The fill calls stand at the end because they write into
// the proxy list, the news window and the dropdown.
void WelcomeScreen::CreateControls() {
    AddButton(gui, OptionsButtonId, "Options")->onClick = [this](int, int) { this->services.openOptions(); };
    AddButton(gui, AboutButtonId, "About")->onClick = [this](int, int) {
        if (!gui->FindStayingWindow(AboutDialog::WindowId))
            (new AboutDialog(*window))->OpenWindow();
    };
    GUIButton* registration = AddButton(gui, RegisterButtonId, Unscramble(RegisterLabel));
    registration->onClick = [this](int, int) { OpenRegistrationPage(); };
    registration->textColor = RegisterLabelColor;
    loginButton = AddButton(gui, LoginButtonId, Unscramble(LoginLabel));
    // A click takes the same path as the Enter key, so it too first deals with an open box or
    // dialog and logs in only when none is in the way.
    loginButton->onClick = [this](int, int) { OnEnter(); };
    AddLabel(gui, LoginNameLabelId, "Login name:");
    loginNameBox = Add(gui, new GUITextbox, LoginNameBoxId);
    // The login name is as private as the password.
    loginNameBox->AddFlags(GUIControlFlag::Password);
    gui->focus = loginNameBox;
    // Shares its place with the login name box; Update hides one of the two according to
    // savedAccountMode.
    savedAccounts = Add(gui, new GUIDropdown);
    savedAccounts->context = this;
    // The callback captures nothing, so the screen reaches it through `context`, which must be set
    // to this object.
    savedAccounts->callback = [](int index, void* context) {
        static_cast<WelcomeScreen*>(context)->selectedAccount = index;
    };
    AddLabel(gui, PasswordLabelId, "Password:");
    passwordBox = Add(gui, new GUITextbox, PasswordBoxId);
    passwordBox->AddFlags(GUIControlFlag::Password);
    rememberBox = Add(gui, new GUICheckbox);
    rememberBox->label = "Remember this account";
    rememberBox->onLeftPress = [this] { store->SetRememberLogin(rememberBox->checked); };
    forgetButton = Add(gui, new GUIButton);
    forgetButton->SetSize(30, 30);
    forgetButton->SetIcon(ForgetIconSprite);
    forgetButton->SetTooltipText("Forget this login");
    // The dropdown's index is also the store's index. Refilling afterwards selects the first
    // account again, or goes back to typed login when the last one was forgotten.
    forgetButton->onClick = [this](int, int) {
        store->ForgetAccount(selectedAccount);
        FillSavedAccounts();
    };
    modeButton = Add(gui, new GUIButton);
    modeButton->SetSize(30, 30);
    modeButton->SetIcon(ModeIconAtStart);
    // Going back to typed login always works; the saved accounts open only when there is at least
    // one. The handler just flips the mode, and the next Update changes the controls.
    modeButton->onClick = [this](int, int) {
        if (savedAccountMode)
            savedAccountMode = false;
        else if (!store->Sessions().List().empty())
            savedAccountMode = true;
    };
    auto* proxies = Add(gui, new GUISelect, ProxyListId);
    proxies->rowHeight = ProxyRowHeight;
    proxies->fillColor = PanelFill;
    proxies->onActivate = [this](GUISelectOption& row) { store->SetGameProxy(row.text); };
    AddLabel(gui, ProxyLabelId, "Game Proxy")->textColor = ProxyLabelColor;
    newsWindow = Add(gui, new GameNewsDialog);
    FillProxyList();
    UpdateNotification();
    FillSavedAccounts();
    if (!services.options.HasCrashReportingKey()) {
        consentDialog = std::make_unique<CrashReportingConsentDialog>(
            *window, [this](bool send) { this->services.options.SetCrashReporting(send); });
        consentDialog->OpenWindow();
    }
}

// The panel keeps 120 pixels to the right edge until the window gets narrow: a width of 1280 gives
// x0 = 770, while 900 would give 390 and is held at 470. Draw computes x0 and m again with the
// same formulas, and y0 is 20 below its panel's top, so a change here needs the same change there.
void WelcomeScreen::Layout() {
    int w = window->GetWidth();
    int h = window->GetHeight();
    int x0 = std::max(w - 510, 470);
    int m = h / 2;
    int y0 = m - 78;
    // An id with no control on the screen is passed over.
    auto place = [this](int id, int x, int y, int width, int height) {
        if (GUIControl* control = gui->FindScreenControl<GUIControl>(id))
            control->SetRect(x, y, width, height);
    };
    loginButton->SetRect(x0 + 21, m + 28, 348, 25);
    rememberBox->SetRect(x0 + 110, m + 3, 100, 20);
    rememberBox->checked = store->IsRememberLogin();
    // MoveBy takes a distance, so the current position is subtracted from the target; laying out
    // twice therefore does not shift the window further. Its right edge ends 10 pixels left of the
    // panel.
    newsWindow->MoveBy(x0 - newsWindow->requestedWidth - 10 - newsWindow->x, y0 - 20 - newsWindow->y);
    place(OptionsButtonId, x0 + 21, y0 + 156, 116, 25);
    place(AboutButtonId, x0 + 137, y0 + 156, 116, 25);
    place(RegisterButtonId, x0 + 253, y0 + 156, 116, 25);
    place(LoginNameLabelId, x0 + 21, y0 + 7, 100, 15);
    loginNameBox->SetRect(x0 + 110, y0, 220, 30);
    savedAccounts->SetRect(x0 + 110, y0, 190, 30);
    // Both buttons are placed from the dropdown's x, so its rectangle must be set first.
    forgetButton->SetRect(savedAccounts->x + 200, y0, 30, 30);
    modeButton->SetRect(savedAccounts->x + 230, y0, 30, 30);
    place(PasswordLabelId, x0 + 21, y0 + 47, 100, 15);
    passwordBox->SetRect(x0 + 110, y0 + 40, 260, 30);
    place(ProxyListId, 16, h - 161, 180, 145);
    place(ProxyLabelId, 66, h - 185, 100, 24);
    GUIControl* proxies = gui->FindScreenControl<GUISelect>(ProxyListId);
    gui->SetTooltipArea(TooltipOwner, 0, 16, static_cast<float>(h - 185),
                        static_cast<float>(proxies->requestedWidth + 16),
                        static_cast<float>(proxies->requestedHeight + (h - 161) + 24),
                        {"If you experience lag try", "a proxy close to your location."});
}

// The control flags are derived anew from savedAccountMode and the store on each frame, so other
// code only changes that state and never the flags.
void WelcomeScreen::Update() {
    store->OnUpdate();
    slideshow->Start(Clock::Now());
    // The tick wraps at 32 bits: only the unsigned difference of two ticks is an elapsed time.
    auto now = static_cast<uint32_t>(KWindow::GetTicks());
    // No tick yet means refresh at once. Across the wrap, a last tick of 0xffffff00 and a present
    // one of 0x2e8 still differ by 1000, which is due.
    if (!lastNotificationTick || now - *lastNotificationTick >= NotificationRefreshMs) {
        UpdateNotification();
        lastNotificationTick = now;
    }
    savedAccounts->SetFlag(GUIControlFlag::Hidden, !savedAccountMode);
    forgetButton->SetFlag(GUIControlFlag::Hidden, !savedAccountMode);
    loginNameBox->SetFlag(GUIControlFlag::Hidden, savedAccountMode);
    passwordBox->SetFlag(GUIControlFlag::Disabled, savedAccountMode);
    // Disabled only when there is nothing to switch to: from saved accounts the way back stays
    // open.
    modeButton->SetFlag(GUIControlFlag::Disabled, !savedAccountMode && !store->Sessions().HasAny());
    modeButton->SetIcon(savedAccountMode ? ModeIconSavedAccounts : ModeIconTypedLogin);
    loginButton->SetFlag(GUIControlFlag::Disabled, !store->IsIdle());
}

// Paints back to front: slideshow, logo, panel, then the notification box. The positions must
// match Layout, which places the controls on this panel.
void WelcomeScreen::Draw() {
    int w = window->GetWidth();
    int h = window->GetHeight();
    int x0 = std::max(w - 510, 470);
    int m = h / 2;
    slideshow->DrawCover(*window);
    // Everything above the slideshow waits in the frame cache's layer while the pictures fade.
    window->GetFrameCache().BeginInterface();
    KGraphics* graphics = window->GetGraphics();
    // Without a texture the logo is left out of this frame and asked for again in the next.
    if (Texture* logo = window->GetSpriteStore()->GetTexture(LogoSprite))
        graphics->DrawSprite(logo, x0 - 273, m - 230, 512, 120);
    GUITheme* theme = gui->theme;
    GUIControl* root = gui->root;
    int panelY = m - 98;
    theme->DrawBackground(graphics, x0, panelY, 390, 222, services.options.GetSkin());
    theme->DrawFrame(graphics, x0, panelY, 390, 222, root->lightColor, root->darkColor, root->fillColor,
                     GUIFrameKind::Dialog, 0);
    // These frames leave a one-pixel edge around the button rows: the first starts at m + 27 and
    // is 27 high, around a login button at m + 28 that is 25 high. The second holds three buttons
    // of 116, together 348 of its 350 width.
    for (int fieldY : {panelY + 125, panelY + 175})
        theme->DrawFrame(graphics, x0 + 20, fieldY, 350, 27, root->lightColor, root->darkColor, PanelFill,
                         GUIFrameKind::Textbox, 0);
    // A dark line directly above a light one reads as a groove between the two button rows.
    graphics->FillRect(root->darkColor, x0 + 20, panelY + 162, 350, 1);
    graphics->FillRect(root->lightColor, x0 + 20, panelY + 163, 350, 1);
    if (notification.size() >= NotificationMinimumBytes) {
        // Three lines of 16 are added for the title and margins. Up to three text lines give the
        // minimum of 96; four give (4 + 3) * 16 = 112.
        int boxHeight = std::max(96, (notificationLines + 3) * 16);
        graphics->DrawBevelBox(x0, m + 130, 390, boxHeight, NotificationEdge, NotificationEdge, NotificationFill);
        DrawOutlinedText(graphics, "Game notification", x0 + 10, m + 140, NotificationTitleColor);
        DrawOutlinedText(graphics, notification, x0 + 10, m + 165, NotificationTextColor);
    }
}

// Enter goes to the first taker in this order: game message box, authenticator, the gui's message
// box, then the windows that merely block it. Only when none is present does it start a login.
void WelcomeScreen::OnEnter() {
    // A window on its way out holds Enter no more.
    if (gui->FindOpenWindow<GameMessageBox>(GameMessageBox::WindowId)) {
        GameMessageBox::Close(*gui);
        return;
    }
    if (auto* authenticator = gui->FindStayingWindow<AuthenticatorDialog>(AuthenticatorDialog::WindowId)) {
        authenticator->Submit();
        return;
    }
    if (GUIControl* box = gui->FindStayingWindow(KGUI::MessageBoxId)) {
        // A progress box cannot be closed by the player, not even with Enter.
        GUIControl* close = box->FindById(KGUI::MessageBoxButtonId);
        if (close && !close->HasFlag(GUIControlFlag::Disabled))
            gui->CloseMessageBox();
        // Returns even when the box stays open, so Enter cannot start a second login behind a
        // progress box.
        return;
    }
    for (int id : {AboutDialog::WindowId, OptionsWindowId, CharList::WindowId})
        if (gui->FindStayingWindow(id))
            return;
    // The text boxes hold Latin-1, while the store is given UTF-8.
    std::string name = Latin1ToUtf8(loginNameBox->GetText());
    std::string password = Latin1ToUtf8(passwordBox->GetText());
    if (services.inGame())
        return;
    // Leftovers of an earlier attempt go before the new one starts.
    gui->RemoveLater(AuthenticatorDialog::WindowId);
    charList->CloseWindow();
    if (savedAccountMode) {
        // The list is read afresh, so the remembered index is checked against its present size.
        // The test for a negative index comes first, since the cast would turn -1 into a huge
        // number. A saved account continues with its session token; no password is needed.
        std::vector<SessionEntry> accounts = store->Sessions().List();
        if (selectedAccount >= 0 && static_cast<size_t>(selectedAccount) < accounts.size())
            store->OnGetCharacters(accounts[static_cast<size_t>(selectedAccount)].token);
    } else if (!name.empty() && !password.empty()) {
        store->OnLogin(name, password, "", rememberBox->checked);
    }
}

void WelcomeScreen::RefetchCharacters() {
    // A copy, so that the argument does not refer into the store's own record while the call works
    // on it.
    const std::string token = store->Characters().sessionToken;
    if (!token.empty())
        store->OnGetCharacters(token);
}

void WelcomeScreen::OpenRegistrationPage() {
    OpenWebPage(GameWebPage("/account/register/"));
}

// The options keep the order of the session list, because selectedAccount indexes both; sorting or
// filtering here would pick the wrong account. The mode is set as well: saved accounts when there
// are any, else typed login.
void WelcomeScreen::FillSavedAccounts() {
    std::vector<SessionEntry> accounts = store->Sessions().List();
    std::vector<std::string> masked;
    for (const SessionEntry& account : accounts)
        masked.push_back(MaskLoginName(account.loginName));
    savedAccounts->SetOptions(masked);
    selectedAccount = 0;
    savedAccountMode = !accounts.empty();
}

// Keeps the first and last letter. For one or two letters those would be the whole name, so a
// single star stands in; this also keeps front and back from being called on an empty name.
std::string WelcomeScreen::MaskLoginName(const std::string& name) {
    if (name.size() <= 2)
        return "*";
    return name.front() + std::string(name.size() - 1, '*') + name.back();
}

void WelcomeScreen::FillProxyList() {
    auto* list = gui->FindScreenControl<GUISelect>(ProxyListId);
    if (!list)
        return;
    const std::vector<GameProxyEntry>& proxies = store->Status().landing.proxies;
    // One row more than the proxies, for the "No proxy" row. An equal count leaves the list and
    // its selection alone; an empty list still gets its first row, as 0 differs from 0 + 1.
    if (static_cast<size_t>(list->GetRowCount()) == proxies.size() + 1)
        return;
    list->Clear();
    list->AddItem(NoProxy, "", 0, "", "", nullptr, nullptr);
    list->selected = -1;
    for (size_t i = 0; i < proxies.size(); ++i) {
        list->AddItem(proxies[i].name, "", 0, "", "", nullptr, nullptr);
        // Row 0 is "No proxy", so proxy i sits in row i + 1. When no name matches the store's
        // choice, the selection stays at -1.
        if (proxies[i].name == store->GameProxy())
            list->selected = static_cast<int>(i) + 1;
    }
}

void WelcomeScreen::UpdateNotification() {
    KFont* font = window->GetDefaultFont();
    const std::string& status = store->Status().serverStatus;
    // Wrapping is repeated only for a new text or font. Without a font the text is kept unwrapped
    // with a line count of 0, and the font's arrival counts as a change that wraps it.
    if (font != wrappedWith || status != wrappedStatus) {
        notificationLines = 0;
        notification = font ? WrapText(*font, NotificationWrapWidth, status, &notificationLines) : status;
        wrappedStatus = status;
        wrappedWith = font;
    }
    // Outside the check above, since the news depends on the landing data and the time, not on the
    // status text.
    newsWindow->SetNews(store->Status().landing, UnixTimeSeconds());
}
