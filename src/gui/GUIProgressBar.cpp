/*
 * Draws a box, the centre text, a translucent fill and the right text, in that order. The fill
 * goes over the centre text, which shows through it, while the right text is painted last and
 * stays untinted.
 */
#include "gui/GUIProgressBar.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "gui/DefaultFont.h"

#include <algorithm>

namespace {
constexpr uint32_t TextColour = 0xb4ffffff;
constexpr uint32_t BarColour = 0x50ffffff;
} // namespace

void GUIProgressBar::SetText(const std::string& newText) {
    text = newText;
}
void GUIProgressBar::SetRightText(std::string newText) {
    rightText = std::move(newText);
}

void GUIProgressBar::Draw() {
    GUIControl::Draw();
    KGraphics* graphics = GetGraphics();
    graphics->DrawBevelBox(x, y, requestedWidth, requestedHeight, darkColor, lightColor, 0);
    // Percentages come from outside and are not clamped; only keep the width a valid int.
    double fillWidth = std::clamp((requestedWidth - 2.0) * (percent / 100.0), -1e9, 1e9);
    int textY = static_cast<int>(requestedHeight * 0.5 + y - 8);
    Color colour = Color::FromValue(TextColour);
    if (!text.empty()) {
        // Centres the text by its measured width: a box at x 10, 200 wide, puts a 60-pixel text at
        // 80.
        int textX = static_cast<int>(requestedWidth * 0.5 + x - DefaultTextWidth(window, text) / 2);
        graphics->DrawText(text, textX, textY, &colour, true, nullptr);
    }
    // The fill lies inside the one-pixel border, so a box 202 wide at 50 percent gets 100 pixels.
    graphics->DrawBevelBox(x + 1, y + 1, static_cast<int>(fillWidth), requestedHeight - 2, BarColour,
                           BarColour, BarColour);
    if (!rightText.empty()) {
        int textX = requestedWidth + x - DefaultTextWidth(window, rightText) - 10;
        graphics->DrawText(rightText, textX, textY, &colour, true, nullptr);
    }
}
