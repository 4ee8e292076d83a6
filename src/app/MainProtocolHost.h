#pragma once
#include "protocol/ProtocolHost.h"

class Main;

// What the game protocol asks of the application, answered by Main: the toolkit's message box
// and whether the game screen exists.
class MainProtocolHost : public ProtocolHost {
public:
    explicit MainProtocolHost(Main& main) : main(main) {}

    void ShowMessageBox(const std::string& title, const std::string& text, bool closable) override;
    bool HasGameScreen() override;
    GameScreen* GetGameScreen() override;
    void EnterGame(uint32_t mapRevision) override;
    void PostToGameScreen(std::function<void(GameScreen&)> work) override;
    void RemoveControlLater(int id) override;

private:
    Main& main;
};
