#include "GlyphSheet.h"

#include "Canvas.h"
#include "FontFace.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Cell = 16;

// Latin-1 codes with a visible glyph or an advance: not the C1 controls or DEL.
bool HasGlyph(int code) {
    return code >= 32 && code <= 255 && (code < 127 || code > 159);
}

} // namespace

Image MakeGlyphSheet(const GlyphSheetStyle& style) {
    Canvas sheet(32 * Cell, 8 * Cell, {0, 0, 0, 255});
    FontFace face(DejaVuPath(style.fontFile), style.pixelSize);
    // One row of room above the tallest capital where the cell allows it, descenders kept inside.
    int baseline = std::min(1 + face.Ascender(), Cell - face.Descender());
    for (int code = 32; code <= 255; ++code) {
        FontFace::Glyph glyph;
        if (!HasGlyph(code) || !face.Render(char32_t(code), glyph))
            continue;
        int cellX = (code - 32) % 32 * Cell, cellY = (code - 32) / 32 * Cell;
        int shift = std::max(0, -glyph.left); // a glyph reaching left of its pen starts at the cell edge
        for (int y = 0; y < glyph.mask.height; ++y)
            for (int x = 0; x < glyph.mask.width; ++x) {
                int cx = glyph.left + shift + x, cy = baseline - glyph.top + y;
                uint8_t coverage = glyph.mask.At(x, y);
                if (coverage == 0 || cx < 0 || cy < 0 || cx >= Cell || cy >= Cell)
                    continue;
                // A slight lift of the grey ramp keeps thin strokes readable on dark backgrounds.
                auto level = uint8_t(std::lround(255.0 * std::pow(coverage / 255.0, 0.8)));
                sheet.Set(cellX + cx, cellY + cy, {level, level, level, 255});
            }
        if (style.widthMarkers) {
            int column = std::clamp(glyph.advance + shift, 1, Cell - 1);
            sheet.Set(cellX + column, cellY, {255, 0, 0, 255});
        }
    }
    return sheet.ToImage();
}
