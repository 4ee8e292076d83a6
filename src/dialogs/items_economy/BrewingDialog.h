#pragma once

// The brewing window. Its window comes with the dialog; until then it opens none.
class BrewingDialog {
public:
    // Removes its window when it is open.
    void Close() {}
};
