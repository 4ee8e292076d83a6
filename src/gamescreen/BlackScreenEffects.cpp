/*
 * Covers the map view with a black rectangle, either solid or with an alpha that falls as the
 * effect's end comes nearer.
 */
#include "gamescreen/BlackScreenEffects.h"

#include "engine/Clock.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint32_t OpaqueBlack = 0xff000000;

} // namespace

void BlackoutScreenEffect::Draw(KWindow& window, int x1, int y1, int x2, int y2) {
    window.GetGraphics()->FillRect(OpaqueBlack, x1, y1, x2 - x1, y2 - y1);
}

void FadeInScreenEffect::Draw(KWindow& window, int x1, int y1, int x2, int y2) {
    // Subtracting in 32 bits and reading the result as signed keeps the time left right when the
    // tick counter wraps; past the end it is negative.
    auto left = static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(end) - static_cast<uint32_t>(Clock::Now())));
    auto length = static_cast<int64_t>(static_cast<uint32_t>(end) - static_cast<uint32_t>(start));
    if (left <= 0 || length <= 0)
        return;
    // With 250 of 1000 ms left, 250 * 255 / 1000 gives alpha 63. The clamp holds 255 if more time
    // is left than the whole length.
    auto alpha = static_cast<uint32_t>(std::clamp<int64_t>(left * 255 / length, 0, 255));
    window.GetGraphics()->FillRect(alpha << 24, x1, y1, x2 - x1, y2 - y1);
}
