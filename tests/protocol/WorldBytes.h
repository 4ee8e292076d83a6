#pragma once
#include "RecordReader.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

// Wire forms of world messages for tests.
namespace WorldBytes {

constexpr int SkipMarker = 0xFF00;
constexpr int CreatureWord = 10;
constexpr int FlagsWord = 2;

struct CreatureFields {
    uint32_t flags = 0;
    uint32_t id = 0;
    std::string name = "Rat";
    uint32_t health = 20;
    uint32_t maxHealth = 20;
    int direction = 1;
    int speed = 150;
    int lightReach = 0;
    int look = 10;
};

// A creature record without its position and without the optional fields.
inline RecordBytes& CreatureRecord(RecordBytes& bytes, const CreatureFields& c) {
    bytes.U32(c.flags).U32(c.id).String(c.name).U32(c.health).U32(c.maxHealth);
    bytes.U8(c.direction).U16(c.speed).U8(c.lightReach);
    // Outfit: look, two values, six colours and the variant, the layer mask.
    bytes.U16(c.look).U16(0).U16(0);
    for (int colour : {0, 0, 7, 7, 12, 127})
        bytes.U8(colour);
    return bytes.U8(0);
}

// Server opcode 6 up to the optional fields.
inline RecordBytes CreatureMessage(int x, int y, int z, const CreatureFields& c) {
    RecordBytes bytes;
    bytes.U8(6).U16(x).U16(y).U8(z);
    return CreatureRecord(bytes, c);
}

// The header of a map area (opcode 5, or 9 with mode).
inline RecordBytes AreaHeader(int width, int height, int x, int y, int z, bool mode = false) {
    RecordBytes bytes;
    return bytes.U8(mode ? 9 : 5).U8(width).U8(height).U16(x).U16(y).U8(z).U8(0);
}

// An item without details: its id and an empty detail flag word.
inline RecordBytes& Item(RecordBytes& bytes, int id) {
    return bytes.U16(id).Varint(0);
}

// The squares of an area, `count` in all, in the order they are sent: the given ones with their
// words (each then ended by a skip marker), every other one skipped.
inline RecordBytes& Squares(RecordBytes& bytes, int count, const std::map<int, RecordBytes>& content) {
    int square = 0;
    auto skipTo = [&](int next) {
        while (square < next) {
            int run = std::min(next - square, 256);
            bytes.U16(SkipMarker + run - 1);
            square += run;
        }
    };
    for (const auto& [index, words] : content) {
        skipTo(index);
        bytes.Append(words).U16(SkipMarker);
        ++square;
    }
    skipTo(count);
    return bytes;
}

} // namespace WorldBytes
