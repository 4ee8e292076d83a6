#pragma once
#include "protocol/NetMessage.h"

#include <cstdint>

// A run of Size bytes of fixed-size fields read straight from a message's buffer after one
// bounds check, where the message's getters cost a call and a check per field. The run is taken
// only when the content holds all of it, so every field reads as the getter would give it; when
// it does not, the caller reads through the getters, which know the rules past the end. Reads
// beyond the run give 0. A block lives only while its message's bytes stay as they are.
//
// The getters share their names with NetMessage's, so that one reader written as a template
// serves both.
template <int Size>
class FieldBlock {
public:
    // False, with nothing read, when fewer than Size bytes of content are left.
    bool Take(NetMessage& message) {
        std::span<const uint8_t> rest = message.GetRest();
        if (rest.size() < Size)
            return false;
        bytes = rest.data();
        message.Skip(Size);
        return true;
    }
    uint8_t GetByte() {
        if (at + 1 > Size)
            return 0;
        return bytes[at++];
    }
    uint16_t GetU16() {
        if (at + 2 > Size)
            return 0;
        auto value = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
        at += 2;
        return value;
    }
    uint32_t GetU32() {
        if (at + 4 > Size)
            return 0;
        uint32_t value = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
        at += 4;
        return value;
    }
    uint64_t GetU64() {
        if (at + 8 > Size)
            return 0;
        uint64_t low = GetU32();
        return low | uint64_t{GetU32()} << 32;
    }

private:
    const uint8_t* bytes = nullptr;
    int at = 0;
};

// Calls read with a FieldBlock of the next Size bytes when the message holds them all, else with
// the message itself; read takes either (auto&) and reads the same fields from it.
template <int Size, typename Read>
void ReadFieldRun(NetMessage& message, Read read) {
    FieldBlock<Size> block;
    if (block.Take(message))
        read(block);
    else
        read(message);
}
