#pragma once
#include "protocol/NetMessage.h"
#include "protocol/ReceiveBuffer.h"
#include "protocol/TcpSocket.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

enum class ConnectionState {
    Idle = 0,
    Connecting = 1,
    Connected = 2,
    ConnectFailed = 3,
    ReceiveError = 4,
    SendError = 5
};

// The TCP connection to the game-world server. It connects on a short-lived thread of its own;
// everything else runs on the main thread, once a frame: Poll reads what the socket holds, cuts
// it into frames, and writes at most one piece of the oldest queued request.
class ConnectionWorker {
public:
    // Largest piece of a request written by one send call.
    static constexpr int MaxPiece = 1000;
    // Received frames not yet taken: while they hold this many bytes or more, the socket is not
    // read, so that a server sending faster than the client dispatches is held back by the
    // connection itself. One read adds at most ReceiveBuffer::Capacity bytes.
    static constexpr size_t MaxQueuedBytes = 1 << 20;
    // Requests waiting to be sent: the loop sends one piece a frame, and a server can make the
    // client answer faster than that (a flood of latency probes). Past either bound the
    // connection fails as a send error, instead of the queue growing without end.
    static constexpr size_t MaxQueuedRequests = 1 << 16;
    static constexpr size_t MaxQueuedRequestBytes = 32 << 20;

    ConnectionWorker() = default;
    // Calls off a connect in progress and waits for its thread.
    ~ConnectionWorker() = default;
    ConnectionWorker(const ConnectionWorker&) = delete;
    ConnectionWorker& operator=(const ConnectionWorker&) = delete;

    // Tries the hosts in order until one accepts; ignored while connecting or connected. Every
    // connection, connected or adopted, starts with both queues empty.
    void Connect(const std::vector<std::string>& hosts, uint16_t port);
    // Takes an already connected socket as the connection, as a successful connect would.
    void Adopt(std::unique_ptr<TcpSocket> connected);
    void Poll();
    // Writes every queued request before the connection goes: the loop writes one piece a frame,
    // and a player who quits expects the logout queued last to reach the server. Gives up after
    // `timeoutMs`, so that a server that reads nothing cannot hold the exit.
    void FlushQueued(int timeoutMs);
    // Dropped unless connected: nothing made before a connection or after its loss goes out on
    // the next one.
    void QueueMessage(const NetMessage& message);
    // Moves the oldest received frame into `message`, positioned at its first payload byte;
    // false when there is none. Filling one message again and again spares a 64 KiB buffer
    // per frame.
    bool PopReceived(NetMessage& message);
    size_t GetQueuedBytes() const { return incomingBytes; }
    void ClearQueues();
    // Closes the connection, calls off a connect in progress (whose outcome is then dropped)
    // and empties the queues.
    void Disconnect();

    ConnectionState GetState() const { return state; }
    void SetState(ConnectionState value);
    // The WinSock error number recorded at the last failure.
    int GetLastError();

private:
    void ConnectThread(std::stop_token stop, const std::vector<std::string>& hosts, uint16_t port);
    bool Receive(TcpSocket& connection);
    void SendPiece(TcpSocket& connection);
    // The head frame is sent (or dropped): the next one is the head.
    void DropSentFrame();
    void Fail(ConnectionState failure, int error);

    // Guards the changes of state, lastError and the hand-over of socket between the two threads.
    std::mutex mutex;
    std::unique_ptr<TcpSocket> socket;
    int lastError = 0;
    // Changed under the mutex, read without it: the dispatcher asks after every message.
    std::atomic<ConnectionState> state = ConnectionState::Idle;
    // Queued requests as the frames that go out, their bytes one after another from headStart
    // (only their own bytes, not a 64 KiB message each, and no allocation per request), and the
    // size of each frame in order; a size of 0 is a request dropped unsent.
    std::vector<uint8_t> outgoingBytes;
    size_t headStart = 0;
    std::deque<int> outgoingSizes;
    std::deque<std::vector<uint8_t>> incoming;
    size_t incomingBytes = 0;
    ReceiveBuffer received;
    int sentCount = 0;
    // Declared last so that it is stopped and joined before anything it touches goes away.
    std::jthread connectThread;
};
