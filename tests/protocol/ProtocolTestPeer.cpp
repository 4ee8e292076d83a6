/*
 * Builds protocol messages and frames, and plays the server over a local socket pair: the
 * constructor gives one descriptor to the worker and keeps the other. Send writes what the client
 * will read; Received drains what it wrote. ReceivedFrames cuts that stream into payloads and
 * keeps an incomplete tail in pending, so bytes taken by calling Received directly never reach it.
 */
#include "ProtocolTestPeer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <lz4.h>
#include <sys/socket.h>
#include <unistd.h>

Bytes FrameOf(const Bytes& payload) {
    Bytes bytes(2 + payload.size());
    bytes[0] = static_cast<uint8_t>(payload.size());
    bytes[1] = static_cast<uint8_t>(payload.size() >> 8);
    std::copy(payload.begin(), payload.end(), bytes.begin() + 2);
    return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Probe(uint8_t token, uint16_t latency) {
    return {25, token, static_cast<uint8_t>(latency), static_cast<uint8_t>(latency >> 8)};
}

Bytes Compressed(const Bytes& content) {
    Bytes block(LZ4_compressBound(static_cast<int>(content.size())));
    int size = LZ4_compress_default(reinterpret_cast<const char*>(content.data()),
                                    reinterpret_cast<char*>(block.data()), static_cast<int>(content.size()),
                                    static_cast<int>(block.size()));
    // The bound is the worst case, so the block is cut to the bytes written; the header's u16 can
    // name at most 65,535.
    block.resize(size);
    return Join({{78, static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8)}, block});
}

std::string Hex(const Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

ProtocolTestPeer::ProtocolTestPeer(ConnectionWorker& worker) {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        throw std::runtime_error("socketpair failed");
    worker.Adopt(std::make_unique<TcpSocket>(fds[0]));
    fd = fds[1];
}

ProtocolTestPeer::~ProtocolTestPeer() {
    Close();
}

void ProtocolTestPeer::Send(const Bytes& bytes) {
    // An ASSERT needs a void function and returns from Send alone; MSG_NOSIGNAL makes a closed far
    // end an error instead of SIGPIPE.
    ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

Bytes ProtocolTestPeer::Received() {
    Bytes all;
    uint8_t chunk[65536];
    ssize_t count;
    while ((count = recv(fd, chunk, sizeof chunk, MSG_DONTWAIT)) > 0)
        all.insert(all.end(), chunk, chunk + count);
    return all;
}

std::vector<Bytes> ProtocolTestPeer::ReceivedFrames() {
    Bytes more = Received();
    pending.insert(pending.end(), more.begin(), more.end());
    std::vector<Bytes> frames;
    size_t start = 0;
    // From 2, 0, 25, 9, 5 one payload {25, 9} comes out, and the 5 waits for the rest of its
    // header.
    while (pending.size() - start >= 2) {
        size_t length = pending[start] | pending[start + 1] << 8;
        if (pending.size() - start < 2 + length)
            break;
        frames.emplace_back(pending.begin() + start + 2, pending.begin() + start + 2 + length);
        start += 2 + length;
    }
    pending.erase(pending.begin(), pending.begin() + start);
    return frames;
}

void ProtocolTestPeer::StopReading() {
    shutdown(fd, SHUT_RD);
}

void ProtocolTestPeer::Close() {
    if (fd >= 0)
        close(fd);
    // Makes a second Close, such as the destructor's, do nothing.
    fd = -1;
}
