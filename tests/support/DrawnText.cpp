/*
 * Rebuilds readable texts from recorded glyph batches by working backwards from each quad's place
 * on screen and on the font sheet. DrawnTextsWithoutOutline() then folds each outlined group of
 * five into its last text.
 */
#include "DrawnText.h"

#include "RecordingGraphicsEngine.h"

#include <ostream>

std::vector<DrawnText> DrawnTexts(const RecordingGraphicsEngine& engine) {
    std::vector<DrawnText> texts;
    for (const auto& call : engine.calls) {
        if (call.op != "DrawTextureBatch" || call.quads.empty())
            continue;
        DrawnText drawn;
        const GlyphQuad& first = call.quads.front();
        // KFont draws each glyph 2 pixels below the text's point.
        drawn.x = static_cast<int>(first.x);
        drawn.y = static_cast<int>(first.y) - 2;
        float previousX = first.x;
        for (const GlyphQuad& quad : call.quads) {
            // With glyphs 7 wide, quads at x 10 and 24 leave a gap of 14: one space is added and
            // the remaining 7 is the glyph's own step.
            for (float gap = quad.x - previousX; gap > fixedGlyphWidth; gap -= fixedGlyphWidth)
                drawn.text += ' ';
            previousX = quad.x;
            // The sheet has 16-pixel cells, 32 to a row, starting at code 32: srcX 16 and srcY 32
            // give 32 + 1 + 64 = 97, 'a'.
            int code = 32 + static_cast<int>(quad.srcX) / 16 + static_cast<int>(quad.srcY) / 16 * 32;
            drawn.text += static_cast<char>(code);
        }
        texts.push_back(drawn);
    }
    return texts;
}

std::vector<DrawnText> DrawnTextsWithoutOutline(const RecordingGraphicsEngine& engine) {
    std::vector<DrawnText> all = DrawnTexts(engine);
    std::vector<DrawnText> own;
    for (size_t i = 0; i < all.size(); ++i) {
        // An outlined text: (x - 1, y), (x, y - 1), (x + 1, y), (x, y + 1), then (x, y).
        bool outlined = i + 4 < all.size() && all[i].x == all[i + 4].x - 1 &&
                        all[i + 2].x == all[i + 4].x + 1 && all[i + 1].y == all[i + 4].y - 1 &&
                        all[i].text == all[i + 4].text;
        if (outlined) {
            own.push_back(all[i + 4]);
            // Together with the loop's own step this passes all five texts.
            i += 4;
        } else {
            own.push_back(all[i]);
        }
    }
    return own;
}

void PrintTo(const DrawnText& drawn, std::ostream* out) {
    *out << '"' << drawn.text << "\" at " << drawn.x << "," << drawn.y;
}
