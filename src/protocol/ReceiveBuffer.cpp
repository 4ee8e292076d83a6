#include "protocol/ReceiveBuffer.h"

#include <cstring>

void ReceiveBuffer::CutFrames(std::deque<std::vector<uint8_t>>& out) {
    int start = 0;
    // A frame is cut only once more than its two length bytes are buffered.
    while (fill - start > 2) {
        int frameLength = bytes[start] | bytes[start + 1] << 8;
        if (fill - start < frameLength + 2)
            break;
        if (frameLength <= MaxFrameLength)
            out.emplace_back(bytes.begin() + start, bytes.begin() + start + frameLength + 2);
        start += frameLength + 2;
    }
    if (start > 0) {
        std::memmove(bytes.data(), bytes.data() + start, fill - start);
        fill -= start;
    }
}
