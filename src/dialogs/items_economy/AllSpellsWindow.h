#pragma once
#include <functional>

class KGUI;
class LibraryStore;

// The "Spell Library" (GUI id 228). So far its smallest form, the titled window; its class tabs,
// spell list and details come with the dialog.
class AllSpellsWindow {
public:
    static constexpr int WindowId = 228;
    static constexpr int Width = 350;
    static constexpr int Height = 462;

    AllSpellsWindow(KGUI& gui, LibraryStore&) : gui(gui) {}
    // Builds the window, centred, unless it is open; in every case asks for the spells.
    void OpenWindow();
    // Queues the window for removal when it is open; the chat line gets the keyboard.
    void Close();

    // Asks the server for the spell library; unset, nothing is asked.
    std::function<void()> requestSpells;

private:
    KGUI& gui;
};
