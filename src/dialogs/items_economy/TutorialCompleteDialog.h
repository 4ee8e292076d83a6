#pragma once

// The "Congratulations!" window at the end of the tutorial. Its controls come with the dialog;
// until then it keeps whether it is open.
class TutorialCompleteDialog {
public:
    // Removes its window when it is open.
    void Close() { open = false; }
    void OpenWindow() { open = true; }

    bool open = false;
};
