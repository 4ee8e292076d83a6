#pragma once
#include <functional>
#include <string>

// The one yes-or-no window of the client (GUI id 255): a title, a text, "OK" and "Cancel".
// Every caller shares the single instance; a new request while the window is open replaces the
// text and the action but not the window.
class ConfirmDialog {
public:
    static constexpr int WindowId = 255;

    static ConfirmDialog* Instance();
    // Remembers the text and the action for "OK", then builds the window unless it is open.
    void OpenWindow(const std::string& title, const std::string& message, std::function<void()> confirm);

private:
    ConfirmDialog() = default;

    static void Draw(void* context);
    static void Close();

    std::string text;
    std::function<void()> onConfirm;
};
