/*
 * Wraps one FreeType face and turns its glyphs into coverage masks. The constructor acquires the
 * library and then the face, and the destructor releases them in reverse. Render copies one glyph
 * out of FreeType's slot; RenderText lays such copies along a pen, then merges them into one mask
 * around a shared baseline.
 */
#include "FontFace.h"

#include <algorithm>
#include <stdexcept>

// A missing face would otherwise draw every glyph as nothing and leave a file whose text is unreadable.
FontFace::FontFace(const std::string& path, int pixelSize) {
    if (FT_Init_FreeType(&library) != 0)
        throw std::runtime_error("cannot start FreeType");
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0) {
        // The destructor does not run for a constructor that throws, so whatever was opened is
        // released here, the face before its library.
        if (face)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
        throw std::runtime_error("cannot open the font " + path);
    }
}

FontFace::~FontFace() {
    if (face)
        FT_Done_Face(face);
    if (library)
        FT_Done_FreeType(library);
}

int FontFace::Ascender() const {
    // FreeType metrics count 64ths of a pixel; adding 32 before the shift rounds to the nearest:
    // 928 (14.5 pixels) gives 15.
    return int((face->size->metrics.ascender + 32) >> 6);
}

int FontFace::Descender() const {
    return int((-face->size->metrics.descender + 32) >> 6);
}

bool FontFace::Render(char32_t codePoint, Glyph& glyph) {
    FT_UInt index = FT_Get_Char_Index(face, codePoint);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.mask.width = int(bitmap.width);
    glyph.mask.height = int(bitmap.rows);
    glyph.mask.coverage.assign(size_t(bitmap.width) * bitmap.rows, 0);
    // Rows in the slot lie pitch bytes apart, which may exceed the width, and the next load
    // overwrites the slot, so the pixels are copied out one by one.
    for (unsigned y = 0; y < bitmap.rows; ++y)
        for (unsigned x = 0; x < bitmap.width; ++x)
            glyph.mask.coverage[size_t(y) * bitmap.width + x] = bitmap.buffer[int(y) * bitmap.pitch + int(x)];
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = int((slot->advance.x + 32) >> 6);
    return true;
}

Mask FontFace::RenderText(const std::string& latin1, int letterSpacing) {
    struct Placed {
        Glyph glyph;
        int pen;
    };
    std::vector<Placed> placed;
    int pen = 0, right = 0;
    for (unsigned char ch : latin1) {
        Glyph glyph;
        if (!Render(ch, glyph))
            continue;
        right = std::max(right, pen + glyph.left + glyph.mask.width);
        placed.push_back({std::move(glyph), pen});
        pen += placed.back().glyph.advance + letterSpacing;
    }
    Mask mask;
    // The spacing after the last character is dropped, while ink reaching past the last advance
    // still fits.
    mask.width = std::max(right, pen - letterSpacing);
    mask.height = Ascender() + Descender();
    mask.coverage.assign(size_t(std::max(mask.width, 0)) * mask.height, 0);
    for (const Placed& p : placed)
        for (int y = 0; y < p.glyph.mask.height; ++y)
            for (int x = 0; x < p.glyph.mask.width; ++x) {
                int mx = p.pen + p.glyph.left + x, my = Ascender() - p.glyph.top + y;
                if (mx >= 0 && my >= 0 && mx < mask.width && my < mask.height) {
                    uint8_t& c = mask.coverage[size_t(my) * mask.width + mx];
                    // Where neighbours overlap, the stronger coverage wins, so the byte cannot
                    // overflow.
                    c = std::max(c, p.glyph.mask.At(x, y));
                }
            }
    return mask;
}

std::string DejaVuPath(const std::string& fileName) {
    return "/usr/share/fonts/truetype/dejavu/" + fileName;
}
