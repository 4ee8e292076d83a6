/*
 * Passes the protocol's requests on to Main, its window's GUI, the login store, the chat and the
 * crash reporter, and keeps no state of its own beyond the reference to Main. Work for the game
 * screen or its stores takes one of two paths: with a game screen it runs inside the call, without
 * one it is kept and queued in Main. Main replays that queue in order once EnterGame has built the
 * screen, unless ForgetGameScreenWork empties it first.
 */
#include "app/MainProtocolHost.h"

#include "app/CrashReporting.h"
#include "app/Main.h"
#include "engine/KWindow.h"
#include "gamescreen/ChatSystem.h"
#include "gamescreen/GameScreen.h"
#include "gamescreen/StatusText.h"
#include "gui/GUIButton.h"
#include "gui/GUIControl.h"
#include "gui/KGUI.h"
#include "login/LoginStore.h"
#include "stores/ClientStores.h"

void MainProtocolHost::ShowMessageBox(const std::string& title, const std::string& text, bool closable) {
    KGUI* gui = main.GetWindow()->GetGUI();
    gui->ShowMessageBox(title, text);
    // The button can be looked up only once the box is shown. The flag is written both ways, so a
    // closable box also clears a Disabled flag left on the button.
    if (GUIControl* close = gui->FindIn(KGUI::MessageBoxId, KGUI::MessageBoxButtonId))
        close->SetFlag(GUIControlFlag::Disabled, !closable);
}

bool MainProtocolHost::HasGameScreen() {
    return main.GetGameScreen() != nullptr;
}

GameScreenPort* MainProtocolHost::GetGameScreen() {
    return main.GetGameScreen();
}

void MainProtocolHost::EnterGame(uint32_t mapRevision) {
    // Main ignores the call unless the login screen is up and no game screen exists.
    main.EnterGame(static_cast<int>(mapRevision));
}

// With a game screen, work runs at once, as Main runs posted work then: it is neither kept nor
// wrapped, since most messages of a session arrive in game. Work that waits tells Main what it
// holds before it is kept.
void MainProtocolHost::PostToGameScreen(PostedWork<GameScreenPort&> work) {
    if (GameScreen* screen = main.GetGameScreen()) {
        work(*screen);
        return;
    }
    size_t held = work.HeldBytes();
    // Main counts the held bytes against its queue limit. When the limit is passed it drops the
    // whole queue and reports an error through the protocol.
    main.PostToGameScreen([work = work.Keep()](GameScreen& screen) { work(screen); }, held);
}

ChatPort& MainProtocolHost::GetChat() {
    return *ChatSystem::Instance();
}

void MainProtocolHost::ShowStatusText(const std::string& text) {
    StatusText::Instance()->Show(text);
}

void MainProtocolHost::PostToStores(PostedWork<ClientStores&> work) {
    if (GameScreen* screen = main.GetGameScreen()) {
        work(screen->GetStores());
        return;
    }
    size_t held = work.HeldBytes();
    // The stores are fetched when the work runs, not here: they are reached through a game screen
    // that does not exist yet.
    main.PostToGameScreen([work = work.Keep()](GameScreen& screen) { work(screen.GetStores()); }, held);
}

void MainProtocolHost::RemoveControlLater(int id) {
    main.GetWindow()->GetGUI()->RemoveLater(id);
}

void MainProtocolHost::ForgetGameProxy() {
    LoginStore* store = main.GetLoginStore();
    store->ClearGameProxy();
    store->Reset();
}

void MainProtocolHost::OfferUpdate(int version) {
    KGUI* gui = main.GetWindow()->GetGUI();
    gui->ShowMessageBox("New Version", "A new version will be downloaded.");
    // If the button is not found or is of another type, the message still shows but offers no
    // patch.
    if (auto* button = dynamic_cast<GUIButton*>(gui->FindIn(KGUI::MessageBoxId, KGUI::MessageBoxButtonId))) {
        button->SetText("Patch");
        // The click handler holds Main itself and not this host, so it depends only on Main still
        // being there when the player presses "Patch".
        Main* owner = &main;
        button->onClick = [owner, version](int, int) { owner->RunModal(version); };
    }
}

void MainProtocolHost::ResetLoginStore() {
    main.GetLoginStore()->Reset();
}

void MainProtocolHost::ForgetGameScreenWork() {
    main.ForgetGameScreenWork();
}

void MainProtocolHost::ReportProtocolError(const std::string& text) {
    CrashReporting::CaptureException("ProtocolError", text);
}
