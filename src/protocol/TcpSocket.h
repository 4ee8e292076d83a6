#pragma once
#include <cstdint>
#include <stop_token>
#include <string>

// One IPv4 TCP stream socket to the game server. It stays in blocking mode once connected; the
// caller asks for readiness with a zero timeout before each receive or send, so the main loop
// never waits on the network. Failures record a WinSock error number (platform/SocketError.h).
class TcpSocket {
public:
    TcpSocket() = default;
    // Takes an already connected stream socket.
    explicit TcpSocket(int fd) : fd(fd) {}
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Creates the socket with TCP_NODELAY on, so that small requests leave at once.
    bool Open();
    // Resolves the host (IPv4, first address) and connects. A name that does not resolve fails
    // without a connect attempt. Gives up early when `stop` is requested.
    bool Connect(const std::string& host, uint16_t port, std::stop_token stop = {});

    // 1 ready, 0 not ready (now, or within `timeoutMs`), -1 failure.
    int PollReadable();
    int PollWritable(int timeoutMs = 0);
    // Bytes received (0: the peer closed the connection), or -1.
    int Receive(uint8_t* buffer, int size);
    // Bytes sent, or -1. A peer that has gone away gives an error, never a signal.
    int Send(const uint8_t* bytes, int size);

    int GetLastError() const { return lastError; }

private:
    int PollFor(short events, int timeoutMs);
    // Record the error; the int form answers -1, the bool form false.
    int Fail(int winSockError);
    bool Refuse(int winSockError);

    int fd = -1;
    int lastError = 0;
};
