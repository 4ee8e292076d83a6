#include "gui/GUIRepeatingButton.h"

#include "engine/KWindow.h"

#include <algorithm>

namespace {
constexpr int FirstInterval = 200;
constexpr int IntervalStep = 30;
constexpr int ShortestInterval = 50;
} // namespace

void GUIRepeatingButton::OnPress(int, int) {
    if (!pressed) {
        pressed = true;
        lastClickTime = static_cast<uint32_t>(KWindow::GetTicks());
        repeatInterval = FirstInterval;
    }
    if (hovered)
        Click(x, y);
}

void GUIRepeatingButton::OnReleaseInternal(int, int) {
    pressed = false;
}

void GUIRepeatingButton::Draw() {
    GUIButton::Draw();
    auto now = static_cast<uint32_t>(KWindow::GetTicks());
    // Elapsed time by subtraction, so that the tick counter's wrap-around changes nothing.
    if (now - lastClickTime < static_cast<uint32_t>(repeatInterval))
        return;
    // The pace is set before the click: its handler may change or remove the button.
    lastClickTime = now;
    repeatInterval = std::max(repeatInterval - IntervalStep, ShortestInterval);
    if (pressed)
        Click(x, y);
}
