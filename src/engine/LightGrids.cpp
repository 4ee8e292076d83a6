#include "engine/LightGrids.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// With cells of this many pixels at whole pixels, a pixel's centre lies an odd number of 32nds of
// a cell (units) into its cell. The triangles' mixes of the corners' channels are then whole
// numbers of units, which float arithmetic holds exactly, and a channel cut to a whole number is
// that number of units divided by 32, rounded down.
constexpr int Cell = 16;
constexpr int Units = 2 * Cell;
constexpr int UnitBits = 5;
constexpr uint32_t ColourBytes = 0x00ffffff;

// The corner the pixels are shaded from: the tint's colour and the shade's alpha.
uint32_t LightCorner(uint32_t shade, uint32_t tint) {
    return (tint & ColourBytes) | (shade & ~ColourBytes);
}

#if defined(__SSE2__)

// Two pixels' channels in 16 bits each, blue, green, red and alpha, as the window's words hold them.
using Pair = __m128i;

// The corners' channels (0xAABBGGRR) in the order of Pair's lanes.
constexpr int LaneShift[4] = {16, 8, 0, 24};

Pair Lanes(const int (&values)[4]) {
    return _mm_setr_epi16(int16_t(values[0]), int16_t(values[1]), int16_t(values[2]), int16_t(values[3]),
                          int16_t(values[0]), int16_t(values[1]), int16_t(values[2]), int16_t(values[3]));
}

// One pair's window channels darkened by the pair's alpha and the pair's colour added, before the
// cut to 255: alpha blending a black source (alpha 0 keeps the pixel, 255 makes it black), then
// adding an opaque colour.
Pair Light(Pair window, Pair light) {
    const Pair alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(light, 0xff), 0xff);
    const Pair kept = _mm_sub_epi16(_mm_sub_epi16(_mm_set1_epi16(255), alpha), _mm_cmpeq_epi16(alpha, _mm_setzero_si128()));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(window, kept), 8), light);
}

// The Cell pixels of a cell's row kv units below its top, from the cell's light corners, onto
// target. Along the row each triangle's channels are a start plus a step per unit: below the
// diagonal top-left, bottom-left and bottom-right count, from it on top-left, top-right and
// bottom-right, as the triangles split the cell.
void BlendCellRow(const uint32_t (&corner)[4], int kv, uint32_t* target) {
    int lowerStart[4], lowerStep[4], upperStart[4], upperStep[4];
    for (int lane = 0; lane < 4; ++lane) {
        const int shift = LaneShift[lane];
        const int topLeft = corner[0] >> shift & 0xff, topRight = corner[1] >> shift & 0xff;
        const int bottomLeft = corner[2] >> shift & 0xff, bottomRight = corner[3] >> shift & 0xff;
        lowerStart[lane] = topLeft * (Units - kv) + bottomLeft * kv;
        lowerStep[lane] = bottomRight - bottomLeft;
        upperStart[lane] = topLeft * Units + (bottomRight - topRight) * kv;
        upperStep[lane] = topRight - topLeft;
    }
    // The first pair lies 1 and 3 units in; each next pair 4 units further.
    const Pair firstUnits = _mm_setr_epi16(1, 1, 1, 1, 3, 3, 3, 3);
    const Pair lowerSteps = Lanes(lowerStep), upperSteps = Lanes(upperStep);
    Pair lower = _mm_add_epi16(Lanes(lowerStart), _mm_mullo_epi16(lowerSteps, firstUnits));
    Pair upper = _mm_add_epi16(Lanes(upperStart), _mm_mullo_epi16(upperSteps, firstUnits));
    const Pair lowerPairStep = _mm_slli_epi16(lowerSteps, 2), upperPairStep = _mm_slli_epi16(upperSteps, 2);
    Pair units = firstUnits;
    const Pair fourUnits = _mm_set1_epi16(4), beforeDiagonal = _mm_set1_epi16(int16_t(kv - 1));
    Pair light[Cell / 2];
    for (Pair& pair : light) {
        const Pair onUpper = _mm_cmpgt_epi16(units, beforeDiagonal);
        pair = _mm_srli_epi16(_mm_or_si128(_mm_and_si128(onUpper, upper), _mm_andnot_si128(onUpper, lower)), UnitBits);
        lower = _mm_add_epi16(lower, lowerPairStep);
        upper = _mm_add_epi16(upper, upperPairStep);
        units = _mm_add_epi16(units, fourUnits);
    }
    const Pair colourBytes = _mm_set1_epi32(int(ColourBytes));
    for (int quad = 0; quad < Cell / 4; ++quad) {
        __m128i* at = reinterpret_cast<__m128i*>(target + 4 * quad);
        const __m128i window = _mm_loadu_si128(at);
        const Pair first = Light(_mm_unpacklo_epi8(window, _mm_setzero_si128()), light[2 * quad]);
        const Pair second = Light(_mm_unpackhi_epi8(window, _mm_setzero_si128()), light[2 * quad + 1]);
        // Packing cuts the sums to 255, as adding does; the window's top byte stays.
        const __m128i lit = _mm_packus_epi16(first, second);
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(colourBytes, lit), _mm_andnot_si128(colourBytes, window)));
    }
}

