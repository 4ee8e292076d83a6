#pragma once

class LibraryStore;
class MinimapStore;
class QuestStore;

// The "Quest & Achievement Log" window, made when the player first opens it. Its window comes with
// the dialog; until then it opens none.
class QuestDialog {
public:
    QuestDialog(QuestStore&, LibraryStore&, MinimapStore&) {}
    // Removes its window when it is open.
    void Close() {}
};
