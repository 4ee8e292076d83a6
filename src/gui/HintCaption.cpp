/*
 * Draws a hint caption afresh from the clock on each call, keeping no state: box, then pointer,
 * then text over the fill.
 */
#include "gui/HintCaption.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/DefaultFont.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr uint32_t BoxFill = 0x8c000000;
constexpr uint32_t OpaqueWhite = 0xffffffff;
} // namespace

void DrawHintCaption(KWindow* window, const std::string& text, int centreX, int y) {
    KGraphics* graphics = window->GetGraphics();
    int w = DefaultTextWidth(window, text);
    double s = std::sin(KWindow::GetTicks() / 200.0);
    // The sum runs from 100 to 260; uncapped, 260 << 24 would wrap to alpha 4, nearly transparent
    // at the brightest moment.
    int alpha = std::min(100 + static_cast<int>(std::trunc(80 * (s + 1))), 255);
    uint32_t pulse = static_cast<uint32_t>(alpha) << 24 | 0x00ffffff;
    // The box ends at y - 8, where the pointer's base lies, so the two meet.
    graphics->DrawBevelBox(centreX - w / 2 - 16, y - 44, w + 32, 36, pulse, pulse, BoxFill);
    graphics->FillTriangle(centreX, y, centreX - 12, y - 8, centreX + 12, y - 8, pulse, pulse, pulse);
    Color white = Color::FromValue(OpaqueWhite);
    graphics->DrawText(text, centreX - w / 2, y - 34, &white, true, nullptr);
}
