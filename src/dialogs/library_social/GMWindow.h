#pragma once

// The "GM Window" of game masters, made when it is first opened. Its window comes with the dialog;
// until then it opens none.
class GMWindow {
public:
    // Removes its window when it is open.
    void Close() {}
};
