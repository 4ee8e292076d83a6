/*
 * Draws a block of white lines centred in the given rectangle, its opacity taken from the time
 * since `start` or the time left to `end`. The constructor bounds the lines once, so Draw need
 * not.
 */
#include "gamescreen/TextOverlayScreenEffect.h"

#include "engine/Clock.h"
#include "engine/Color.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int LineHeight = 18;
constexpr int64_t FadeMs = 1500;

// Subtracting unsigned and reading the result as signed keeps short distances right across the
// clock's wrap; it is negative when `to` precedes `from`.
int64_t Between(int from, int to) {
    return static_cast<int32_t>(static_cast<uint32_t>(to) - static_cast<uint32_t>(from));
}

} // namespace

TextOverlayScreenEffect::TextOverlayScreenEffect(std::vector<std::string> texts, int duration, int delay)
    : ScreenEffect(duration, delay), lines(std::move(texts)) {
    if (lines.size() > MaxLines)
        lines.resize(MaxLines);
    for (std::string& line : lines)
        if (line.size() > MaxLineLength)
            line.resize(MaxLineLength);
}

void TextOverlayScreenEffect::Draw(KWindow& window, int x1, int y1, int x2, int y2) {
    KFont* font = window.GetDefaultFont();
    if (!font)
        return;
    int now = Clock::Now();
    int64_t alpha = 255;
    if (Between(start, now) < FadeMs)
        alpha = Between(start, now) * 255 / FadeMs;
    else if (Between(now, end) < FadeMs)
        alpha = Between(now, end) * 255 / FadeMs;
    // Before the start and after the end the ramp is negative, which the clamp makes fully
    // transparent.
    Color white(255, 255, 255, static_cast<int>(std::clamp<int64_t>(alpha, 0, 255)));
    int cx = x1 + (x2 - x1) / 2;
    // Two lines begin 2 * 18 / 2 = 18 pixels above the middle.
    int y = y1 + (y2 - y1) / 2 - static_cast<int>(lines.size()) * LineHeight / 2;
    for (const std::string& line : lines) {
        window.GetGraphics()->DrawText(line, cx - font->TextWidth(line) / 2, y, &white, true, font);
        y += LineHeight;
    }
}
