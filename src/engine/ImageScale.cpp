/*
 * Resamples in two stages. Taps works out, once per output column and once per output row, which
 * two source pixels to mix and in what share; the pixel loop then combines four source pixels per
 * output pixel from these two tables. Floats are needed only for the tables, and the mixing itself
 * is integer arithmetic.
 */
#include "engine/ImageScale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int WeightOne = 256;

// Where one output column (or row) samples the source: two neighbours and the second one's
// share in 1/256.
struct Tap {
    int first;
    int second;
    int weight;
};

// Needs count and limit of at least 1: it divides by count, and the last valid index is limit - 1.
std::vector<Tap> Taps(float start, float length, int count, int limit) {
    // Clamped while still floats: a far-away rectangle must not overflow the conversion.
    const auto last = static_cast<float>(limit - 1);
    int low = static_cast<int>(std::clamp(std::floor(start), 0.0f, last));
    // The last pixel the rectangle touches: start 2 and length 3 give low 2 and high 4. The lower
    // bound keeps high from falling below low, which the clamp of each position requires.
    int high = static_cast<int>(std::clamp(std::ceil(start + length) - 1, static_cast<float>(low), last));
    float step = length / static_cast<float>(count);
    std::vector<Tap> taps(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Maps pixel centre to pixel centre. Shrinking 4 pixels to 2 gives positions 0.5 and 2.5,
        // each halfway between two neighbours, so weight 128.
        float position = start + (static_cast<float>(i) + 0.5f) * step - 0.5f;
        position = std::clamp(position, static_cast<float>(low), static_cast<float>(high));
        int first = static_cast<int>(position);
        taps[static_cast<size_t>(i)] = {first, std::min(first + 1, high),
                                        static_cast<int>((position - static_cast<float>(first)) * WeightOne + 0.5f)};
    }
    return taps;
}

} // namespace

Image ScaleImageRegion(const Image& source, float srcX, float srcY, float srcW, float srcH, int width, int height) {
    Image scaled;
    // The negated comparisons also reject NaN, and the upper limit keeps both sides within the 16
    // bits that Allocate takes.
    if (!source.pixels || source.width == 0 || source.height == 0 || width <= 0 || height <= 0 || width > 0xffff ||
        height > 0xffff || !(srcW > 0) || !(srcH > 0) || !std::isfinite(srcX + srcW) || !std::isfinite(srcY + srcH))
        return scaled;
    std::vector<Tap> columns = Taps(srcX, srcW, width, source.width);
    std::vector<Tap> rows = Taps(srcY, srcH, height, source.height);
    uint8_t* out = scaled.Allocate(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
    const size_t pitch = size_t(source.width) * 4;
    // The out pointer just runs on, so rows must stay the outer loop and columns the inner one to
    // match the stored layout.
    for (const Tap& row : rows) {
        const uint8_t* lower = source.pixels + pitch * static_cast<size_t>(row.first);
        const uint8_t* upper = source.pixels + pitch * static_cast<size_t>(row.second);
        for (const Tap& column : columns) {
            const uint8_t* a = lower + size_t(column.first) * 4;
            const uint8_t* b = lower + size_t(column.second) * 4;
            const uint8_t* c = upper + size_t(column.first) * 4;
            const uint8_t* d = upper + size_t(column.second) * 4;
            for (int channel = 0; channel < 4; ++channel) {
                int below = a[channel] * (WeightOne - column.weight) + b[channel] * column.weight;
                int above = c[channel] * (WeightOne - column.weight) + d[channel] * column.weight;
                // Both weightings together scale by 65,536, at most 16,711,680 for a channel of
                // 255, which fits an int. Adding half of 65,536 before the division rounds to
                // nearest, so four equal values of 200 give 200 again.
                int mixed = below * (WeightOne - row.weight) + above * row.weight;
                *out++ = static_cast<uint8_t>((mixed + WeightOne * WeightOne / 2) / (WeightOne * WeightOne));
            }
        }
    }
    return scaled;
}
