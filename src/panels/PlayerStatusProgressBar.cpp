/*
 * Draws a bevelled frame and lays over it a bar whose width is worked out from the percentage on
 * each draw.
 */
#include "panels/PlayerStatusProgressBar.h"

#include "engine/KGraphics.h"

#include <algorithm>
#include <cmath>

int PlayerStatusProgressBar::FilledWidth() const {
    int value = std::clamp(percent, 0, 100);
    // Rounding up keeps small values visible: 1 percent at width 54 gives 0.5, drawn as 1 pixel.
    return static_cast<int>(std::ceil(static_cast<double>(value) * (requestedWidth - 4) / 100.0));
}

void PlayerStatusProgressBar::Draw() {
    GUIControl::Draw();
    KGraphics* graphics = GetGraphics();
    if (!graphics)
        return;
    graphics->DrawBevelBox(x, y, requestedWidth, requestedHeight, darkColor, lightColor, FrameFill);
    uint32_t fill = HasFlag(GUIControlFlag::Disabled) ? DisabledFillColour : FillColour;
    graphics->FillRect(fill, x + 1, y + 1, FilledWidth(), requestedHeight - 2);
}
