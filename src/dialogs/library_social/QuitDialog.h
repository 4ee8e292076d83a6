#pragma once
#include <functional>

class GUIControl;
class KWindow;

// The "Quit Client" warning, shown instead of leaving at once when the window is closed while
// the character may still be in a fight: log out properly, quit anyway, or cancel.
class QuitDialog {
public:
    static constexpr int WindowId = 89;
    static constexpr int QuitId = 90;
    static constexpr int CancelId = 91;
    static constexpr int LogoutId = 92;

    // The dialog of this window, whose Logout button sends the logout request through logout.
    // The first one made is the one Instance answers until it is destroyed.
    QuitDialog(KWindow& window, std::function<void()> logout);
    ~QuitDialog();
    QuitDialog(const QuitDialog&) = delete;
    QuitDialog& operator=(const QuitDialog&) = delete;

    static QuitDialog* Instance();
    // Builds the window unless it is open already; returns it.
    GUIControl* OpenWindow();

private:
    void Draw(const GUIControl& dialog);
    void Close();

    KWindow& window;
    std::function<void()> logout;
};
