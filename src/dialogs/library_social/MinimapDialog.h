#pragma once

class KGUI;
class LibraryStore;
class MinimapStore;
class QuestStore;

// The "World Map" window (GUI id 244). So far its smallest form, the window sized to the screen;
// the map it shows, its markers and its controls come with the dialog.
class MinimapDialog {
public:
    static constexpr int WindowId = 244;

    // Takes the GUI from Main.
    MinimapDialog(MinimapStore&, QuestStore&, LibraryStore&);
    // Builds the window, centred and sized to the screen, unless it is open.
    void OpenWindow();
    // Closes the window; the chat line gets the keyboard.
    void Hide();
    // Removes its window when it is open.
    void Close();

    // The window's size on a screen of that size.
    struct Size {
        int width;
        int height;
        bool operator==(const Size&) const = default;
    };
    static Size WindowSize(int screenWidth, int screenHeight);

private:
    KGUI* gui;
};
