/*
 * Copies the text piece by piece into the output while adding up glyph widths. When a line grows
 * too wide, the output is cut back to a recent space and the input is read again from just after
 * it. Three arrays run in step, one entry per output byte: the bytes, their input index, and
 * whether they are colour data, so each change to one must be made to all.
 */
#include "engine/WordWrap.h"

#include "engine/KFont.h"
#include "engine/TextPiece.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int LookBack = 20;

} // namespace

std::string WrapText(KFont& font, int maxWidth, const std::string& text, int* lineCount) {
    std::string out;
    // Per output byte: where it came from, and whether it is colour data (never a space).
    std::vector<size_t> source;
    std::vector<bool> colourData;
    auto put = [&](char b, size_t from, bool colour) {
        out += b;
        source.push_back(from);
        colourData.push_back(colour);
    };
    size_t lineStart = 0; // output index of the current line's first byte
    int width = 0;
    size_t i = 0;
    while (i < text.size()) {
        const TextPiece piece = PieceAt(text, i);
        put(char(piece.byte), i, false);
        size_t next = piece.End();
        for (size_t data = i + 1; data < next; ++data)
            put(text[data], data, true);
        if (piece.byte == '\n') {
            width = 0;
            lineStart = out.size();
        } else if (piece.IsGlyph()) {
            width += font.GlyphWidth(uint16_t(piece.byte - 32));
        }
        if (width > maxWidth) {
            size_t current = out.size() - 1;
            // Stops at lineStart so that a space of an earlier line is not used again; the
            // comparison keeps the unsigned subtraction from wrapping in the first 20 bytes.
            size_t earliest = std::max(lineStart, current >= size_t(LookBack) ? current - LookBack : 0);
            size_t space = std::string::npos;
            for (size_t j = current + 1; j-- > earliest;)
                if (out[j] == ' ' && !colourData[j]) {
                    space = j;
                    break;
                }
            if (space != std::string::npos) {
                // With glyphs 1 wide and maxWidth 4, "ab cd" passes the width at d: the space is
                // at 2, the output shrinks to "ab", and reading resumes at c.
                next = source[space] + 1;
                out.resize(space);
                source.resize(space);
                colourData.resize(space);
            }
            put('\n', next, false);
            width = 0;
            lineStart = out.size();
        }
        i = next;
    }
    if (lineCount)
        *lineCount = 1 + int(std::count(out.begin(), out.end(), '\n'));
    return out;
}
