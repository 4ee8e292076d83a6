#pragma once

// Base of the windows that dock into the side columns: the game screen keeps every one in its
// side-window list and deletes them through this base. Their dialog, title buttons and docking
// come with the side windows.
class SideWindow {
public:
    SideWindow() = default;
    virtual ~SideWindow() = default;
    SideWindow(const SideWindow&) = delete;
    SideWindow& operator=(const SideWindow&) = delete;
};
