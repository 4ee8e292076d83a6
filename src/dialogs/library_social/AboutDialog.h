#pragma once
#include <cstdint>
#include <string>

class GUIControl;
class KGUI;
class KWindow;

// The "About" window (GUI id 5): product, version and build, credits, a licence note and a line
// of thanks scrolling from right to left. The object lives as long as its window: closing the
// window deletes it.
class AboutDialog {
public:
    static constexpr int WindowId = 5;
    static constexpr int CloseButtonId = 6;
    static constexpr int Width = 342;
    static constexpr int Height = 245;

    explicit AboutDialog(KWindow& window);

    // Opens a new window, or answers the open one (then this object is not used and the caller
    // deletes it).
    GUIControl* OpenWindow();
    void Close();
    void Draw();

    // How far the thanks line has moved left, in pixels, after `elapsedMs`, for a line of
    // `textWidth` in a window of `width`: one pixel per 15 ms, starting over once it has left.
    static int CreditsOffset(uint64_t elapsedMs, int textWidth, int width);
    // "Copyright ... <year>", where the year is the local one but never before 2025.
    static std::string CopyrightLine(int localYear);

private:
    KWindow* window;
    KGUI* gui;
    uint64_t openedAt;
    std::string firstCreditLine;
};
