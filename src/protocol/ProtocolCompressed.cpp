#include "protocol/Protocol.h"

#include "protocol/DecompressBlock.h"

// Server opcode 78: u16 size n, then n bytes of one LZ4 block (no frame header) whose content is
// dispatched as if it had arrived on its own. Nothing after the block is read.
void Protocol::ParseCompressed(NetMessage& message) {
    int size = message.GetU16();
    if (size == 0 || size >= 0xFFFF - message.GetPosition()) {
        OnError("Illegal compression size (" + std::to_string(size) + ")");
        return;
    }
    // The block must lie inside the frame, and its content must fit into one message.
    std::span<const uint8_t> rest = message.GetRest();
    int produced = 0;
    if (static_cast<size_t>(size) <= rest.size())
        produced = DecompressBlock(rest.data(), decompressionBuffer.data(), size,
                                   static_cast<int>(decompressionBuffer.size()));
    if (produced == 0) {
        OnError("Decompression failed");
        return;
    }
    message.SetData(decompressionBuffer.data(), produced);
    inCompressedBlock = true;
    ParsePacket(&message);
    inCompressedBlock = false;
}
