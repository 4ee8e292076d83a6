#pragma once
#include <functional>
#include <string>

class KWindow;

// The "Report" window (GUI id 115): one line of text to the game staff about a bug or a rule
// violator. The window is built on each opening and belongs to the GUI tree; this object lives
// with the game screen. Main thread only.
class ReportDialog {
public:
    static constexpr int WindowId = 115;
    static constexpr int ReportId = 116;
    static constexpr int CancelId = 117;
    static constexpr int TextId = 118;
    static constexpr int Width = 400;
    static constexpr int Height = 220;

    // The report sent to the staff.
    struct Requests {
        std::function<void(const std::string& text)> report;
    };

    ReportDialog(KWindow& window, Requests requests);

    // Builds the window, centred, with the keyboard on its text box; nothing while it is open.
    void OpenWindow();
    // Queues the window for removal; the chat line gets the keyboard.
    void Close();
    // "Report" and Enter: sends the typed text unless it is empty, and closes in both cases.
    void SendReport();

private:
    KWindow& window;
    Requests requests;
};
