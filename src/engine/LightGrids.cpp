#include "engine/LightGrids.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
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

// The row's pixels two cells on, asked of memory ahead: a cell's rows lie a pitch apart, a stride
// the processor does not foresee, so that without this each row of the next cells would wait for
// memory, the window's pixels read and the picture's written alike.
void FetchAhead(const uint32_t* in, const uint32_t* out) {
    _mm_prefetch(reinterpret_cast<const char*>(in + 2 * Cell), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(out + 2 * Cell), _MM_HINT_T0);
}

// Two pixels' channels in 16 bits each, blue, green, red and alpha, as the window's words hold them.
using Pair = __m128i;

// One pair's window channels darkened by the pair's alpha and the pair's colour added, before the
// cut to 255: alpha blending a black source (alpha 0 keeps the pixel, 255 makes it black), then
// adding an opaque colour. The alpha channel goes as blending leaves it (adding keeps it): a
// partly see-through source gives its own share as a * 255 >> 8, one below a.
Pair Light(Pair window, Pair light) {
    const Pair alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(light, 0xff), 0xff);
    const Pair none = _mm_cmpeq_epi16(alpha, _mm_setzero_si128());
    const Pair kept = _mm_sub_epi16(_mm_sub_epi16(_mm_set1_epi16(255), alpha), none);
    const Pair partly = _mm_andnot_si128(_mm_or_si128(none, _mm_cmpeq_epi16(alpha, _mm_set1_epi16(255))),
                                         _mm_setr_epi16(0, 0, 0, 1, 0, 0, 0, 1));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(window, kept), 8), _mm_sub_epi16(light, partly));
}

// A cell's light from the row kv units below its top, channel by channel in Pair's lane order,
// the same for both pixels of a pair. Along a row each triangle's channels are a start plus a step
// per unit: below the diagonal top-left, bottom-left and bottom-right count, from it on top-left,
// top-right and bottom-right, as the triangles split the cell. The starts change by a fixed amount
// from row to row, so that they are worked out once per cell, not once per row. Every figure
// fits in 16 bits: a start is at most 255 * Units plus 255 * 31 either way.
struct CellSteps {
    CellSteps(const uint32_t (&corner)[4], int kv) : kv(kv) {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(corner));
        // The words' bytes are red, green, blue and alpha; the lanes take blue first, as the
        // window's words hold it.
        constexpr int BlueFirst = _MM_SHUFFLE(3, 0, 1, 2);
        const __m128i zero = _mm_setzero_si128();
        const Pair top = _mm_shufflehi_epi16(_mm_shufflelo_epi16(_mm_unpacklo_epi8(words, zero), BlueFirst), BlueFirst);
        const Pair bottom =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(_mm_unpackhi_epi8(words, zero), BlueFirst), BlueFirst);
        const Pair topLeft = _mm_unpacklo_epi64(top, top), topRight = _mm_unpackhi_epi64(top, top);
        const Pair bottomLeft = _mm_unpacklo_epi64(bottom, bottom), bottomRight = _mm_unpackhi_epi64(bottom, bottom);
        const Pair down = _mm_set1_epi16(int16_t(kv));
        lowerStart = _mm_add_epi16(_mm_mullo_epi16(topLeft, _mm_set1_epi16(int16_t(Units - kv))),
                                   _mm_mullo_epi16(bottomLeft, down));
        lowerStep = _mm_sub_epi16(bottomRight, bottomLeft);
        lowerDown = _mm_slli_epi16(_mm_sub_epi16(bottomLeft, topLeft), 1);
        upperStart = _mm_add_epi16(_mm_slli_epi16(topLeft, UnitBits), _mm_mullo_epi16(_mm_sub_epi16(bottomRight, topRight), down));
        upperStep = _mm_sub_epi16(topRight, topLeft);
        upperDown = _mm_slli_epi16(_mm_sub_epi16(bottomRight, topRight), 1);
    }

    int kv;
    Pair lowerStart, lowerStep, lowerDown, upperStart, upperStep, upperDown;
};

// A cell's light row by row, two pixels at a time.
class CellRows {
public:
    CellRows(const CellSteps& steps, uint32_t written) : kv(steps.kv), written(written) {
        // The first pair lies 1 and 3 units in; each next pair 4 units further.
        const Pair firstUnits = _mm_setr_epi16(1, 1, 1, 1, 3, 3, 3, 3);
        lower = _mm_add_epi16(steps.lowerStart, _mm_mullo_epi16(steps.lowerStep, firstUnits));
        upper = _mm_add_epi16(steps.upperStart, _mm_mullo_epi16(steps.upperStep, firstUnits));
        lowerAcross = _mm_slli_epi16(steps.lowerStep, 2);
        upperAcross = _mm_slli_epi16(steps.upperStep, 2);
        lowerDownStep = steps.lowerDown;
        upperDownStep = steps.upperDown;
    }

