#pragma once
#include <cstddef>
#include <deque>

class KWindow;

// The tutorial's picture pages (window 348): the server sends them one by one, they queue, and
// the window's button turns to the next one ("Next >>") until the last ("Okay") closes it. The
// object lives with the game screen; the window is built when a page comes while it is closed
// and belongs to the GUI tree. Main thread only.
//
// Bound: at most MaxPages pages wait; further pages are dropped.
class TutorialDialog {
public:
    static constexpr int WindowId = 348;
    static constexpr int ButtonId = 349;
    static constexpr size_t MaxPages = 64;

    explicit TutorialDialog(KWindow& window);

    // Queues the page, opening the window when it is closed.
    void ShowPage(int sprite);
    // Drops the page shown; closes the window after the last.
    void NextPage();
    // Removes the window, empties the queue and gives the chat line the keyboard.
    void Close();

    const std::deque<int>& GetPages() const { return pages; }

private:
    void OpenDialog();
    void ShowButtonText();

    KWindow& window;
    std::deque<int> pages;
};
