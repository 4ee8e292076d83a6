/*
 * Paints a progress bar whose fill depends only on the time since the effect's start, so nothing
 * is stored between frames. The constructor brings percent and texts within bounds once, and Draw
 * relies on that.
 */
#include "gamescreen/ProgressBarScreenEffect.h"

#include "engine/Clock.h"
#include "engine/Color.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"

#include <algorithm>
#include <cstdint>

namespace {

// The surrounding box in Draw is 240 wide, this plus 20 on each side, so the two change together.
constexpr int BarWidth = 200;
constexpr uint32_t BoxEdge = 0xb4000000;
constexpr uint32_t BoxFill = 0x82000000;
constexpr uint32_t BarEdge = 0xc8ffffff;
constexpr uint32_t BarFill = 0xdcffffff;
constexpr uint32_t Transparent = 0x00ffffff;
constexpr uint32_t TextColour = 0xdcffffff;
// Texts are cut so that a server's text cannot make the effect's drawing slow.
constexpr size_t MaxTextLength = 255;

std::string Cut(std::string text) {
    if (text.size() > MaxTextLength)
        text.resize(MaxTextLength);
    return text;
}

void DrawCentred(KWindow& window, const std::string& text, int cx, int y) {
    KFont* font = window.GetDefaultFont();
    if (!font)
        return;
    Color colour = Color::FromValue(TextColour);
    window.GetGraphics()->DrawText(text, cx - font->TextWidth(text) / 2, y, &colour, true, font);
}

} // namespace

ProgressBarScreenEffect::ProgressBarScreenEffect(int duration, int delay, int percent, std::string title,
                                                 std::string label)
    : ScreenEffect(duration, delay), percent(std::clamp(percent, 0, 100)), title(Cut(std::move(title))),
      label(Cut(std::move(label))) {}

void ProgressBarScreenEffect::Draw(KWindow& window, int x1, int y1, int x2, int) {
    KGraphics& graphics = *window.GetGraphics();
    // Unsigned subtraction gives the right distance even when the tick counter wraps between start
    // and now.
    auto since = static_cast<int32_t>(static_cast<uint32_t>(Clock::Now()) - static_cast<uint32_t>(start));
    double grown = std::min(static_cast<double>(since) / 1000.0, 1.0);
    int cx = x1 + (x2 - x1) / 2;
    int left = cx - BarWidth / 2;
    graphics.DrawBevelBox(left - 20, y1 + 10, 240, 84, BoxEdge, BoxEdge, BoxFill);
    graphics.DrawBevelBox(left, y1 + 40, BarWidth, 24, BarEdge, BarEdge, 0);
    // The full width is found first, then scaled by the elapsed part of the first second: 75
    // percent is 150 pixels, and 75 of them after 500 ms. The maximum catches a negative time
    // before the start.
    int filled = std::max(0, static_cast<int>(static_cast<int>(percent / 100.0 * BarWidth) * grown));
    if (filled > 0)
        graphics.DrawBevelBox(left + 1, y1 + 41, filled - 1, 22, Transparent, Transparent, BarFill);
    if (!title.empty())
        DrawCentred(window, title, cx, y1 + 20);
    // The label names the final percent from the first frame on, not the part grown so far.
    if (!label.empty())
        DrawCentred(window, label + " (" + std::to_string(percent) + "%)", cx, y1 + 68);
}
