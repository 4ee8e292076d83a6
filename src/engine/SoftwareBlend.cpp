#include "engine/SoftwareBlend.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr uint32_t ColourBytes = 0x00ffffff;
// Sixteen pixels' bytes: a cell of the light, and a whole number of any vector unit's registers.
constexpr int PatternPixels = 16;
constexpr size_t PatternBytes = PatternPixels * 4;

// What each byte of sixteen pixels of one colour does to the byte under it: in memory order, so
// that it holds whatever the byte order of a word.
struct BytePattern {
    uint16_t multiply[PatternBytes];
    uint16_t add[PatternBytes];
};

// The bytes of sixteen pixels of the word, in memory order.
void Spread(uint32_t word, uint8_t* bytes) {
    for (int pixel = 0; pixel < PatternPixels; ++pixel)
        std::memcpy(bytes + pixel * 4, &word, 4);
}

// Each colour byte t becomes (t * kept >> 8) + the part's byte; the top byte stays (times 256, over 256).
BytePattern MixPattern(uint32_t kept, uint32_t part) {
    uint8_t colourBytes[PatternBytes], partBytes[PatternBytes];
    Spread(ColourBytes, colourBytes);
    Spread(part, partBytes);
    BytePattern pattern;
    for (size_t i = 0; i < PatternBytes; ++i) {
        pattern.multiply[i] = static_cast<uint16_t>(colourBytes[i] ? kept : 256);
        pattern.add[i] = partBytes[i];
    }
    return pattern;
}

// The byte t becomes (t * multiply >> 8) + add, in 16 bits so that many bytes go at once; the
// results stay within a byte.
void MixBytes(uint8_t* bytes, size_t count, const BytePattern& pattern) {
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(
            static_cast<uint16_t>(static_cast<uint16_t>(bytes[i] * pattern.multiply[i]) >> 8) + pattern.add[i]);
}

void AddBytes(uint8_t* bytes, size_t count, const BytePattern& pattern) {
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(std::min<uint16_t>(static_cast<uint16_t>(bytes[i] + pattern.add[i]), 255));
}

template <typename Pass>
void ForEachPattern(uint32_t* target, int count, const BytePattern& pattern, Pass pass) {
    auto* bytes = reinterpret_cast<uint8_t*>(target);
    const size_t total = static_cast<size_t>(count) * 4;
    for (size_t done = 0; done < total; done += PatternBytes)
        pass(bytes + done, std::min(PatternBytes, total - done), pattern);
}

// Written one pixel at a time with no branches, so that the compiler runs it on many at once.
void BlendOver(const uint32_t* source, uint32_t* target, int count) {
    for (int i = 0; i < count; ++i) {
        const uint32_t s = source[i];
        const uint32_t t = target[i];
        const uint32_t a = s >> 24;
        const uint32_t kept = 255 - a;
        uint32_t mixed = t & ~ColourBytes;
        for (int shift = 0; shift < 24; shift += 8) {
            const uint32_t sc = s >> shift & 0xff;
            const uint32_t tc = t >> shift & 0xff;
            mixed |= ((sc * a >> 8) + (tc * kept >> 8)) << shift;
        }
        const uint32_t replaced = (s & ColourBytes) | (t & ~ColourBytes);
        target[i] = a == 0 ? t : a == 255 ? replaced : mixed;
    }
}

void Add(const uint32_t* source, uint32_t* target, int count) {
    for (int i = 0; i < count; ++i) {
        const uint32_t s = source[i];
        const uint32_t t = target[i];
        const uint32_t a = s >> 24;
        uint32_t sum = t & ~ColourBytes;
        for (int shift = 0; shift < 24; shift += 8) {
            const uint32_t sc = s >> shift & 0xff;
            const uint32_t added = a == 255 ? sc : sc * a / 255;
            const uint32_t tc = (t >> shift & 0xff) + added;
            sum |= (tc > 255 ? 255 : tc) << shift;
        }
        target[i] = sum;
    }
}

} // namespace

bool BlendRowHandles(int mode) {
    return mode == 1 || mode == 2;
}

void BlendColour(int mode, uint32_t colour, uint32_t* target, int count) {
    const uint32_t a = colour >> 24;
    // The colour as each mode puts it onto the pixels.
    uint32_t part = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t c = colour >> shift & 0xff;
        part |= (a == 255 ? c : mode == 1 ? c * a >> 8 : c * a / 255) << shift;
    }
    if (count <= 0 || (mode == 1 && a == 0) || (mode == 2 && part == 0))
        return;
    if (mode == 1)
        // Opaque, the colour replaces the pixels': times 0, plus the colour.
        ForEachPattern(target, count, MixPattern(a == 255 ? 0 : 255 - a, part), MixBytes);
    else if (mode == 2)
        ForEachPattern(target, count, MixPattern(256, part), AddBytes);
}

void BlendRow(int mode, const uint32_t* source, uint32_t* target, int count) {
    if (mode == 1)
        BlendOver(source, target, count);
    else if (mode == 2)
        Add(source, target, count);
}
