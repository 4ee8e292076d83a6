#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Server messages as the benchmarks write them: little-endian fields, strings with their 16-bit
// length first.
namespace ServerBytes {

using Bytes = std::vector<uint8_t>;

inline void PutU16(Bytes& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void PutU32(Bytes& out, uint32_t value) {
    PutU16(out, static_cast<uint16_t>(value));
    PutU16(out, static_cast<uint16_t>(value >> 16));
}

inline void PutString(Bytes& out, const std::string& text) {
    PutU16(out, static_cast<uint16_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

} // namespace ServerBytes
