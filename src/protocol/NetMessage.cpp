#include "protocol/NetMessage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A received frame may be read two bytes past its end.
constexpr int ContentOverrun = 2;

} // namespace

// Only the two bytes before a built payload are cleared: no byte at or past the end of the
// content is ever read, and clearing 64 KiB for every request built costs more than the request.
NetMessage::NetMessage() {
    data[0] = 0;
    data[1] = 0;
}

void NetMessage::SetData(const uint8_t* bytes, int n) {
    n = std::clamp(n, 0, Capacity);
    // An empty vector's data may be null, which memcpy must not be given even for no bytes.
    if (n > 0)
        std::memcpy(data, bytes, n);
    length = n;
    end = n;
    overrun = ContentOverrun;
    position = 0;
}

void NetMessage::SetLength(int value) {
    length = std::clamp(value, 0, Capacity - 1);
    end = length;
    overrun = ContentOverrun;
}

bool NetMessage::Reserve(int n) {
    if (position + n < Capacity - 1)
        return true;
    droppedWrite = true;
    return false;
}

void NetMessage::Append(const uint8_t* bytes, int n) {
    std::memcpy(data + position, bytes, n);
    position += n;
    length += n;
    end = length + 2;
    overrun = 0;
}

void NetMessage::AddByte(int value) {
    if (!Reserve(1))
        return;
    uint8_t byte = static_cast<uint8_t>(value);
    Append(&byte, 1);
}

void NetMessage::AddU16(int value) {
    if (!Reserve(2))
        return;
    uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    Append(bytes, 2);
}

void NetMessage::AddU32(int value) {
    if (!Reserve(4))
        return;
    uint32_t bits = static_cast<uint32_t>(value);
    uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                        static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    Append(bytes, 4);
}

void NetMessage::AddFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    AddU32(static_cast<int>(bits));
}

void NetMessage::AddString(const std::string& text) {
    size_t count = std::min(text.find('\0'), text.size());
    if (count > 0xFFFF) {
        droppedWrite = true;
        return;
    }
    if (!Reserve(2 + static_cast<int>(count)))
        return;
    AddU16(static_cast<int>(count));
    Append(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(count));
}

uint64_t NetMessage::ReadLittleEndian(int n) {
    if (!CanRead(n))
        return 0;
    uint64_t value = 0;
    for (int i = n - 1; i >= 0; --i)
        value = (value << 8) | At(position + i);
    position += n;
    return value;
}

uint8_t NetMessage::GetByte() {
    return static_cast<uint8_t>(ReadLittleEndian(1));
}
uint16_t NetMessage::GetU16() {
    return static_cast<uint16_t>(ReadLittleEndian(2));
}
uint32_t NetMessage::GetU32() {
    return static_cast<uint32_t>(ReadLittleEndian(4));
}
uint64_t NetMessage::GetU64() {
    return ReadLittleEndian(8);
}

void NetMessage::GetBytes(uint8_t* out, int n) {
    int count = std::max(n, 0);
    int readable = std::clamp(end + overrun - position, 0, count);
    // Bytes of the content; those past its end read as zeros, as do the ones not readable.
    std::span<const uint8_t> inside = GetContent(position, position + readable);
    std::copy(inside.begin(), inside.end(), out);
    std::fill(out + inside.size(), out + count, uint8_t{0});
    position += readable;
}

float NetMessage::GetFloat() {
    uint32_t bits = GetU32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // What is not a number reads as 0: a NaN never equals itself, and a record holding one counts
    // as changed for ever (an item's tooltip rebuilt every frame and never shown).
    return std::isfinite(value) ? value : 0.0f;
}

std::string NetMessage::GetString() {
    std::string text;
    ReadString(text);
    return text;
}

void NetMessage::ReadString(std::string& text) {
    // Nearly every string lies inside the content with its count: one check, one copy.
    if (position + 2 <= end) {
        int inside = data[position] | data[position + 1] << 8;
        if (position + 2 + inside <= end) {
            text.assign(reinterpret_cast<const char*>(data + position + 2), static_cast<size_t>(inside));
            position += 2 + inside;
            return;
        }
    }
    int count = GetU16();
    text.clear();
    if (!CanRead(count))
        return;
    int inside = std::clamp(end - position, 0, count);
    if (inside > 0)
        text.assign(reinterpret_cast<const char*>(data + position), inside);
    text.resize(count, '\0');
    position += count;
}

uint64_t NetMessage::GetVarint() {
    uint64_t value = 0;
    int shift = 0;
    while (position < end) {
        uint8_t byte = data[position++];
        if (shift < 64)
            value |= static_cast<uint64_t>(byte & 0x7F) << shift;
        shift += 7;
        if ((byte & 0x80) == 0)
            return value;
    }
    return 0;
}
