/*
 * Converts an outfit to its semicolon-joined text and back. Both directions name the nine numbers
 * in the same order and then the flags from bit 0 upwards, so a change to one order must be made
 * in the other too.
 */
#include "world/Outfit.h"

#include "engine/TextFormat.h"
#include "engine/TextSplit.h"

#include <vector>

namespace {
constexpr size_t ValuePieces = 9;
constexpr int LayerFlags = 8;
} // namespace

void ParseOutfitText(Outfit& outfit, const std::string& text) {
    std::vector<std::string> pieces = SplitString(text, ";");
    if (pieces.size() < ValuePieces)
        return;
    int32_t* values[ValuePieces] = {&outfit.look,    &outfit.secondValue, &outfit.thirdValue,
                                     &outfit.colour1, &outfit.colour2,     &outfit.variant,
                                     &outfit.colour3, &outfit.colour4,     &outfit.colour5};
    for (size_t i = 0; i < ValuePieces; ++i)
        *values[i] = ReadLeadingInt(pieces[i]);
    outfit.layerMask = 0;
    // A flag missing from the text leaves its bit clear: with eleven pieces whose last two read 1,
    // the mask becomes 3.
    for (int bit = 0; bit < LayerFlags && ValuePieces + bit < pieces.size(); ++bit)
        if (ReadLeadingInt(pieces[ValuePieces + bit]) > 0)
            outfit.layerMask |= uint8_t(1u << bit);
}

std::string FormatOutfitText(const Outfit& outfit) {
    std::vector<std::string> pieces;
    for (int32_t value : {outfit.look, outfit.secondValue, outfit.thirdValue, outfit.colour1, outfit.colour2,
                          outfit.variant, outfit.colour3, outfit.colour4, outfit.colour5})
        pieces.push_back(std::to_string(value));
    for (int bit = 0; bit < LayerFlags; ++bit)
        pieces.push_back((outfit.layerMask >> bit) & 1 ? "1" : "0");
    return JoinStrings(pieces, ";");
}
