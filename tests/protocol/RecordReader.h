#pragma once
#include "protocol/NetMessage.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Bytes of a record in wire order, and a message that reads them from the start.
class RecordBytes {
public:
    RecordBytes& U8(int value) {
        bytes.push_back(static_cast<uint8_t>(value));
        return *this;
    }
    RecordBytes& U16(int value) { return U8(value).U8(value >> 8); }
    RecordBytes& U32(uint32_t value) { return U16(static_cast<int>(value & 0xFFFF)).U16(static_cast<int>(value >> 16)); }
    RecordBytes& U64(uint64_t value) { return U32(static_cast<uint32_t>(value)).U32(static_cast<uint32_t>(value >> 32)); }
    RecordBytes& Float(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return U32(bits);
    }
    RecordBytes& String(const std::string& text) {
        U16(static_cast<int>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    RecordBytes& Raw(const std::vector<uint8_t>& data) {
        bytes.insert(bytes.end(), data.begin(), data.end());
        return *this;
    }
    // Seven bits a byte, low bits first.
    RecordBytes& Varint(uint64_t value) {
        do {
            uint8_t low = value & 0x7F;
            value >>= 7;
            U8(value != 0 ? low | 0x80 : low);
        } while (value != 0);
        return *this;
    }

    std::unique_ptr<NetMessage> Message() const {
        auto message = std::make_unique<NetMessage>();
        message->SetData(bytes.data(), static_cast<int>(bytes.size()));
        return message;
    }

    std::vector<uint8_t> bytes;
};