    // The Cell pixels of the current row from source onto target (the same pixels or others);
    // then the next row (two units further down) is current.
    void BlendRow(const uint32_t* source, uint32_t* target) {
        Pair light[Cell / 2];
        Pair lowerPair = lower, upperPair = upper;
        const Pair beforeDiagonal = _mm_set1_epi16(int16_t(kv - 1));
        for (int pair = 0; pair < Cell / 2; ++pair) {
            const Pair onUpper = _mm_cmpgt_epi16(PairUnits(pair), beforeDiagonal);
            light[pair] = _mm_srli_epi16(
                _mm_or_si128(_mm_and_si128(onUpper, upperPair), _mm_andnot_si128(onUpper, lowerPair)), UnitBits);
            lowerPair = _mm_add_epi16(lowerPair, lowerAcross);
            upperPair = _mm_add_epi16(upperPair, upperAcross);
        }
        const __m128i writtenBytes = _mm_set1_epi32(int(written));
        for (int quad = 0; quad < Cell / 4; ++quad) {
            const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 4 * quad));
            const Pair first = Light(_mm_unpacklo_epi8(window, _mm_setzero_si128()), light[2 * quad]);
            const Pair second = Light(_mm_unpackhi_epi8(window, _mm_setzero_si128()), light[2 * quad + 1]);
            // Packing cuts the sums to 255, as adding does; the bytes not written stay.
            const __m128i lit = _mm_packus_epi16(first, second);
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(target + 4 * quad),
                _mm_or_si128(_mm_and_si128(writtenBytes, lit), _mm_andnot_si128(writtenBytes, window)));
        }
        lower = _mm_add_epi16(lower, lowerDownStep);
        upper = _mm_add_epi16(upper, upperDownStep);
        kv += 2;
    }

private:
    // The units of a pair's two pixels: 1 and 3 for the first, 4 more for each next.
    static Pair PairUnits(int pair) {
        return _mm_setr_epi16(int16_t(4 * pair + 1), int16_t(4 * pair + 1), int16_t(4 * pair + 1),
                              int16_t(4 * pair + 1), int16_t(4 * pair + 3), int16_t(4 * pair + 3),
                              int16_t(4 * pair + 3), int16_t(4 * pair + 3));
    }

    int kv;
    // The bytes of each pixel the light writes; the others stay.
    uint32_t written;
    // The first pair's channels of each triangle on the current row, their change from pair to
    // pair and from row to row.
    Pair lower, upper, lowerAcross, upperAcross, lowerDownStep, upperDownStep;
};

// The cell's rows from in onto out (each pitch words apart), count pixels from the cell's pixel
// `from` on, writing the bytes `written` of each.
void BlendCell(const CellSteps& steps, const uint32_t* in, int inPitch, uint32_t* out, int outPitch, int rows,
               int from, int count, uint32_t written) {
    CellRows cell(steps, written);
    uint32_t partial[Cell] = {};
    for (int row = 0; row < rows; ++row, in += inPitch, out += outPitch) {
        FetchAhead(in, out);
        if (count == Cell) {
            cell.BlendRow(in, out);
            continue;
        }
        // A cell cut by the area's edge goes through a whole row of its own.
        std::memcpy(partial + from, in, static_cast<size_t>(count) * 4);
        cell.BlendRow(partial, partial);
        std::memcpy(out, partial + from, static_cast<size_t>(count) * 4);
    }
}

#if defined(__x86_64__)

// Four pixels' channels, two in each 128-bit half, as AVX2 unpacks and packs the halves each on
// its own. The arithmetic is CellRows' lane for lane, so that both give the same pixels.
using Quad = __m256i;

__attribute__((target("avx2"))) Quad QuadLanes(Pair values) {
    return _mm256_broadcastsi128_si256(values);
}

__attribute__((target("avx2"))) Quad Light(Quad window, Quad light) {
    const Quad alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(light, 0xff), 0xff);
    const Quad none = _mm256_cmpeq_epi16(alpha, _mm256_setzero_si256());
    const Quad kept = _mm256_sub_epi16(_mm256_sub_epi16(_mm256_set1_epi16(255), alpha), none);
    const Quad partly =
        _mm256_andnot_si256(_mm256_or_si256(none, _mm256_cmpeq_epi16(alpha, _mm256_set1_epi16(255))),
                            _mm256_setr_epi16(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1));
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(window, kept), 8),
                            _mm256_sub_epi16(light, partly));
}

