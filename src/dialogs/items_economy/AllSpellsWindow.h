#pragma once

class LibraryStore;

// The window listing every spell. Its window comes with the dialog; until then it opens none.
class AllSpellsWindow {
public:
    explicit AllSpellsWindow(LibraryStore&) {}
    // Removes its window when it is open.
    void Close() {}
};
