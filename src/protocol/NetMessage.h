#pragma once
#include "protocol/ClientOpcode.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

// One game-protocol message: a request being built, a received frame, or the content of a
// compressed block. Fields are little-endian. A write that would pass the end of the buffer is
// dropped whole and marks the message (HasDroppedWrite), so that a request missing a field is
// never sent; a read that would pass the end further than allowed (below) yields 0 (or "") and
// does not move.
//
// The end of the content is decided in one place: `end` is the index one past its last byte. A
// message being built holds its payload at bytes 2 .. length + 1 (bytes 0 and 1 receive the frame
// length when it is sent), so its content ends at length + 2, and reads stop there. A received
// frame is stored whole with its two length bytes (length = payload + 2) and, like a decompressed
// block or a file loaded through SetLength, ends at `length`; a number or a string there may run
// up to two bytes past the end, which read as zeros, so that a field cut short at the end of a
// frame is read whole and the frame ends with it. Those bytes are never taken from the buffer, so
// at the end of a full block the position may stand past the buffer itself: a reader that takes
// bytes from the buffer takes them through GetRest or GetContent and moves on with Skip, which
// hold every range to the content.
class NetMessage {
public:
    static constexpr int Capacity = 65536;

    NetMessage();

    // Content starting at byte 0: a received frame, a decompressed block.
    void SetData(const uint8_t* bytes, int n);
    // Clamped into the buffer, so it may move a reader that ran past the end of a full block back
    // onto its last byte: readers move on with Skip.
    void SetPosition(int value) { position = value < 0 ? 0 : value < Capacity ? value : Capacity - 1; }
    // Content loaded into the data from byte 0 by the caller; it ends at the new length.
    void SetLength(int value);

    int GetPosition() const { return position; }
    int GetLength() const { return length; }
    int GetEnd() const { return end; }
    // Bytes left to read before the end of the content.
    int GetRemaining() const { return end > position ? end - position : 0; }
    // The content from the read position to its end; empty once reads reached or passed the end.
    std::span<const uint8_t> GetRest() const { return GetContent(position, end); }
    // The content between two read positions, each held to the content: a reader that ran past
    // the end gets the bytes up to it, never a range reaching past it or a reversed one.
    std::span<const uint8_t> GetContent(int from, int to) const {
        from = std::clamp(from, 0, end);
        to = std::clamp(to, from, end);
        return {data + from, static_cast<size_t>(to - from)};
    }
    // Moves the read position n bytes on, never past the end of the content nor back. Inline: a
    // run of fields read at once moves past them through it.
    void Skip(int n) { position += std::clamp(n, 0, GetRemaining()); }
    uint8_t* GetData() { return data; }
    const uint8_t* GetData() const { return data; }

    void AddByte(int value);
    void AddOpcode(ClientOpcode opcode) { AddByte(static_cast<int>(opcode)); }
    void AddU16(int value);
    void AddU32(int value);
    void AddFloat(float value);
    // Writes the bytes before the first NUL, with their 16-bit count; all or nothing.
    void AddString(const std::string& text);
    // True once any write was dropped: the message lacks a field it was given.
    bool HasDroppedWrite() const { return droppedWrite; }

    uint8_t GetByte();
    uint16_t GetU16();
    uint32_t GetU32();
    uint64_t GetU64();
    // A value that is not a finite number (NaN, an infinity) reads as 0.
    float GetFloat();
    std::string GetString();
    // GetString into a string the caller keeps, reusing its room.
    void ReadString(std::string& text);
    // n single bytes at once, as n calls of GetByte would give them.
    void GetBytes(uint8_t* out, int n);
    uint64_t GetVarint();

private:
    // Whether n more bytes fit; when they do not, the message is marked.
    bool Reserve(int n);
    bool CanRead(int n) const { return position + n <= end + overrun; }
    // The content's byte at an index, or 0 past its end.
    uint8_t At(int index) const { return index < end ? data[index] : 0; }
    void Append(const uint8_t* bytes, int n);
    uint64_t ReadLittleEndian(int n);

    int32_t position = 2;
    int32_t length = 0;
    int32_t end = 2;
    bool droppedWrite = false;
    // How far a field may run past the end: 2 for content loaded from byte 0, else 0.
    int32_t overrun = 0;
    uint8_t data[Capacity];
};