// A cell's light row by row, four pixels at a time. Unpacking eight window pixels gives pixels
// 0, 1, 4, 5 in one quad and 2, 3, 6, 7 in the other, so the row's quads hold the light of those.
class WideCellRows {
public:
    __attribute__((target("avx2"))) WideCellRows(const CellSteps& steps, uint32_t written)
        : kv(steps.kv), written(written) {
        const Quad lowerStep = QuadLanes(steps.lowerStep), upperStep = QuadLanes(steps.upperStep);
        for (int quad = 0; quad < Quads; ++quad) {
            // Pixel p lies 2p + 1 units in.
            const int16_t base = int16_t(16 * (quad / 2) + 4 * (quad % 2));
            units[quad] = _mm256_setr_epi16(
                int16_t(base + 1), int16_t(base + 1), int16_t(base + 1), int16_t(base + 1), int16_t(base + 3),
                int16_t(base + 3), int16_t(base + 3), int16_t(base + 3), int16_t(base + 9), int16_t(base + 9),
                int16_t(base + 9), int16_t(base + 9), int16_t(base + 11), int16_t(base + 11), int16_t(base + 11),
                int16_t(base + 11));
            lower[quad] = _mm256_add_epi16(QuadLanes(steps.lowerStart), _mm256_mullo_epi16(lowerStep, units[quad]));
            upper[quad] = _mm256_add_epi16(QuadLanes(steps.upperStart), _mm256_mullo_epi16(upperStep, units[quad]));
        }
        lowerDown = QuadLanes(steps.lowerDown);
        upperDown = QuadLanes(steps.upperDown);
    }

    // As CellRows::BlendRow.
    __attribute__((target("avx2"))) void BlendRow(const uint32_t* source, uint32_t* target) {
        const Quad beforeDiagonal = _mm256_set1_epi16(int16_t(kv - 1));
        Quad light[Quads];
        for (int quad = 0; quad < Quads; ++quad) {
            const Quad onUpper = _mm256_cmpgt_epi16(units[quad], beforeDiagonal);
            light[quad] = _mm256_srli_epi16(_mm256_blendv_epi8(lower[quad], upper[quad], onUpper), UnitBits);
            lower[quad] = _mm256_add_epi16(lower[quad], lowerDown);
            upper[quad] = _mm256_add_epi16(upper[quad], upperDown);
        }
        const __m256i writtenBytes = _mm256_set1_epi32(int(written));
        for (int eight = 0; eight < Cell / 8; ++eight) {
            const __m256i window = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + 8 * eight));
            const Quad first = Light(_mm256_unpacklo_epi8(window, _mm256_setzero_si256()), light[2 * eight]);
            const Quad second = Light(_mm256_unpackhi_epi8(window, _mm256_setzero_si256()), light[2 * eight + 1]);
            // Packing cuts the sums to 255, as adding does; the bytes not written stay.
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + 8 * eight),
                                _mm256_blendv_epi8(window, _mm256_packus_epi16(first, second), writtenBytes));
        }
        kv += 2;
    }

private:
    static constexpr int Quads = Cell / 4;

    int kv;
    uint32_t written;
    // Each quad's units, and its channels of each triangle on the current row.
    Quad units[Quads], lower[Quads], upper[Quads];
    Quad lowerDown, upperDown;
};

// As BlendCell, four pixels at a time.
__attribute__((target("avx2"))) void BlendCellWide(const CellSteps& steps, const uint32_t* in, int inPitch,
                                                   uint32_t* out, int outPitch, int rows, int from, int count,
                                                   uint32_t written) {
    WideCellRows cell(steps, written);
    uint32_t partial[Cell] = {};
    for (int row = 0; row < rows; ++row, in += inPitch, out += outPitch) {
        FetchAhead(in, out);
        if (count == Cell) {
            cell.BlendRow(in, out);
            continue;
        }
        std::memcpy(partial + from, in, static_cast<size_t>(count) * 4);
        cell.BlendRow(partial, partial);
        std::memcpy(out, partial + from, static_cast<size_t>(count) * 4);
    }
}

// Eight pixels' channels, two in each 128-bit quarter, as AVX-512 unpacks and packs the quarters
// each on its own; the arithmetic is again CellRows' lane for lane.
using Eight = __m512i;

