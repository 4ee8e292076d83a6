#pragma once

class KGUI;
class LibraryStore;
class PlayerStore;
class Protocol;

// Opens and closes the talents window. Its window comes with the dialog; until then it opens none.
class TalentsWindowPresenter {
public:
    TalentsWindowPresenter(KGUI*, Protocol*, PlayerStore&, LibraryStore&) {}
};
