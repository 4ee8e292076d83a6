#pragma once
#include "protocol/ConnectionWorker.h"

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A frame as it travels: u16 little-endian payload length, then the payload.
Bytes FrameOf(const Bytes& payload);
Bytes Join(std::initializer_list<Bytes> parts);
// Server opcode 25, the latency probe: u8 token, u16 latency.
Bytes Probe(uint8_t token, uint16_t latency);
// Server opcode 78 around an LZ4 block of `content`.
Bytes Compressed(const Bytes& content);
// Lower-case hex, as the development server's control takes frames.
std::string Hex(const Bytes& bytes);

// The server's end of a local stream socket pair whose other end a worker has adopted as its
// connection, so that tests control exactly which bytes arrive and see exactly what was sent.
class ProtocolTestPeer {
public:
    explicit ProtocolTestPeer(ConnectionWorker& worker);
    ~ProtocolTestPeer();
    ProtocolTestPeer(const ProtocolTestPeer&) = delete;
    ProtocolTestPeer& operator=(const ProtocolTestPeer&) = delete;

    void Send(const Bytes& bytes);
    // Every byte the client has sent and this end has not read yet.
    Bytes Received();
    // The payloads of the complete frames in Received().
    std::vector<Bytes> ReceivedFrames();
    void Close();
    // Shuts this end for reading: the client's sends then fail while its reads still work.
    void StopReading();

private:
    int fd = -1;
    Bytes pending;
};
