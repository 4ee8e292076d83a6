/*
 * Turns float corners into whole-pixel rectangles, rounding outwards so that partly touched pixels
 * count.
 */
#include "engine/PixelRect.h"

#include <cmath>

namespace {

// Well inside int's range, so neither the casts nor Around's extra pixel can overflow.
constexpr float Far = 1e8f;

int Floor(float value) {
    return static_cast<int>(std::floor(std::clamp(value, -Far, Far)));
}
int Ceil(float value) {
    return static_cast<int>(std::ceil(std::clamp(value, -Far, Far)));
}

} // namespace

PixelRect PixelRect::Covering(float left, float top, float right, float bottom) {
    return {Floor(left), Floor(top), Ceil(right), Ceil(bottom)};
}

PixelRect PixelRect::Around(float x1, float y1, float x2, float y2) {
    // Clamping lets a NaN through, and casting one to int is undefined.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return Everything();
    const PixelRect covered =
        Covering(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    // A span from 2.5 to 4.2 covers 2 to 5 and becomes 1 to 6.
    return {covered.left - 1, covered.top - 1, covered.right + 1, covered.bottom + 1};
}
