#pragma once

class LibraryStore;
class MinimapStore;
class QuestStore;

// The "World Map" window. Its window comes with the dialog; until then it opens none.
class MinimapDialog {
public:
    MinimapDialog(MinimapStore&, QuestStore&, LibraryStore&) {}
    // Removes its window when it is open.
    void Close() {}
};
