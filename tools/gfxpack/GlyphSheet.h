#pragma once
#include "engine/Image.h"

#include <string>

// How one bitmap font of the graphics file is drawn.
struct GlyphSheetStyle {
    std::string fontFile; // a DejaVu file name
    int pixelSize;
    bool widthMarkers; // a red pixel where the next glyph begins; else widths are measured from ink
};

// A 512 by 128 sheet of 32 by 8 cells of 16 by 16 pixels: light glyphs on black for the codes 32
// to 255 (Latin-1), the top cell row holding 32 to 63, the bottom cell row empty.
Image MakeGlyphSheet(const GlyphSheetStyle& style);
