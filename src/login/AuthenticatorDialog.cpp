/*
 * Builds the dialog that asks for a one-time code and sends the login again with it. The name,
 * password and remember choice are not kept here but read from the login store at the moment of
 * submitting. The same store tells each drawn frame whether a request is running, which decides if
 * the login button can be used.
 */
#include "login/AuthenticatorDialog.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/TextEncoding.h"
#include "gui/GUIButton.h"
#include "gui/GUIText.h"
#include "gui/GUITextbox.h"
#include "login/LoginStore.h"
#include "panels/GUIFrame.h"

namespace {

constexpr int Width = 280;
constexpr int Height = 160;
constexpr int KeyIconSprite = 13705;
constexpr int KeyIconX = 16;
constexpr int KeyIconY = 38;

} // namespace

AuthenticatorDialog::AuthenticatorDialog(LoginStore& store)
    : store(&store), codeBox(new GUITextbox), loginButton(new GUIButton) {
    id = WindowId;
    SetRect(0, 0, Width, Height);
    SetTitle("Multi-factor Authentication");
    auto* panel = new GUIFrame;
    panel->SetRect(10, 29, Width - 20, Height - 74);
    AddChild(panel, true);
    auto* prompt = new GUIText;
    prompt->text = "Enter an authentication code from\nyour authenticator to log in.";
    prompt->SetPosition(60, 38);
    panel->AddChild(prompt, true);
    codeBox->id = CodeBoxId;
    codeBox->SetPlaceholder("Enter code...");
    codeBox->SetRect(60, 80, 200, 25);
    panel->AddChild(codeBox, true);
    loginButton->id = LoginButtonId;
    loginButton->SetText("Login");
    loginButton->SetRect(Width - 110, Height - 35, 100, 25);
    // The click handlers hold a bare pointer to this dialog, so they may run only while it exists.
    loginButton->onClick = [this](int, int) { Submit(); };
    AddChild(loginButton, true);
    auto* cancel = new GUIButton;
    cancel->SetText("Cancel");
    cancel->SetRect(10, 125, 80, 25);
    cancel->onClick = [this](int, int) { OnCancelLogin(); };
    AddChild(cancel, true);
}

void AuthenticatorDialog::Submit() {
    const LoginRequestStatus& login = store->Login();
    // The text box yields Latin-1, so the code is converted to UTF-8 before it joins the stored
    // login data.
    store->OnLogin(login.loginName, login.password, Latin1ToUtf8(codeBox->GetText()), login.remember);
}

void AuthenticatorDialog::OnCancelLogin() {
    store->CancelLogin();
    Close();
}

void AuthenticatorDialog::Draw() {
    GUIDialog::Draw();
    // Drawn after the base dialog so that the icon lies on top of it, and skipped when there is no
    // window or no texture.
    if (Texture* icon = window ? window->GetSpriteStore()->GetTexture(KeyIconSprite) : nullptr)
        GetGraphics()->DrawSprite(icon, x + KeyIconX, y + KeyIconY);
    loginButton->SetFlag(GUIControlFlag::Disabled, store->Login().state == RequestRunning);
}
