#pragma once

// The tutorial window with its pages. Its controls come with the dialog; until then it keeps the
// page asked for.
class TutorialDialog {
public:
    static constexpr int NoPage = -1;

    // Removes its window when it is open.
    void Close() { page = NoPage; }
    void ShowPage(int shown) { page = shown; }

    int page = NoPage;
};
