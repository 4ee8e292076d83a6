#pragma once
#include <functional>

class KWindow;

// The "GM Window" of game masters (GUI id 119), made when it is first opened. So far its smallest
// form: the titled window with its text box (GUI id 123) and a "Close" button; its tools come
// with the dialog.
class GMWindow {
public:
    static constexpr int WindowId = 119;
    static constexpr int TextId = 123;
    static constexpr int CloseButtonId = 124;

    explicit GMWindow(KWindow& window) : window(window) {}

    // Builds the window, centred, unless it is open.
    void OpenWindow();
    // Queues the window for removal at the next GUI draw; the chat line gets the keyboard.
    void Close();

    // Run by the "Close" button: the owner closes and forgets this window.
    std::function<void()> onClose;

private:
    KWindow& window;
};
