#pragma once
#include <cstdint>
#include <deque>
#include <vector>

// Bytes received from the game server and not yet cut into frames. A frame is a 16-bit
// little-endian payload length and the payload; frames of 65,533 payload bytes or more are
// read off the stream and dropped, which keeps the stream in step.
class ReceiveBuffer {
public:
    static constexpr int Capacity = 400000;
    static constexpr int MaxFrameLength = 65532;

    ReceiveBuffer() : bytes(Capacity) {}

    // Where the next receive writes, and how much room it has.
    uint8_t* FreeSpace() { return bytes.data() + fill; }
    int FreeSize() const { return Capacity - fill; }
    // Takes n bytes that were written at FreeSpace().
    void Commit(int n) { fill += n; }
    int GetFill() const { return fill; }
    void Clear() { fill = 0; }

    // Appends every complete frame, its two length bytes included, to `out` in arrival order.
    // Each takes only its own size (a full buffer can hold over 100,000 frames). The unfinished
    // rest is moved to the front once per call, so a receive full of small frames costs the same
    // per frame as many small receives.
    void CutFrames(std::deque<std::vector<uint8_t>>& out);

private:
    std::vector<uint8_t> bytes;
    int fill = 0;
};
