#pragma once

class KGUI;
class LibraryStore;
class PlayerStore;
class Protocol;

// Opens and closes the player's own talents window (GUI id 372). So far its smallest form: the
// window is made hidden, as it stays until the talent data it shows has come; the talent tree,
// its buttons and the requests come with the dialog.
class TalentsWindowPresenter {
public:
    static constexpr int WindowId = 372;
    static constexpr int Width = 560;
    static constexpr int Height = 650;

    TalentsWindowPresenter(KGUI* gui, Protocol*, PlayerStore&, LibraryStore&) : gui(gui) {}

    // Removes the open window at once, or else makes it, hidden, on top and centred.
    void Toggle();

private:
    KGUI* gui;
};
