/*
 * Runs a connection from the first attempt to its loss. Connect starts a thread that tries the
 * hosts and hands over a socket; from then on Poll moves bytes, QueueMessage appends frames for it
 * to send, and PopReceived hands out what it read. A failure goes through Fail, which drops the
 * socket and records the state and error. The two threads share the state, the error and the
 * socket under the mutex, while the queues have no lock and belong to the main thread alone.
 */
#include "protocol/ConnectionWorker.h"

#include "platform/SocketError.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>

void ConnectionWorker::Connect(const std::vector<std::string>& hosts, uint16_t port) {
    {
        std::lock_guard lock(mutex);
        if (state == ConnectionState::Connected || state == ConnectionState::Connecting)
            return;
    }
    // A thread of an earlier attempt has stored its outcome or been called off; let it end
    // before the next one starts, so that two never race for the state.
    connectThread = std::jthread();
    ClearQueues();
    {
        std::lock_guard lock(mutex);
        // Set before the thread starts, because ConnectThread stores its outcome only while it
        // finds the state at Connecting.
        state = ConnectionState::Connecting;
    }
    connectThread =
        std::jthread([this, hosts, port](std::stop_token stop) { ConnectThread(stop, hosts, port); });
}

void ConnectionWorker::ConnectThread(std::stop_token stop, const std::vector<std::string>& hosts,
                                     uint16_t port) {
    int error = 0;
    for (const std::string& host : hosts) {
        if (stop.stop_requested())
            return;
        // A socket whose connect failed cannot be used again, so each host gets a fresh one.
        auto attempt = std::make_unique<TcpSocket>();
        if (attempt->Open() && attempt->Connect(host, port, stop)) {
            std::lock_guard lock(mutex);
            // Asked again under the mutex: Disconnect requests the stop while holding it, so a
            // connect that succeeds just afterwards cannot turn Idle back into Connected. The
            // unused socket goes with `attempt`.
            if (!stop.stop_requested() && state == ConnectionState::Connecting) {
                socket = std::move(attempt);
                state = ConnectionState::Connected;
            }
            return;
        }
        // Only the last host's error is kept; with no hosts at all, the attempt fails with error
        // 0.
        error = attempt->GetLastError();
    }
    std::lock_guard lock(mutex);
    if (!stop.stop_requested() && state == ConnectionState::Connecting) {
        lastError = error;
        state = ConnectionState::ConnectFailed;
    }
}

void ConnectionWorker::Adopt(std::unique_ptr<TcpSocket> connected) {
    // Assigning an empty thread stops and joins the old one. This has to come before the lock,
    // since the old thread may need the mutex to finish.
    connectThread = std::jthread();
    ClearQueues();
    std::lock_guard lock(mutex);
    socket = std::move(connected);
    state = ConnectionState::Connected;
}

void ConnectionWorker::Poll() {
    TcpSocket* connection;
    {
        std::lock_guard lock(mutex);
        if (state != ConnectionState::Connected || !socket)
            return;
        connection = socket.get();
    }
    // A full receive queue counts as nothing to read, so sending below goes on all the same.
    int readable = incomingBytes < MaxQueuedBytes ? connection->PollReadable() : 0;
    if (readable < 0 || (readable > 0 && !Receive(*connection))) {
        // The error is read before Fail destroys the socket; `connection` dangles afterwards,
        // hence the return.
        Fail(ConnectionState::ReceiveError, connection->GetLastError());
        return;
    }
    if (outgoingSizes.empty())
        return;
    int writable = connection->PollWritable();
    if (writable < 0)
        Fail(ConnectionState::SendError, connection->GetLastError());
    else if (writable > 0)
        SendPiece(*connection);
}

void ConnectionWorker::FlushQueued(int timeoutMs) {
    using std::chrono::steady_clock;
    steady_clock::time_point deadline = steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!outgoingSizes.empty()) {
        TcpSocket* connection;
        {
            std::lock_guard lock(mutex);
            // Also ends the loop when SendPiece failed in the round before, as Fail leaves the
            // queue filled.
            if (state != ConnectionState::Connected || !socket)
                return;
            connection = socket.get();
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady_clock::now());
        if (left.count() <= 0)
            return;
        int writable = connection->PollWritable(static_cast<int>(left.count()));
        if (writable < 0) {
            Fail(ConnectionState::SendError, connection->GetLastError());
            return;
        }
        if (writable > 0)
            SendPiece(*connection);
    }
}

bool ConnectionWorker::Receive(TcpSocket& connection) {
    if (received.FreeSize() == 0)
        return false;
    int count = connection.Receive(received.FreeSpace(), received.FreeSize());
    // A read of 0 bytes means the server closed its side; Poll reports it as a receive error.
    if (count == 0)
        return false;
    if (count < 0) {
        int error = connection.GetLastError();
        return error == SocketError::WouldBlock || error == SocketError::Interrupted;
    }
    received.Commit(count);
    size_t before = incoming.size();
    received.CutFrames(incoming);
    // Only the frames cut by this read are added; those before them are already counted.
    for (size_t i = before; i < incoming.size(); ++i)
        incomingBytes += incoming[i].size();
    return true;
}

