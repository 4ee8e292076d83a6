// What the program lends the login screen, the game screen and the chat: its window, settings and
// game connection, and the services only it owns (cursors, screenshots, the options and
// confirmation windows, the game screen's dialogs).
#include "app/Main.h"

#include "app/OptionsDialog.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/library_social/ConfirmDialog.h"
#include "gamescreen/ChatWiring.h"
#include "gamescreen/GameScreen.h"
#include "login/WelcomeScreen.h"
#include "protocol/Protocol.h"

static_assert(WelcomeScreen::OptionsWindowId == OptionsDialog::WindowId);

GameScreenServices Main::GameServices() {
    return GameScreenServices{
        *window,
        *options,
        protocol.get(),
        [this](int kind) { SetCursor(kind); },
        [this] { TakeScreenshot(); },
        [this] { OpenOptionsWindow(); },
        [this](KeybindAction* action) {
            if (optionsDialog)
                optionsDialog->OpenAtHotkey(action);
        },
        [this](const std::string& title, const std::string& text, std::function<void()> action) {
            confirmDialog->OpenWindow(title, text, std::move(action));
        },
        [this] { confirmDialog->Close(); },
        [this](const GameDialogParts& parts) -> std::unique_ptr<GameScreenDialogs> {
            return std::make_unique<GameDialogs>(parts, *gmBanWindow);
        }};
}

WelcomeScreenServices Main::LoginServices() {
    return WelcomeScreenServices{*window, *options, *protocol, [this] { OpenOptionsWindow(); },
                                 [this] { return gameScreen != nullptr; }};
}

void Main::OpenOptionsWindow() {
    if (optionsDialog)
        optionsDialog->OpenDialog();
}

void Main::WireChat() {
    chatHooksBefore = ChatSystem::Instance()->SetHooks(GameChatHooks(
        *window, *options, [this] { return protocol.get(); }, [this] { return gameScreen.get(); }));
}
