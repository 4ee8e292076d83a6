#pragma once
#include "protocol/NetMessage.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Bytes of a record in wire order, with how each field was written, and a message that reads
// them from the start.
class RecordBytes {
public:
    enum class FieldKind : uint8_t { U8, U16, U32, U64, Float, String, Varint, Raw };
    struct Field {
        FieldKind kind;
        // The bytes the field takes on the wire (a string's without its length).
        int size;
    };

    RecordBytes& U8(int value) { return Put(static_cast<uint64_t>(value), 1, FieldKind::U8); }
    RecordBytes& U16(int value) { return Put(static_cast<uint64_t>(value), 2, FieldKind::U16); }
    RecordBytes& U32(uint32_t value) { return Put(value, 4, FieldKind::U32); }
    RecordBytes& U64(uint64_t value) { return Put(value, 8, FieldKind::U64); }
    RecordBytes& Float(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return Put(bits, 4, FieldKind::Float);
    }
    RecordBytes& String(const std::string& text) {
        PutBytes(text.size(), 2);
        bytes.insert(bytes.end(), text.begin(), text.end());
        fields.push_back({FieldKind::String, static_cast<int>(text.size())});
        return *this;
    }
    RecordBytes& Raw(const std::vector<uint8_t>& data) {
        bytes.insert(bytes.end(), data.begin(), data.end());
        fields.push_back({FieldKind::Raw, static_cast<int>(data.size())});
        return *this;
    }
    // Seven bits a byte, low bits first.
    RecordBytes& Varint(uint64_t value) {
        int size = 0;
        do {
            uint8_t low = value & 0x7F;
            value >>= 7;
            bytes.push_back(value != 0 ? low | 0x80 : low);
            ++size;
        } while (value != 0);
        fields.push_back({FieldKind::Varint, size});
        return *this;
    }
    // Another record's fields after this one's.
    RecordBytes& Append(const RecordBytes& record) {
        bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
        fields.insert(fields.end(), record.fields.begin(), record.fields.end());
        return *this;
    }

    std::unique_ptr<NetMessage> Message() const {
        auto message = std::make_unique<NetMessage>();
        message->SetData(bytes.data(), static_cast<int>(bytes.size()));
        return message;
    }

    std::vector<uint8_t> bytes;
    std::vector<Field> fields;

    // The bytes the fields take on the wire, strings with their lengths.
    static size_t WireSize(const std::vector<Field>& fields) {
        size_t size = 0;
        for (const Field& field : fields)
            size += static_cast<size_t>(field.size) + (field.kind == FieldKind::String ? 2 : 0);
        return size;
    }

private:
    void PutBytes(uint64_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    RecordBytes& Put(uint64_t value, int size, FieldKind kind) {
        PutBytes(value, size);
        fields.push_back({kind, size});
        return *this;
    }
};
