#pragma once
#include "engine/Block.h"
#include "engine/GlyphQuad.h"
#include "engine/Texture.h"

#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>

struct Color;
struct Image;

// An area glyphs are drawn into, in float pixels; a glyph that lies wholly outside it is left out.
struct GlyphReach {
    float left = -FLT_MAX;
    float top = -FLT_MAX;
    float right = FLT_MAX;
    float bottom = FLT_MAX;

    // Whether any of the cell may show; a pixel of margin keeps the engines' rounding in.
    bool Touches(float x, float y, float w, float h) const {
        return x + w > left - 1 && x < right + 1 && y + h > top - 1 && y < bottom + 1;
    }
};

// How a font's glyphs are measured and placed.
struct FontMetrics {
    uint8_t measure = 0; // non-zero: widths come from the sheet when it is loaded
    int8_t offsetX = 0;  // added to every glyph's position
    int8_t offsetY = 0;
    int32_t widths[256] = {}; // per index = code - 32
};

// A bitmap font cut from one glyph sheet: 32 by 8 cells of the Latin-1 codes 32 to 255, the top
// cell row holding 32 to 63. Glyphs are drawn white with alpha and take the current colour; text
// goes to the engine in batches of up to 1,024 quads.
class KFont : public Block {
public:
    static constexpr int BatchSize = 1024;

    explicit KFont(FontMetrics metrics);
    ~KFont();
    KFont(const KFont&) = delete;
    KFont& operator=(const KFont&) = delete;

    // Measures (unless keepWidths) and converts a copy of the sheet and uploads it with
    // nearest-neighbour filtering; null, changing nothing, without a picture.
    Texture* LoadSheet(const Image* sheet, uint32_t tint, bool useTint, bool keepWidths);
    // Widths from the sheet: a pure-red marker pixel where the next glyph begins, else the last
    // inked column plus one; the space takes a fifth of the cell. A sheet too small to hold a
    // cell a pixel wide and high is not measured.
    void MeasureGlyphs(const Image& sheet);
    // Black and the red markers become transparent; every other pixel takes its red byte as
    // alpha and turns white (or the tint's colour scaled by its own).
    void PrepareSheet(uint32_t tint, bool useTint, Image& sheet);

    // The width of index (code - 32); 5 beyond the glyphs.
    int GlyphWidth(uint16_t index) const;
    // Glyph widths plus spacing of the bytes 32 to 255, less one spacing.
    int TextWidth(const std::string& text) const;
    // Cut from the end until it fits; a cut text loses three more bytes and ends in "...".
    std::string TruncateText(std::string text, int maxWidth) const;
    // Line feeds start a line 16 pixels lower; with wrapWidth above 0 a line that passes it goes on
    // 10 pixels in, one line lower. Lines above minY advance but draw nothing. Only the glyphs the
    // engine can show are sent (see BeginBatch).
    void DrawText(const std::string& text, float x, float y, Color* color, int wrapWidth, int minY);
    // Calls place(x, y, srcX, srcY) for each glyph cell DrawText draws: where it goes, before the
    // font's offsets, and where it lies in the sheet, counted from the sheet's top. Glyphs wholly
    // outside the area (where they are drawn, the offsets added) may be passed over: without
    // wrapping, a line is left at its line feed once it has passed the area, and the walk ends
    // below it.
    template <typename Place>
    void ForEachGlyph(const std::string& text, float x, float y, int wrapWidth, int minY, Place&& place,
                      const GlyphReach& area = {}) const;

    // For callers that place glyphs themselves. A batch takes the area the engine can draw into
    // when it begins (GraphicsEngine::ReachableArea), and glyphs wholly outside it are not queued:
    // the clip and the target stay as they are until the batch ends.
    bool BeginBatch();
    void DrawGlyph(float x, float y, float w, float h, float srcX, float srcY);
    bool EndBatch();
    // Whether DrawGlyph would queue a glyph at this place, in the batch begun last.
    bool Reaches(float x, float y, float w, float h) const {
        return reach.Touches(x + metrics.offsetX, y + metrics.offsetY, w, h);
    }

    void SetColor(uint32_t color);
    void ResetColor();
    void SetSpacing(int pixels);
    int GetSpacing() const { return spacing; }
    Texture* GetSheet() const { return sheet.get(); }
    // The sheet's pixels as uploaded, kept for drawing on the processor; null without a sheet.
    const Image* GetSheetPixels() const { return sheetPixels.get(); }
    int CellWidth() const { return cellWidth; }
    int CellHeight() const { return cellHeight; }
    const FontMetrics& GetMetrics() const { return metrics; }

private:
    FontMetrics metrics;
    OwnedTexture sheet;
    std::unique_ptr<Image> sheetPixels;
    int32_t widths[256];
    int cellWidth = 16;
    int cellHeight = 16;
    int spacing = 0;
    int quadCount = 0;
    bool batching = false;
    std::unique_ptr<GlyphQuad[]> batch;
    GlyphReach reach;

    // Whether no glyph moves the pen back, so that a line past the right edge of an area stays
    // past it until its line feed; worked out whenever the widths or the spacing change.
    bool penOnlyMovesRight = true;

    void FlushBatch();
    void NoteAdvances();
};

template <typename Place>
void KFont::ForEachGlyph(const std::string& text, float x, float y, int wrapWidth, int minY, Place&& place,
                         const GlyphReach& area) const {
    // From the pen to where a glyph is drawn.
    const float dx = metrics.offsetX;
    const float dy = 2 + metrics.offsetY;
    const bool lineSkips = wrapWidth <= 0 && penOnlyMovesRight;
    int pen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == 10) {
            pen = 0;
            y += cellHeight;
            continue;
        }
        if (b < 32)
            continue;
        if (lineSkips) {
            // Lines only go down, and the pen only right until the next line feed.
            if (y + dy >= area.bottom + 1)
                return;
            if (y < minY || y + dy + cellHeight <= area.top - 1 || x + pen + dx >= area.right + 1) {
                i = text.find('\n', i);
                if (i == std::string::npos)
                    return;
                --i;
                continue;
            }
        }
        if (b >= 33 && y >= minY)
            place(x + pen, y + 2, float(cellWidth * ((b - 32) % 32)), float(cellHeight * ((b - 32) / 32)));
        pen += widths[b - 32] + spacing;
        if (wrapWidth > 0 && pen > wrapWidth) {
            pen = 10;
            y += cellHeight;
        }
    }
}
