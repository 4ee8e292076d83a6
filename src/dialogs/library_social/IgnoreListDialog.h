#pragma once

// The "Ignore List" window. Its window comes with the dialog; until then it opens none.
class IgnoreListDialog {
public:
    // Removes its window when it is open.
    void Close() {}
};