void ConnectionWorker::SendPiece(TcpSocket& connection) {
    int total = outgoingSizes.front();
    if (total == 0) {
        DropSentFrame();
        return;
    }
    // A request of 2,500 bytes makes a frame of 2,502, sent as 1,000, 1,000 and 502 when each send
    // takes its whole piece. After a partial send, the next piece starts at the first byte not yet
    // taken.
    int sent = connection.Send(outgoingBytes.data() + headStart + sentCount, std::min(total - sentCount, MaxPiece));
    if (sent >= 0) {
        sentCount += sent;
        if (sentCount >= total)
            DropSentFrame();
        return;
    }
    int error = connection.GetLastError();
    if (error != SocketError::WouldBlock && error != SocketError::Interrupted)
        Fail(ConnectionState::SendError, error);
}

// Takes the mutex, so no caller may hold it. The queues stay as they are: frames received before
// the failure can still be popped until the next Connect, Adopt or Disconnect.
void ConnectionWorker::Fail(ConnectionState failure, int error) {
    std::lock_guard lock(mutex);
    socket.reset();
    state = failure;
    lastError = error;
}

void ConnectionWorker::QueueMessage(const NetMessage& message) {
    // A request belongs to the connection it was made on.
    if (state != ConnectionState::Connected)
        return;
    int length = message.GetLength();
    // Bytes before headStart are already sent and do not count; a partly sent head frame counts
    // whole. The 2 is the new frame's length prefix.
    if (outgoingSizes.size() >= MaxQueuedRequests ||
        outgoingBytes.size() - headStart + static_cast<size_t>(std::max(length, 0)) + 2 > MaxQueuedRequestBytes) {
        Fail(ConnectionState::SendError, SocketError::NoBufferSpace);
        return;
    }
    // Nothing to send, or more than a frame can announce: it stays empty and is dropped unsent
    // when its turn comes.
    if (length <= 0 || length > NetMessage::Capacity - 2) {
        outgoingSizes.push_back(0);
        return;
    }
    size_t at = outgoingBytes.size();
    outgoingBytes.resize(at + 2 + static_cast<size_t>(length));
    // The length goes low byte first and leaves out its own two bytes: 300 is written as 0x2C
    // 0x01, and the frame's size is queued as 302.
    outgoingBytes[at] = static_cast<uint8_t>(length);
    outgoingBytes[at + 1] = static_cast<uint8_t>(length >> 8);
    std::memcpy(outgoingBytes.data() + at + 2, message.GetData() + 2, static_cast<size_t>(length));
    outgoingSizes.push_back(length + 2);
}

void ConnectionWorker::DropSentFrame() {
    headStart += static_cast<size_t>(outgoingSizes.front());
    outgoingSizes.pop_front();
    sentCount = 0;
    // The bytes of sent frames go once they are half the buffer, so a long queue is not moved
    // for every frame sent.
    if (outgoingSizes.empty()) {
        outgoingBytes.clear();
        headStart = 0;
    } else if (headStart >= outgoingBytes.size() / 2) {
        // With three frames of 302 bytes, the first one sent leaves headStart at 302, under half
        // of 906, so nothing moves; the second makes it 604, and the last 302 bytes move to the
        // front.
        outgoingBytes.erase(outgoingBytes.begin(), outgoingBytes.begin() + static_cast<std::ptrdiff_t>(headStart));
        headStart = 0;
    }
}

bool ConnectionWorker::PopReceived(NetMessage& message) {
    if (incoming.empty())
        return false;
    const std::vector<uint8_t>& frame = incoming.front();
    message.SetData(frame.data(), static_cast<int>(frame.size()));
    message.SetPosition(2);
    // `frame` refers into the queue, so its size is taken off before pop_front destroys it.
    incomingBytes -= frame.size();
    incoming.pop_front();
    return true;
}

void ConnectionWorker::ClearQueues() {
    received.Clear();
    incoming.clear();
    incomingBytes = 0;
    outgoingBytes.clear();
    outgoingSizes.clear();
    headStart = 0;
    sentCount = 0;
}

void ConnectionWorker::Disconnect() {
    {
        std::lock_guard lock(mutex);
        // Only asks the thread to stop, without waiting for it; the next Connect, Adopt or the
        // destructor joins it.
        connectThread.request_stop();
        state = ConnectionState::Idle;
        socket.reset();
    }
    ClearQueues();
}

void ConnectionWorker::SetState(ConnectionState value) {
    std::lock_guard lock(mutex);
    state = value;
}

int ConnectionWorker::GetLastError() {
    std::lock_guard lock(mutex);
    return lastError;
}
