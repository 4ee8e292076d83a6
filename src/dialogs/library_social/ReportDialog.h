#pragma once

class KGUI;

// The "Report" window (GUI id 115), made when the player first opens it. So far its smallest
// form, the window itself; its text box and buttons come with the dialog.
class ReportDialog {
public:
    static constexpr int WindowId = 115;
    static constexpr int Width = 400;
    static constexpr int Height = 220;

    explicit ReportDialog(KGUI& gui) : gui(&gui) {}
    // Builds the window, centred.
    void OpenWindow();
    // Queues the window for removal at the next GUI draw; the chat line gets the keyboard.
    void Close();

private:
    KGUI* gui;
};
