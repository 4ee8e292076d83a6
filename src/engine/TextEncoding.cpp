/*
 * Converts between Latin-1 and UTF-8 by moving bits, as Latin-1 bytes equal the first 256 code
 * points. Utf8ToLatin1 cuts sequences by their lead byte and lets Utf8CharToLatin1 judge each one.
 */
#include "engine/TextEncoding.h"

std::string Latin1ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (unsigned char b : text) {
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else {
            // The lead takes the upper two bits and the tail the lower six: 0xE9 becomes 0xC3
            // 0xA9.
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

unsigned char Utf8CharToLatin1(const std::string& character) {
    if (character.size() == 1) {
        unsigned char b = character[0];
        return b >= 0x20 && b < 0x80 ? b : 0;
    }
    if (character.size() == 2) {
        unsigned char lead = character[0];
        unsigned char tail = character[1];
        // Leads 0xC2 and 0xC3 cover exactly 0x80 to 0xFF.
        if ((lead == 0xC2 || lead == 0xC3) && (tail & 0xC0) == 0x80)
            return static_cast<unsigned char>(((lead & 0x03) << 6) | (tail & 0x3F));
    }
    return 0;
}

std::string Utf8ToLatin1(const std::string& text) {
    std::string out;
    size_t p = 0;
    while (p < text.size()) {
        unsigned char lead = text[p];
        size_t length;
        if (lead < 0x80)
            length = 1;
        else if ((lead & 0xE0) == 0xC0)
            length = 2;
        else if ((lead & 0xF0) == 0xE0)
            length = 3;
        else if ((lead & 0xF8) == 0xF0)
            length = 4;
        else {
            // A stray tail byte or an impossible lead is skipped alone.
            ++p;
            continue;
        }
        if (unsigned char b = Utf8CharToLatin1(text.substr(p, length)))
            out += static_cast<char>(b);
        p += length;
    }
    return out;
}
