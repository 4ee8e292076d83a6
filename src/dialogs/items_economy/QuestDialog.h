#pragma once

class KGUI;
class LibraryStore;
class MinimapStore;
class QuestStore;

// The "Quest & Achievement Log" window (GUI id 169), made when the player first opens it. So far
// its smallest form, the window itself; its lists, texts and the quest data it asks for come with
// the dialog.
class QuestDialog {
public:
    static constexpr int WindowId = 169;
    static constexpr int Width = 800;
    static constexpr int Height = 640;

    // Takes the GUI from Main.
    QuestDialog(QuestStore&, LibraryStore&, MinimapStore&);
    // Builds the window, centred.
    void OpenWindow();
    // Queues the window for removal at the next GUI draw; the chat line gets the keyboard.
    void Close();

private:
    KGUI* gui;
};
