#pragma once
#include <string>

// What the protocol asks of the application around it: the toolkit's message box and whether a
// game screen exists. Main provides it; tests provide a recorder.
class ProtocolHost {
public:
    virtual ~ProtocolHost() = default;
    // The toolkit's single message box (KGUI::ShowMessageBox). When closable is false its
    // "Close" button is disabled, so the player cannot dismiss it.
    virtual void ShowMessageBox(const std::string& title, const std::string& text, bool closable) = 0;
    virtual bool HasGameScreen() = 0;
};
