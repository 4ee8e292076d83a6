#pragma once
#include <functional>
#include <string>

class GUIControl;
class KWindow;

// The one yes-or-no window of the client (GUI id 255): a title, a text, "OK" and "Cancel".
// Every caller shares the single instance; a new request while the window is open replaces the
// text and the action but not the window.
class ConfirmDialog {
public:
    static constexpr int WindowId = 255;

    // The dialog of this window. The first one made is the one Instance answers until it is
    // destroyed.
    explicit ConfirmDialog(KWindow& window);
    ~ConfirmDialog();
    ConfirmDialog(const ConfirmDialog&) = delete;
    ConfirmDialog& operator=(const ConfirmDialog&) = delete;

    static ConfirmDialog* Instance();
    // Remembers the text and the action for "OK", then builds the window unless it is open.
    void OpenWindow(const std::string& title, const std::string& message, std::function<void()> confirm);
    // Removes the window at once, without running the action; focus goes back to the chat line.
    void Close();

private:
    void Draw(const GUIControl& dialog);

    KWindow& window;
    std::string text;
    std::function<void()> onConfirm;
};
