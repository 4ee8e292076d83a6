#pragma once
#include "engine/ScaledPicture.h"

class LoginStore;

// The login screen in its smallest form: it polls the login store and draws the first
// background picture over the window. The login form, saved accounts, proxy list, news, consent
// question and slideshow come later.
class WelcomeScreen {
public:
    explicit WelcomeScreen(LoginStore& store);

    void Update();
    void Draw();
    // The Enter key; there is no form to confirm yet.
    void OnEnter();
    void Layout();
    // Asks for the character list again while the store still holds a session token.
    void RefetchCharacters();

private:
    LoginStore& store;
    ScaledPicture background;
};
