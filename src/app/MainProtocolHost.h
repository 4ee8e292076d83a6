#pragma once
#include "protocol/ProtocolHost.h"

class Main;

// What the game protocol asks of the application, answered by Main: the toolkit's message box,
// the game screen, the chat and the status line, the login store starting over and the crash
// reporter.
class MainProtocolHost : public ProtocolHost {
public:
    explicit MainProtocolHost(Main& main) : main(main) {}

    void ShowMessageBox(const std::string& title, const std::string& text, bool closable) override;
    bool HasGameScreen() override;
    GameScreenPort* GetGameScreen() override;
    void EnterGame(uint32_t mapRevision) override;
    void PostToGameScreen(PostedWork<GameScreenPort&> work) override;
    ChatPort& GetChat() override;
    void ShowStatusText(const std::string& text) override;
    void PostToStores(PostedWork<ClientStores&> work) override;
    void RemoveControlLater(int id) override;
    void ForgetGameProxy() override;
    void OfferUpdate(int version) override;
    void ResetLoginStore() override;
    void ForgetGameScreenWork() override;
    void ReportProtocolError(const std::string& text) override;

private:
    Main& main;
};