__attribute__((target("avx512f,avx512bw"))) Eight EightLanes(Pair values) {
    return _mm512_maskz_broadcast_i32x4(__mmask16(0xffff), values);
}

__attribute__((target("avx512f,avx512bw"))) Eight Light(Eight window, Eight light) {
    // Each pixel's alpha (the top lane of its four) into all four of its lanes.
    const Eight alphaLanes = _mm512_set4_epi32(0x0f0e0f0e, 0x0f0e0f0e, 0x07060706, 0x07060706);
    const Eight alpha = _mm512_shuffle_epi8(light, alphaLanes);
    const __mmask32 none = _mm512_cmpeq_epi16_mask(alpha, _mm512_setzero_si512());
    const Eight kept = _mm512_mask_blend_epi16(none, _mm512_sub_epi16(_mm512_set1_epi16(255), alpha),
                                               _mm512_set1_epi16(256));
    // The alpha lanes (each pixel's top one) of partly see-through pixels.
    const __mmask32 partly = ~none & _mm512_cmpneq_epi16_mask(alpha, _mm512_set1_epi16(255)) & 0x88888888u;
    return _mm512_add_epi16(_mm512_srli_epi16(_mm512_mullo_epi16(window, kept), 8),
                            _mm512_mask_sub_epi16(light, partly, light, _mm512_set1_epi16(1)));
}

// A cell's light row by row, eight pixels at a time: a row's sixteen window pixels in one load.
// Unpacking them gives pixels 0, 1, 4, 5, 8, 9, 12, 13 in one eight and the others in the second,
// so the row's two eights hold the light of those.
class WidestCellRows {
    static constexpr int Eights = Cell / 8;

    // The units of each eight's lanes: pixel p lies 2p + 1 units in.
    static constexpr auto EightUnits = [] {
        std::array<std::array<int16_t, 32>, Eights> units{};
        for (int eight = 0; eight < Eights; ++eight)
            for (int pixel = 0; pixel < 8; ++pixel)
                for (int lane = 0; lane < 4; ++lane)
                    units[size_t(eight)][size_t(4 * pixel + lane)] =
                        int16_t(4 * eight + 8 * (pixel / 2) + 2 * (pixel % 2) + 1);
        return units;
    }();

public:
    __attribute__((target("avx512f,avx512bw"))) WidestCellRows(const CellSteps& steps, uint32_t written)
        : kv(steps.kv), written(written == ~0u ? ~__mmask64(0) : __mmask64(0x7777777777777777)) {
        const Eight lowerStep = EightLanes(steps.lowerStep), upperStep = EightLanes(steps.upperStep);
        for (int eight = 0; eight < Eights; ++eight) {
            units[eight] = _mm512_loadu_si512(EightUnits[size_t(eight)].data());
            lower[eight] = _mm512_add_epi16(EightLanes(steps.lowerStart), _mm512_mullo_epi16(lowerStep, units[eight]));
            upper[eight] = _mm512_add_epi16(EightLanes(steps.upperStart), _mm512_mullo_epi16(upperStep, units[eight]));
        }
        lowerDown = EightLanes(steps.lowerDown);
        upperDown = EightLanes(steps.upperDown);
    }

    // As CellRows::BlendRow.
    __attribute__((target("avx512f,avx512bw"))) void BlendRow(const uint32_t* source, uint32_t* target) {
        const Eight beforeDiagonal = _mm512_set1_epi16(int16_t(kv - 1));
        Eight light[Eights];
        for (int eight = 0; eight < Eights; ++eight) {
            const __mmask32 onUpper = _mm512_cmpgt_epi16_mask(units[eight], beforeDiagonal);
            light[eight] = _mm512_srli_epi16(_mm512_mask_blend_epi16(onUpper, lower[eight], upper[eight]), UnitBits);
            lower[eight] = _mm512_add_epi16(lower[eight], lowerDown);
            upper[eight] = _mm512_add_epi16(upper[eight], upperDown);
        }
        const __m512i window = _mm512_loadu_si512(source);
        const Eight first = Light(_mm512_unpacklo_epi8(window, _mm512_setzero_si512()), light[0]);
        const Eight second = Light(_mm512_unpackhi_epi8(window, _mm512_setzero_si512()), light[1]);
        // Packing cuts the sums to 255, as adding does; the bytes not written stay.
        _mm512_storeu_si512(target,
                            _mm512_mask_blend_epi8(written, window, _mm512_packus_epi16(first, second)));
        kv += 2;
    }

private:
    int kv;
    // The bytes written, one bit each.
    __mmask64 written;
    // Each eight's units, and its channels of each triangle on the current row.
    Eight units[Eights], lower[Eights], upper[Eights];
    Eight lowerDown, upperDown;
};

