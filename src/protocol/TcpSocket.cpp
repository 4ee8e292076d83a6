/*
 * Wraps one POSIX TCP socket and hands its errors on as WinSock numbers instead of errno. Open
 * makes the descriptor, Connect resolves the host and connects it, and PollFor then tells when
 * Receive or Send can run without waiting. An error recorded by Fail or Refuse stays in lastError,
 * as a later success does not clear it.
 */
#include "protocol/TcpSocket.h"

#include "platform/SocketError.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// How often a connect in progress looks whether it should give up.
constexpr int StopCheckMs = 50;

} // namespace

TcpSocket::~TcpSocket() {
    if (fd >= 0)
        close(fd);
}

int TcpSocket::Fail(int winSockError) {
    lastError = winSockError;
    return -1;
}

bool TcpSocket::Refuse(int winSockError) {
    lastError = winSockError;
    return false;
}

bool TcpSocket::Open() {
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0)
        return Refuse(SocketError::FromErrno(errno));
    int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return true;
}

bool TcpSocket::Connect(const std::string& host, uint16_t port, std::stop_token stop) {
    if (fd < 0)
        return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int resolved = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    // Resolver codes are not errno values, so they have their own translation; errno goes along
    // because EAI_SYSTEM leaves the detail there.
    if (resolved != 0 || !found)
        return Refuse(SocketError::FromResolver(resolved != 0 ? resolved : EAI_NONAME, errno));
    sockaddr_in address{};
    // Copied out before freeaddrinfo releases the list. The lookup named no service, so the port
    // is filled in afterwards.
    std::memcpy(&address, found->ai_addr, sizeof address);
    freeaddrinfo(found);
    address.sin_port = htons(port);

    // Connect without blocking so that a disconnect can call the attempt off, then return to
    // blocking mode for the life of the connection.
    int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int error = 0;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        error = errno;
        // A connect under way goes on in the kernel. Each pass waits at most 50 ms, which bounds
        // how late a stop request is noticed; a timeout or interrupted poll leaves error as it was
        // and loops again.
        while (error == EINPROGRESS || error == EINTR) {
            if (stop.stop_requested()) {
                error = EINTR;
                break;
            }
            pollfd waiting{fd, POLLOUT, 0};
            int ready = poll(&waiting, 1, StopCheckMs);
            if (ready < 0 && errno != EINTR) {
                error = errno;
                break;
            }
            if (ready > 0) {
                // Writable means the attempt has ended, not that it succeeded: SO_ERROR holds the
                // outcome, 0 for connected.
                socklen_t size = sizeof error;
                getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
                break;
            }
        }
    }
    fcntl(fd, F_SETFL, flags);
    if (error != 0)
        return Refuse(SocketError::FromErrno(error));
    return true;
}

int TcpSocket::PollFor(short events, int timeoutMs) {
    pollfd socketReady{fd, events, 0};
    int ready = poll(&socketReady, 1, timeoutMs);
    if (ready < 0)
        return Fail(SocketError::FromErrno(errno));
    // poll reports a descriptor that is not open here, not by returning -1. POLLERR and POLLHUP
    // count as ready, so the next recv or send meets the actual condition.
    if (ready > 0 && (socketReady.revents & POLLNVAL))
        return Fail(SocketError::FromErrno(EBADF));
    return ready > 0 ? 1 : 0;
}

int TcpSocket::PollReadable() {
    return PollFor(POLLIN, 0);
}
int TcpSocket::PollWritable(int timeoutMs) {
    return PollFor(POLLOUT, timeoutMs);
}

int TcpSocket::Receive(uint8_t* buffer, int size) {
    ssize_t received = recv(fd, buffer, size, 0);
    if (received < 0)
        return Fail(SocketError::FromErrno(errno));
    return static_cast<int>(received);
}

// The count can be below size, so the caller has to keep the unsent rest.
int TcpSocket::Send(const uint8_t* bytes, int size) {
    ssize_t sent = send(fd, bytes, size, MSG_NOSIGNAL);
    if (sent < 0)
        return Fail(SocketError::FromErrno(errno));
    return static_cast<int>(sent);
}
