#pragma once
#include <functional>
#include <string>

class KWindow;

// "Congratulations!" (window 321) at the end of the beginner tutorial: a few words and two picture
// buttons that open the fansites and the city map pages of the game's web site. The object lives
// with the game screen; the window is built on each opening and belongs to the GUI tree. Main
// thread only.
class TutorialCompleteDialog {
public:
    static constexpr int WindowId = 321;
    static constexpr int TextId = 322;
    static constexpr int CloseId = 323;

    TutorialCompleteDialog(KWindow& window, std::function<void(const std::string&)> openWebPage);

    // Builds the window unless it is open; true when it built it.
    bool OpenWindow();
    // Removes the window; the chat line gets the keyboard.
    void Close();

private:
    KWindow& window;
    std::function<void(const std::string&)> openWebPage;
};
