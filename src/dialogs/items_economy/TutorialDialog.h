#pragma once

// The tutorial window with its pages. Its window comes with the dialog; until then it opens none.
class TutorialDialog {
public:
    // Removes its window when it is open.
    void Close() {}
};
