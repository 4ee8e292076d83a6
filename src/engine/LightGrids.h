#pragma once
#include "engine/PixelRect.h"

#include <cstdint>

// The light's two grids of corner colours over the same cells, as GraphicsEngine::FillLight takes
// them, blended onto the window's pixels (or a picture's) on the processor in one pass: each pixel
// darkened by the shade grid's alpha as alpha blending does, then the tint grid's colour added,
// with SoftwareBlend's arithmetic, exactly as the two grids shaded and blended one after the
// other. Only the light's own grids are taken (see Blendable), worked out in whole numbers several
// channels at a time.
class LightGrids {
public:
    // shade and tint: columns by rows 0xAABBGGRR words each, corner (i, j) at (x + i * cell,
    // y + j * cell).
    LightGrids(const uint32_t* shade, const uint32_t* tint, int columns, int rows, float x, float y, float cell);

    // The ways BlendOnto can go, all giving the same pixels: two pixels at a time, four (AVX2) or
    // eight (AVX-512).
    enum class Way { Pairs, Quads, Eights };

    // Whether BlendOnto draws the area: cells of 16 pixels at whole pixels, the area inside the
    // grids, every shade corner black (only its alpha shades) and every tint corner opaque.
    bool Blendable(const PixelRect& area) const;
    // What becomes of the pixels' top byte: kept, as the window has no alpha, or the alpha that SDL's
    // software renderer leaves in a picture with alpha that the grids are drawn into.
    enum class Top { Kept, Blended };

    // The area's pixels, rows `pitch` words apart, 32 bits with red, green and blue in the low three
    // bytes and the top byte as `topByte` says. way: only one the processor has (see Available).
    void BlendOnto(const PixelRect& area, uint32_t* pixels, int pitch, Top topByte = Top::Kept,
                   Way way = FastestWay()) const;
    // The same, read from source and written to target (rows each their pitch in words apart),
    // so that pixels read elsewhere need no copy first; source is left as it was (unless it is
    // target).
    void BlendOnto(const PixelRect& area, const uint32_t* source, int sourcePitch, uint32_t* target,
                   int targetPitch, Top topByte = Top::Kept, Way way = FastestWay()) const;
    // Whether the processor has what the way needs; two pixels at a time always goes.
    static bool Available(Way way);
    // The fastest available way, looked up once.
    static Way FastestWay();

private:
    const uint32_t* shade;
    const uint32_t* tint;
    int columns;
    int rows;
    float x;
    float y;
    float cell;
};
