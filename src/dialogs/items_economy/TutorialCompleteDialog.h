#pragma once

// The "Congratulations!" window at the end of the tutorial. Its window comes with the dialog; until
// then it opens none.
class TutorialCompleteDialog {
public:
    // Removes its window when it is open.
    void Close() {}
};
