/*
 * Cuts a text from its end until it fits a width, with running widths so that the glyphs are
 * measured in one pass, then marks the cut. The dots are not measured, so an appended ellipsis can
 * reach past the width.
 */
#include "engine/TextCut.h"

#include "engine/KFont.h"

#include <vector>

std::string CutText(const KFont* font, const std::string& text, int width, size_t keep, Ellipsis form) {
    // widths[k]: the width of the first k bytes, measured in one pass.
    std::vector<int> widths(text.size() + 1, 0);
    if (font) {
        int sum = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            auto byte = static_cast<unsigned char>(text[i]);
            if (byte >= 32)
                sum += font->GlyphWidth(uint16_t(byte - 32)) + font->GetSpacing();
            widths[i + 1] = sum - font->GetSpacing();
        }
        widths[0] = -font->GetSpacing();
    }
    size_t length = text.size();
    // Going down from the full length finds the longest prefix that fits; keep ends the search
    // even when that prefix is still too wide.
    while (length > keep && widths[length] > width)
        --length;
    if (length == text.size())
        return text;
    std::string shown = text.substr(0, length);
    switch (form) {
    case Ellipsis::Appended:
        return shown + "...";
    case Ellipsis::OverLastThree:
        if (shown.size() > 3)
            shown.replace(shown.size() - 3, 3, "...");
        return shown;
    case Ellipsis::AfterThreeMore:
        if (shown.size() >= 3)
            shown.resize(shown.size() - 3);
        return shown + "...";
    }
    return shown;
}
