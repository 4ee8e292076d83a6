#pragma once
#include "gui/GUIDialog.h"

class GUIButton;
class GUITextbox;
class LoginStore;

// "Multi-factor Authentication" (GUI id 400): asks for the one-time code of an account that
// needs one and repeats the login the store kept from the first attempt, with the code added.
class AuthenticatorDialog : public GUIDialog {
public:
    static constexpr int WindowId = 400;
    static constexpr int LoginButtonId = 401;
    static constexpr int CodeBoxId = 402;

    explicit AuthenticatorDialog(LoginStore& store);

    // The login again with the typed code; also what Enter does while the dialog is open.
    void Submit();
    // Drops the pending login, whose result is then never shown, and closes the dialog.
    void OnCancelLogin();
    void Draw() override;

    GUITextbox* GetCodeBox() const { return codeBox; }

private:
    LoginStore* store;
    GUITextbox* codeBox;
    GUIButton* loginButton;
};
