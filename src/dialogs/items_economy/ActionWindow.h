#pragma once

class HotkeyStore;

// The "Select Action" window that puts an action into an action-bar slot. Its window comes with the
// dialog; until then it opens none.
class ActionWindow {
public:
    explicit ActionWindow(HotkeyStore&) {}
    // Removes its window when it is open.
    void Close() {}
};