// As BlendCell, eight pixels at a time.
__attribute__((target("avx512f,avx512bw"))) void BlendCellWidest(const CellSteps& steps, const uint32_t* in,
                                                                 int inPitch, uint32_t* out, int outPitch,
                                                                 int rows, int from, int count,
                                                                 uint32_t written) {
    WidestCellRows cell(steps, written);
    uint32_t partial[Cell] = {};
    for (int row = 0; row < rows; ++row, in += inPitch, out += outPitch) {
        FetchAhead(in, out);
        if (count == Cell) {
            cell.BlendRow(in, out);
            continue;
        }
        std::memcpy(partial + from, in, static_cast<size_t>(count) * 4);
        cell.BlendRow(partial, partial);
        std::memcpy(out, partial + from, static_cast<size_t>(count) * 4);
    }
}

#endif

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

bool LightGrids::Available(Way way) {
#if defined(__x86_64__)
    static const bool quads = __builtin_cpu_supports("avx2");
    static const bool eights = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return way == Way::Pairs || (way == Way::Quads && quads) || (way == Way::Eights && eights);
#else
    return way == Way::Pairs;
#endif
}

LightGrids::Way LightGrids::FastestWay() {
    static const Way fastest = Available(Way::Eights) ? Way::Eights : Available(Way::Quads) ? Way::Quads : Way::Pairs;
    return fastest;
}

void LightGrids::BlendOnto(const PixelRect& area, uint32_t* pixels, int pitch, Top topByte, Way way) const {
    BlendOnto(area, pixels, pitch, pixels, pitch, topByte, way);
}

void LightGrids::BlendOnto(const PixelRect& area, const uint32_t* source, int sourcePitch, uint32_t* target,
                           int targetPitch, Top topByte, Way way) const {
#if defined(__SSE2__)
    const uint32_t written = topByte == Top::Kept ? ColourBytes : ~0u;
    const int left = static_cast<int>(x);
    const int top = static_cast<int>(y);
    // A band of rows across one row of cells at a time, cell by cell.
    for (int bandTop = area.top; bandTop < area.bottom;) {
        const int down = bandTop - top;
        const int bandEnd = std::min(top + (down / Cell + 1) * Cell, area.bottom);
        const size_t above = static_cast<size_t>(down / Cell) * static_cast<size_t>(columns);
        const size_t below = above + static_cast<size_t>(columns);
        const uint32_t* sourceBand = source + static_cast<ptrdiff_t>(bandTop - area.top) * sourcePitch;
        uint32_t* targetBand = target + static_cast<ptrdiff_t>(bandTop - area.top) * targetPitch;
        for (int column = (area.left - left) / Cell; left + column * Cell < area.right; ++column) {
            const size_t i = static_cast<size_t>(column);
            const uint32_t corner[4] = {LightCorner(shade[above + i], tint[above + i]),
                                        LightCorner(shade[above + i + 1], tint[above + i + 1]),
                                        LightCorner(shade[below + i], tint[below + i]),
                                        LightCorner(shade[below + i + 1], tint[below + i + 1])};
            const int cellLeft = left + column * Cell;
            const int first = std::max(cellLeft, area.left);
            const int end = std::min(cellLeft + Cell, area.right);
            const CellSteps steps(corner, 2 * (down % Cell) + 1);
            const uint32_t* in = sourceBand + (first - area.left);
            uint32_t* out = targetBand + (first - area.left);
            const int rows = bandEnd - bandTop;
#if defined(__x86_64__)
            if (way == Way::Eights) {
                BlendCellWidest(steps, in, sourcePitch, out, targetPitch, rows, first - cellLeft, end - first,
                                written);
                continue;
            }
            if (way == Way::Quads) {
                BlendCellWide(steps, in, sourcePitch, out, targetPitch, rows, first - cellLeft, end - first,
                              written);
                continue;
            }
#endif
            BlendCell(steps, in, sourcePitch, out, targetPitch, rows, first - cellLeft, end - first, written);
        }
        bandTop = bandEnd;
    }
#else
    (void)area;
    (void)source;
    (void)sourcePitch;
    (void)target;
    (void)targetPitch;
    (void)topByte;
#endif
    (void)way;
}
