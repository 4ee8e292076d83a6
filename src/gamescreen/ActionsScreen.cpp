/*
 * Passes the side window's commands, fight mode and connection requests straight to the game
 * screen, keeping no state of its own.
 */
#include "gamescreen/ActionsScreen.h"

#include "gamescreen/GameScreen.h"

void ActionsScreen::Run(ActionsCommand command) {
    screen.RunWindowCommand(command);
}

bool ActionsScreen::IsFightMode() {
    return screen.IsFightMode();
}

void ActionsScreen::SetFightMode(bool on) {
    screen.SetFightMode(on);
}

Protocol* ActionsScreen::GetProtocol() {
    return screen.protocol;
}
