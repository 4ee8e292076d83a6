#pragma once
#include "protocol/PostedWork.h"

#include <cstdint>
#include <string>

class ChatPort;
class GameScreenPort;
struct ClientStores;

// What the protocol asks of the application around it: the toolkit's message box, the game
// screen and the hand-over to it, the chat and the status line, the login side starting over and
// the crash reporter. Main provides it; tests provide a recorder.
class ProtocolHost {
public:
    virtual ~ProtocolHost() = default;
    // The toolkit's single message box (KGUI::ShowMessageBox). When closable is false its
    // "Close" button is disabled, so the player cannot dismiss it.
    virtual void ShowMessageBox(const std::string& title, const std::string& text, bool closable) = 0;
    virtual bool HasGameScreen() = 0;
    // The game screen while one exists, else null.
    virtual GameScreenPort* GetGameScreen() = 0;
    // Replaces the login screen by a game screen (Main::EnterGame); with no login screen showing
    // nothing changes.
    virtual void EnterGame(uint32_t mapRevision) = 0;
    // Runs the work on the game screen now, or once one exists. Work that waits counts what it
    // states it holds (PostedWork::HeldBytes) against the host's bound on waiting work.
    virtual void PostToGameScreen(PostedWork<GameScreenPort&> work) = 0;
    // The chat, which lives for the program's life.
    virtual ChatPort& GetChat() = 0;
    // A line on the status line over the game view.
    virtual void ShowStatusText(const std::string& text) = 0;
    // Runs the work on the game screen's stores, in order with the game screen's other work.
    virtual void PostToStores(PostedWork<ClientStores&> work) = 0;
    // Queues the control with this id for removal (KGUI::RemoveLater).
    virtual void RemoveControlLater(int id) = 0;
    // No game world could be reached: the login store forgets its game proxy choice and starts
    // over, so that the login screen asks again.
    virtual void ForgetGameProxy() = 0;
    // The server's offer of a new client version: the message box "New Version" whose button,
    // "Patch", starts the in-client update to that version.
    virtual void OfferUpdate(int version) = 0;
    // The login store starts over.
    virtual void ResetLoginStore() = 0;
    // A new connection begins: work an earlier one left waiting for the game screen is dropped,
    // and work is taken again.
    virtual void ForgetGameScreenWork() = 0;
    // A protocol error, for the crash reporter.
    virtual void ReportProtocolError(const std::string& text) = 0;
};
