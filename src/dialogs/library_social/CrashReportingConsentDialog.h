#pragma once
#include <functional>
#include <memory>

class GUIDialog;
class GUIText;
class KGUI;
class KWindow;

// "Automatic Crash Reporting" (GUI id 369): asks once whether crash reports may be sent and
// hands the answer to its maker, which stores it in the options, where the next start reads it.
class CrashReportingConsentDialog {
public:
    static constexpr int WindowId = 369;

    CrashReportingConsentDialog(KWindow& window, std::function<void(bool send)> answered);

    // Builds the window unless it is open.
    void OpenWindow();
    // Queues the open window for removal and forgets it; nothing when none was opened.
    void Close();
    void Release() { Close(); }

private:
    void Answer(bool send);
    void Draw();

    // The open window's parts; the window clears them when it goes, unless this object went first.
    struct Open {
        GUIDialog* dialog = nullptr;
        GUIText* link = nullptr;
    };

    KWindow* window;
    KGUI* gui;
    std::function<void(bool send)> answered;
    std::shared_ptr<Open> open = std::make_shared<Open>();
};
