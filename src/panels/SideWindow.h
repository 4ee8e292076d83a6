#pragma once
#include <string>

class GUIDialog;
class GUIScrollbar;
class KGUI;

// Base of the windows that dock into the side columns: the game screen keeps every one in its
// side-window list and deletes them through this base. A side window that has built its dialog
// keeps it here (the GUI tree owns it, and deleting the window removes it); title buttons and
// docking come with the side windows.
class SideWindow {
public:
    SideWindow() = default;
    virtual ~SideWindow();
    SideWindow(const SideWindow&) = delete;
    SideWindow& operator=(const SideWindow&) = delete;

    // Runs the window's right-click operation when the point lies inside its shown dialog
    // (edges included).
    void HandleRightClick(int x, int y);
    // The dialog while it is in the GUI tree, hidden or not; null otherwise.
    GUIDialog* GetDialog() const;
    // The dialog while it is in the GUI tree and not hidden; null otherwise.
    GUIDialog* ShownDialog() const;
    // Makes the window's dialog (GUI id = the window's id), its width kept within the side
    // columns' widths, and places it at (x, y) when both are at least 0. Title buttons, docking
    // and the saved places come with the side windows.
    void Create(KGUI& owner, int id, const std::string& title, int width, int height, int x, int y);

    bool IsMinimized() const { return minimized; }

    // The scroll bar the wheel turns; null when the window has none.
    GUIScrollbar* scrollbar = nullptr;

protected:
    // A right click inside the shown dialog; none in the base.
    virtual void OnRightClick(int, int) {}

    // Set together when the window builds its dialog.
    KGUI* gui = nullptr;
    GUIDialog* dialog = nullptr;
    bool minimized = false;
};
