#pragma once

class KGUI;
class KWindow;

// The options window (GUI id 172) in its smallest form: it builds no window yet, and taking
// it down writes the settings, as closing the window will.
class OptionsDialog {
public:
    static constexpr int WindowId = 172;

    // Takes the main window and its GUI manager from Main.
    OptionsDialog();
    // Removes the window, writes talvrin.ini and gives the keyboard focus back to the chat line.
    ~OptionsDialog();
    OptionsDialog(const OptionsDialog&) = delete;
    OptionsDialog& operator=(const OptionsDialog&) = delete;

private:
    KWindow* window;
    KGUI* gui;
};
