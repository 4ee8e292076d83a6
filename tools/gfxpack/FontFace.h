#pragma once
#include "Canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

// One typeface at one pixel size, rendered with FreeType's hinting and grey anti-aliasing.
class FontFace {
public:
    // Throws std::runtime_error when the font cannot be opened at that size.
    FontFace(const std::string& path, int pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int Ascender() const;  // pixels above the baseline
    int Descender() const; // pixels below the baseline, positive

    struct Glyph {
        Mask mask;
        int left = 0;    // from the pen to the mask's first column
        int top = 0;     // from the baseline up to the mask's first row
        int advance = 0; // whole pixels to the next pen position
    };
    // False when the font has no glyph for the code point.
    bool Render(char32_t codePoint, Glyph& glyph);
    // A line of Latin-1 text; its baseline lies at Ascender() within the mask.
    Mask RenderText(const std::string& latin1, int letterSpacing = 0);

private:
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

// The DejaVu fonts as Debian installs them (fonts-dejavu-core and, for the condensed faces, fonts-dejavu-extra).
std::string DejaVuPath(const std::string& fileName);
