#pragma once

// The "Move Items" window that asks how many of a stack to move. Its window comes with the dialog;
// until then it opens none.
class MoveItemsDialog {
public:
    // Removes its window when it is open.
    void Close() {}
};
