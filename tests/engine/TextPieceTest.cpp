/*
 * Turns the pieces that TextPieces finds in a string into a short notation and compares it with
 * the expected one. Byte 1 opens a colour code of five bytes, or fewer where the text ends.
 */
#include "engine/TextPiece.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each piece as "at+length", with "!" after a colour code cut short and "=colour" after a whole one.
std::string Pieces(const std::string& text) {
    std::string out;
    for (TextPiece piece : TextPieces(text)) {
        out += std::to_string(piece.at) + "+" + std::to_string(piece.length);
        // Asked first, so that a colour is read only from a code that has all its bytes.
        if (!piece.IsWhole())
            out += "!";
        else if (piece.IsColour())
            out.append("=").append(std::to_string(PieceColour(text, piece)));
        out += " ";
    }
    return out;
}

} // namespace

// The four bytes 1, 2, 3, 4 read lowest first: 1 + 512 + 196608 + 67108864 = 67305985.
TEST(TextPieces, ColourCodesAreOnePieceAndEveryOtherByteIsOne) {
    struct Case {
        std::string text;
        const char* pieces;
    } cases[] = {
        {"", ""},
        {"ab", "0+1 1+1 "},
        {std::string("a\x01\x01\x02\x03\x04" "b", 7), "0+1 1+5=67305985 6+1 "},
        {std::string("\x01\x05\x02\n", 4), "0+4! "},
        {std::string("x\x01", 2), "0+1 1+1! "},
        {std::string("\x02\x05\n", 3), "0+1 1+1 2+1 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pieces(c.text), c.pieces) << c.pieces;
}
