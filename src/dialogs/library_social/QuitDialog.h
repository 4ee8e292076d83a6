#pragma once

class GUIControl;

// The "Quit Client" warning (GUI id 89), shown instead of leaving at once when the window is
// closed while the character may still be in a fight: log out properly, quit anyway, or cancel.
class QuitDialog {
public:
    static constexpr int WindowId = 89;

    static QuitDialog* Instance();
    // Builds the window unless it is open already; returns it.
    GUIControl* OpenWindow();

private:
    QuitDialog() = default;

    static void Draw(void* context);
    static void Close();
};
