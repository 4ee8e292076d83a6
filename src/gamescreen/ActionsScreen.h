#pragma once
#include "panels/ActionsHost.h"

class GameScreen;

// The "Actions" side window's view of the running game screen: the dialogs and side windows it
// opens, fight mode and the connection.
class ActionsScreen : public ActionsHost {
public:
    explicit ActionsScreen(GameScreen& screen) : screen(screen) {}

    void Run(ActionsCommand command) override;
    bool IsFightMode() override;
    void SetFightMode(bool on) override;
    Protocol* GetProtocol() override;

private:
    GameScreen& screen;
};
