#include "gui/RichText.h"

#include "engine/KFont.h"
#include "engine/TextPiece.h"

#include <algorithm>
#include <utility>

namespace {
constexpr int Cell = 16;
constexpr int LineHeight = 16;

// Draws what is queued in the colour current so far, then switches to the new colour.
void ChangeColor(KFont& font, uint32_t color) {
    font.EndBatch();
    font.BeginBatch();
    font.SetColor(color);
}

} // namespace

void DrawRichText(KFont& font, const std::string& text, int x, int y, uint32_t color, bool overrideAlpha,
                  int alpha, bool ignoreCodes) {
    uint32_t start = color;
    if (overrideAlpha) {
        start = (color & 0x00ffffffu) | (uint32_t(alpha & 0xff) << 24);
    }
    uint32_t current = start;
    uint32_t previous = start;
    // The colour glyphs are queued in. A colour is taken up only when a glyph that shows comes
    // in it: a text of thousands of colour codes mostly outside the window costs no batch each.
    uint32_t drawing = start;
    font.SetColor(start);
    font.BeginBatch();

    int pen = 0;
    int lineY = y + 3;
    for (TextPiece piece : TextPieces(text)) {
        const unsigned char byte = piece.byte;
        if (piece.IsGlyph()) {
            int glyph = byte - 32;
            if (font.Reaches(float(x + pen), float(lineY), Cell, Cell)) {
                if (drawing != current) {
                    drawing = current;
                    ChangeColor(font, drawing);
                }
                font.DrawGlyph(float(x + pen), float(lineY), Cell, Cell, float(glyph % 32 * Cell),
                               float(glyph / 32 * Cell));
            }
            pen += font.GlyphWidth(uint16_t(glyph));
        } else if (byte == 10 || byte == 13) {
            pen = 0;
            lineY += LineHeight;
        } else if (piece.IsColour()) {
            // A code cut short by the end of the text has no colour to set.
            if (!piece.IsWhole()) {
                break;
            }
            if (ignoreCodes) {
                continue;
            }
            const uint32_t code = PieceColour(text, piece);
            int codeAlpha = std::clamp(overrideAlpha ? alpha : int(code >> 24), 0, 255);
            previous = current;
            current = (code & 0x00ffffffu) | uint32_t(codeAlpha) << 24;
        } else if (byte == StartColourCode && !ignoreCodes) {
            previous = current;
            current = start;
        } else if (byte == PreviousColourCode && !ignoreCodes) {
            std::swap(current, previous);
        }
    }
    font.EndBatch();
    font.ResetColor();
}

void DrawRichTextEffects(KFont& font, const std::string& text, int x, int y, uint32_t color,
                         bool overrideAlpha, int alpha, bool outline, bool shadow) {
    if (outline) {
        const int offsets[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        for (const auto& offset : offsets) {
            DrawRichText(font, text, x + offset[0], y + offset[1], 0xff000000, true, alpha, true);
        }
    }
    if (shadow) {
        DrawRichText(font, text, x, y + 2, 0x32000000, false, alpha, true);
        DrawRichText(font, text, x, y + 3, 0x1e000000, false, alpha, true);
    }
    DrawRichText(font, text, x, y, color, overrideAlpha, alpha, false);
}
