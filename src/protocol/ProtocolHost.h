#pragma once
#include <string>

// What the protocol asks of the application around it: the toolkit's message box, whether a
// game screen exists, the login side starting over and the crash reporter. Main provides it;
// tests provide a recorder.
class ProtocolHost {
public:
    virtual ~ProtocolHost() = default;
    // The toolkit's single message box (KGUI::ShowMessageBox). When closable is false its
    // "Close" button is disabled, so the player cannot dismiss it.
    virtual void ShowMessageBox(const std::string& title, const std::string& text, bool closable) = 0;
    virtual bool HasGameScreen() = 0;
    // No game world could be reached: the login store forgets its game proxy choice and starts
    // over, so that the login screen asks again.
    virtual void ForgetGameProxy() = 0;
    // A protocol error, for the crash reporter.
    virtual void ReportProtocolError(const std::string& text) = 0;
};
