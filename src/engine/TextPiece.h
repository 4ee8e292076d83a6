#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

// The in-text codes of the client's 8-bit texts: 0x01 and four bytes R G B A set a colour,
// 0x02 returns to the colour the text started with, 0x05 to the colour before the last change.
inline constexpr unsigned char SetColourCode = 0x01;
inline constexpr unsigned char StartColourCode = 0x02;
inline constexpr unsigned char PreviousColourCode = 0x05;
inline constexpr size_t ColourCodeLength = 5;

// One step of the walk over a text that everything measuring, wrapping, cutting or drawing text
// with colour codes takes: a whole colour code (shorter when the text ends inside it), or one
// other byte, a glyph from 32 on.
struct TextPiece {
    size_t at = 0;
    size_t length = 1;
    unsigned char byte = 0;

    bool IsGlyph() const { return byte >= 32; }
    bool IsColour() const { return byte == SetColourCode; }
    // False only for a colour code cut short by the end of the text, which sets nothing.
    bool IsWhole() const { return !IsColour() || length == ColourCodeLength; }
    size_t End() const { return at + length; }
};

// The piece that starts at index at (below the text's size).
inline TextPiece PieceAt(const std::string& text, size_t at) {
    TextPiece piece{at, 1, static_cast<unsigned char>(text[at])};
    if (piece.IsColour())
        piece.length = std::min(ColourCodeLength, text.size() - at);
    return piece;
}

// The colour of a whole colour code as 0xAABBGGRR.
inline uint32_t PieceColour(const std::string& text, const TextPiece& piece) {
    const auto* rgba = reinterpret_cast<const unsigned char*>(text.data() + piece.at + 1);
    return uint32_t(rgba[0]) | uint32_t(rgba[1]) << 8 | uint32_t(rgba[2]) << 16 | uint32_t(rgba[3]) << 24;
}

// How much of the text comes before a colour code cut short by its end (all of it without one).
inline size_t UncutColourLength(const std::string& text) {
    size_t last = text.rfind(static_cast<char>(SetColourCode));
    if (last == std::string::npos || text.size() - last >= ColourCodeLength)
        return text.size();
    // The byte found may itself be a colour byte of an earlier code: walk to be sure.
    size_t at = 0;
    while (at < text.size()) {
        TextPiece piece = PieceAt(text, at);
        if (!piece.IsWhole())
            return piece.at;
        at = piece.End();
    }
    return text.size();
}

// The text without a colour code cut short by its end, so that nothing appended to it is read
// as that code's colour bytes.
inline std::string WithoutCutColourCode(const std::string& text) {
    return text.substr(0, UncutColourLength(text));
}

// The pieces of a text in order, for a range-based for.
class TextPieces {
public:
    explicit TextPieces(const std::string& text) : text(text) {}

    class Iterator {
    public:
        Iterator(const std::string& text, size_t at) : text(text), at(at) {}
        TextPiece operator*() const { return PieceAt(text, at); }
        Iterator& operator++() {
            at = PieceAt(text, at).End();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at != other.at; }

    private:
        const std::string& text;
        size_t at;
    };

    Iterator begin() const { return {text, 0}; }
    Iterator end() const { return {text, text.size()}; }

private:
    const std::string& text;
};