#endif

} // namespace

LightGrids::LightGrids(const uint32_t* shade, const uint32_t* tint, int columns, int rows, float x, float y,
                       float cell)
    : shade(shade), tint(tint), columns(columns), rows(rows), x(x), y(y), cell(cell) {}

bool LightGrids::Blendable(const PixelRect& area) const {
#if defined(__SSE2__)
    if (!shade || !tint || columns < 2 || rows < 2 || cell != float(Cell) || x != std::floor(x) ||
        y != std::floor(y) || area.Empty() || float(area.left) < x || float(area.top) < y ||
        float(area.right) > x + cell * float(columns - 1) || float(area.bottom) > y + cell * float(rows - 1))
        return false;
    const size_t corners = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    uint32_t shadeColours = 0, tintAlphas = ~0u;
    for (size_t i = 0; i < corners; ++i) {
        shadeColours |= shade[i];
        tintAlphas &= tint[i];
    }
    return (shadeColours & ColourBytes) == 0 && (tintAlphas & ~ColourBytes) == ~ColourBytes;
#else
    (void)area;
    return false;
#endif
}

void LightGrids::BlendOnto(const PixelRect& area, uint32_t* pixels, int pitch) const {
#if defined(__SSE2__)
    const int left = static_cast<int>(x);
    const int top = static_cast<int>(y);
    uint32_t partial[Cell] = {};
    for (int py = area.top; py < area.bottom; ++py) {
        const int down = py - top;
        const size_t above = static_cast<size_t>(down / Cell) * static_cast<size_t>(columns);
        const size_t below = above + static_cast<size_t>(columns);
        const int kv = 2 * (down % Cell) + 1;
        uint32_t* row = pixels + static_cast<ptrdiff_t>(py - area.top) * pitch;
        for (int column = (area.left - left) / Cell; left + column * Cell < area.right; ++column) {
            const size_t i = static_cast<size_t>(column);
            const uint32_t corner[4] = {LightCorner(shade[above + i], tint[above + i]),
                                        LightCorner(shade[above + i + 1], tint[above + i + 1]),
                                        LightCorner(shade[below + i], tint[below + i]),
                                        LightCorner(shade[below + i + 1], tint[below + i + 1])};
            const int cellLeft = left + column * Cell;
            const int first = std::max(cellLeft, area.left);
            const int end = std::min(cellLeft + Cell, area.right);
            uint32_t* out = row + (first - area.left);
            if (end - first == Cell) {
                BlendCellRow(corner, kv, out);
                continue;
            }
            // A cell cut by the area's edge goes through a whole row of its own.
            std::memcpy(partial + (first - cellLeft), out, static_cast<size_t>(end - first) * 4);
            BlendCellRow(corner, kv, partial);
            std::memcpy(out, partial + (first - cellLeft), static_cast<size_t>(end - first) * 4);
        }
    }
#else
    (void)area;
    (void)pixels;
    (void)pitch;
#endif
}
