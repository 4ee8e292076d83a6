// The login screen's answers to the login store: progress, errors, the multi-factor dialog, the
// character list and the hand-over of an issued ticket to the game connection. Each handler
// acts on its own record's state and runs after every change the store announces.
#include "login/WelcomeScreen.h"

#include "engine/KWindow.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "login/AuthenticatorDialog.h"
#include "login/CharList.h"
#include "login/LoginServiceTexts.h"
#include "login/LoginStore.h"
#include "panels/GameMessageBox.h"
#include "protocol/Protocol.h"
#include "world/Outfit.h"

#include <cstdint>
#include <utility>

void WelcomeScreen::ShowProgress(const char* text) {
    GameMessageBox::Close(*gui);
    gui->ShowMessageBox(ConnectingTitle, text);
    if (GUIControl* close = gui->FindIn(KGUI::MessageBoxId, KGUI::MessageBoxButtonId))
        close->AddFlags(GUIControlFlag::Disabled);
}

void WelcomeScreen::ShowAccountError(const std::string& code, const std::string& text) {
    gui->CloseMessageBox();
    if (code == LoginError::Authentication) {
        savedAccountMode = false;
        loginNameBox->SetText("");
        passwordBox->SetText("");
        gui->focus = loginNameBox;
    }
    GameMessageBox::Show(*gui, LoginErrorTitle, text);
}

void WelcomeScreen::OnLoginResult() {
    LoginRequestStatus& login = store->Login();
    if (login.state == RequestRunning) {
        ShowProgress(ConnectingToLoginService);
        loginProgressShown = true;
        return;
    }
    // Taken before anything below announces a change, which runs this handler again.
    bool progressShown = std::exchange(loginProgressShown, false);
    if (login.state == RequestSucceeded) {
        gui->RemoveLater(AuthenticatorDialog::WindowId);
        store->OnGetCharacters(login.sessionToken);
        ShowProgress(GettingPlayerCharacters);
    } else if (login.state == RequestFailed) {
        gui->CloseMessageBox();
        if (login.error == LoginError::MissingAuthenticator) {
            // At once: one left to its queued removal would be what the look-ups by id find until
            // the next frame, under the new one.
            if (GUIControl* old = gui->FindWindow<AuthenticatorDialog>(AuthenticatorDialog::WindowId))
                gui->RemoveControl(old, true);
            auto* dialog = new AuthenticatorDialog(*store);
            gui->AddControl(dialog, true);
            gui->focus = dialog->GetCodeBox();
            dialog->CenterOnScreen();
        } else {
            GameMessageBox::Show(*gui, LoginErrorTitle, LoginErrorText(login.error));
        }
        store->ClearLogin();
    } else if (progressShown) {
        // The login was dropped (the multi-factor dialog's "Cancel"): no result will come to
        // take its box away, and the box would hold the form.
        gui->CloseMessageBox();
    }
}

void WelcomeScreen::OnCharacterList() {
    LoginCharactersStatus& characters = store->Characters();
    if (characters.state == RequestRunning) {
        ShowProgress(GettingPlayerCharacters);
    } else if (characters.state == RequestSucceeded) {
        characters.state = RequestIdle;
        charList->ClearRows();
        if (characters.characters) {
            for (const CharacterEntry& entry : characters.characters->characters) {
                // The look the service's text describes; a text of fewer than nine numbers
                // leaves the default look.
                Outfit outfit;
                ParseOutfitText(outfit, entry.outfit);
                charList->AddRow(static_cast<int32_t>(entry.id), entry.name, entry.world, entry.worldId, outfit,
                                 entry.characterClass, entry.level);
            }
            charList->SetPremiumEnd(static_cast<int32_t>(characters.characters->premiumEnd));
        }
        charList->OpenWindow();
        charList->FillRows();
        gui->CloseMessageBox();
        gui->RemoveLater(AuthenticatorDialog::WindowId);
    } else if (characters.state == RequestFailed) {
        ShowAccountError(characters.error, CharactersErrorText(characters.error));
        store->ClearCharacters();
    }
}

void WelcomeScreen::OnCharacterTicket() {
    LoginTicketStatus& ticket = store->Ticket();
    if (ticket.state == RequestRunning) {
        ShowProgress(IssuingLoginTicket);
    } else if (ticket.state == RequestSucceeded) {
        ticket.state = RequestIdle;
        if (!ticket.ticket)
            return;
        Protocol& protocol = services.protocol;
        protocol.SetLoginTicket(ticket.ticket->ticket);
        protocol.ConnectGameWorld({ticket.ticket->hostname}, static_cast<uint16_t>(ticket.ticket->port));
    } else if (ticket.state == RequestFailed) {
        std::string code = ticket.error.value_or("");
        ShowAccountError(code, TicketErrorText(code));
        ticket.state = RequestIdle;
    }
}
