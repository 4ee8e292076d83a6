/*
 * Drives the connection worker over real loopback sockets, from connecting through framed sending
 * and receiving to errors and reconnecting. The connect tests use a bare listener and watch the
 * state leave Connecting without calling Poll, while the traffic tests construct a test peer that
 * puts the worker on a connection. From there a test queues requests, calls Poll or FlushQueued to
 * move bytes, and compares what the peer got with whole frames, each a two-byte little-endian
 * length and its payload. Poll is called by hand, so the tests can count exactly what one turn
 * sends or reads.
 */
#include "protocol/ConnectionWorker.h"
#include "ClosedLoopbackPort.h"
#include "ProtocolTestPeer.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <thread>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A loopback listener. With `stalled` its queue of pending connections is full, so a connect
// to it hangs until it gives up or is called off.
class Listener {
public:
    // Binds to port 0 so the kernel picks a free port, then reads the choice back with
    // getsockname. Tests can therefore hold several listeners at once without agreeing on numbers.
    explicit Listener(bool stalled = false) {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        // On Linux a backlog of 0 still lets one finished connection wait, and the filler takes
        // that single place.
        listen(fd, 0);
        if (stalled) {
            filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            // This connect blocks until the handshake is done, so the queue is already full when
            // the constructor returns.
            connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
    }
    ~Listener() {
        close(fd);
        if (filler >= 0)
            close(filler);
    }
    // Connections waiting to be accepted.
    int Accepted() {
        // The zero timeout makes poll report only connections that are already waiting. Each is
        // accepted and closed at once, so a call also empties the queue and a later call counts
        // only newcomers.
        int count = 0;
        pollfd ready{fd, POLLIN, 0};
        while (poll(&ready, 1, 0) > 0) {
            close(accept(fd, nullptr, nullptr));
            ++count;
        }
        return count;
    }

    // In host byte order, as Connect takes it.
    uint16_t port = 0;

private:
    int fd = -1;
    // The connection that fills a stalled listener's queue. It stays open as long as the listener,
    // and is -1 when there is none.
    int filler = -1;
};

// Watches the state only and never polls, so the connect has to finish by itself. The wait's own
// result is dropped: if it gives up, the returned state is still Connecting and the caller's
// expectation fails on that.
ConnectionState WaitWhileConnecting(ConnectionWorker& worker) {
    WaitUntil([&] { return worker.GetState() != ConnectionState::Connecting; });
    return worker.GetState();
}

// A request whose payload is the same byte repeated, so that a received byte tells which request
// it came from.
NetMessage Request(int payloadSize, uint8_t fill) {
    NetMessage message;
    for (int i = 0; i < payloadSize; ++i)
        message.AddByte(fill);
    return message;
}

} // namespace

TEST(ConnectionWorker, TriesHostsInOrderUntilOneAccepts) {
    Listener server;
    ConnectionWorker worker;
    // Nothing listens on these two loopback addresses, so each refuses.
    worker.Connect({"127.0.0.2", "127.0.0.3", "127.0.0.1"}, server.port);
    EXPECT_EQ(WaitWhileConnecting(worker), ConnectionState::Connected);
    EXPECT_EQ(server.Accepted(), 1);
}

// The error kept is that of the last host tried: 10061 when that host refuses the port, 11001 when
// its name does not resolve. The second and third cases hold the same two hosts in opposite order,
// so only the order can explain the different results. Names under .invalid are reserved and never
// resolve.
TEST(ConnectionWorker, FailureKeepsTheLastError) {
    struct Case {
        std::vector<std::string> hosts;
        int error;
    } cases[] = {
        {{"127.0.0.1"}, 10061},
        {{"host.invalid", "127.0.0.1"}, 10061},
        {{"127.0.0.1", "host.invalid"}, 11001},
    };
    uint16_t port = ClosedLoopbackPort();
    for (const auto& c : cases) {
        ConnectionWorker worker;
        worker.Connect(c.hosts, port);
        EXPECT_EQ(WaitWhileConnecting(worker), ConnectionState::ConnectFailed) << c.hosts.back();
        EXPECT_EQ(worker.GetLastError(), c.error) << c.hosts.back();
    }
}

// The stalled listener holds the first attempt in Connecting, so the second Connect meets it there
// and must be ignored. The worker is declared last and so is destroyed first, while both listeners
// are still open.
TEST(ConnectionWorker, ConnectWhileConnectingChangesNothing) {
    Listener stalled(true);
    Listener other;
    ConnectionWorker worker;
    worker.Connect({"127.0.0.1"}, stalled.port);
    worker.Connect({"127.0.0.1"}, other.port);
    EXPECT_EQ(worker.GetState(), ConnectionState::Connecting);
    EXPECT_EQ(other.Accepted(), 0);
}

TEST(ConnectionWorker, DisconnectCallsOffAConnectInProgress) {
    Listener stalled(true);
    // The clock covers the worker's destructor too, which runs at the end of the inner block.
    // Waiting out a hung TCP connect would take far longer than the one second allowed.
    auto started = std::chrono::steady_clock::now();
    {
        ConnectionWorker worker;
        worker.Connect({"127.0.0.1"}, stalled.port);
        worker.Disconnect();
        EXPECT_EQ(worker.GetState(), ConnectionState::Idle);
        // The stalled listener now has room: a connect that went on would succeed.
        stalled.Accepted();
        // The worker ends here and waits for its connect thread.
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

// Disconnect puts the worker back to Idle, so this second Connect is taken, unlike one made while
// still connecting. The attempt called off must not disturb the state of the new one.
TEST(ConnectionWorker, ReconnectAfterDisconnectWhileConnecting) {
    Listener stalled(true);
    Listener server;
    ConnectionWorker worker;
    worker.Connect({"127.0.0.1"}, stalled.port);
    worker.Disconnect();
    worker.Connect({"127.0.0.1"}, server.port);
    EXPECT_EQ(WaitWhileConnecting(worker), ConnectionState::Connected);
}

// One Poll sends at most 1000 bytes. The 2500-byte payload and its two length bytes make 2502,
// which leave as 1000, 1000 and 502. The third piece is not topped up from the next request, which
// waits for a Poll of its own.
TEST(ConnectionWorker, LongRequestLeavesInPiecesAndInOrder) {
    ConnectionWorker worker;
    ProtocolTestPeer peer(worker);
    worker.QueueMessage(Request(2500, 0xAA));
    worker.Poll();
    worker.QueueMessage(Request(3, 0xBB));
    Bytes first = peer.Received();
    worker.Poll();
    Bytes second = peer.Received();
    worker.Poll();
    Bytes third = peer.Received();
    // An assertion that stops the test, because the bytes are indexed below.
    ASSERT_EQ(first.size(), 1000u);
    EXPECT_EQ(second.size(), 1000u);
    EXPECT_EQ(third.size(), 502u);
    // The length counts the payload without itself: 2500 is 0x09C4, low byte first.
    EXPECT_EQ(first[0], 0xC4);
    EXPECT_EQ(first[1], 0x09);
    worker.Poll();
    EXPECT_EQ(peer.Received(), FrameOf({0xBB, 0xBB, 0xBB}));
}

// An empty request writes nothing, not even a zero length, yet it uses up one Poll: the first call
// sends nothing and the second sends the request behind it.
TEST(ConnectionWorker, EmptyRequestIsDroppedUnsent) {
    ConnectionWorker worker;
    ProtocolTestPeer peer(worker);
    worker.QueueMessage(NetMessage());
    worker.QueueMessage(Request(1, 0x06));
    worker.Poll();
    EXPECT_TRUE(peer.Received().empty());
    worker.Poll();
    EXPECT_EQ(peer.Received(), FrameOf({0x06}));
}

// The first connection ends with 1000 of 2502 bytes sent. Neither the remaining 1502 bytes nor the
// position within them may carry over, or the new peer would read the middle of a frame as a
// length.
TEST(ConnectionWorker, NextConnectionSendsItsFirstRequestFromTheStart) {
    ConnectionWorker worker;
    {
        ProtocolTestPeer peer(worker);
        worker.QueueMessage(Request(2500, 0xAA));
        worker.Poll();
        EXPECT_EQ(peer.Received().size(), 1000u);
        worker.Disconnect();
    }
    ProtocolTestPeer peer(worker);
    worker.QueueMessage(Request(2, 0x11));
    worker.Poll();
    EXPECT_EQ(peer.Received(), FrameOf({0x11, 0x11}));
}

TEST(ConnectionWorker, ReceivedFramesArriveInOrder) {
    ConnectionWorker worker;
    ProtocolTestPeer peer(worker);
    // The last frame announces two payload bytes but brings only the 4. The 5 sent after the first
    // Poll completes it, so a partial frame has to be kept between reads.
    peer.Send(Join({FrameOf({1, 2}), FrameOf({3}), {0x02, 0x00, 4}}));
    worker.Poll();
    peer.Send({5});
    worker.Poll();
    NetMessage message;
    std::vector<Bytes> payloads;
    while (worker.PopReceived(message))
        payloads.emplace_back(message.GetData() + message.GetPosition(),
                              message.GetData() + message.GetEnd());
    EXPECT_EQ(payloads, (std::vector<Bytes>{{1, 2}, {3}, {4, 5}}));
}

TEST(ConnectionWorker, ReadingPausesWhileTheFramesNotTakenFillTheQueue) {
    ConnectionWorker worker;
    ProtocolTestPeer peer(worker);
    constexpr size_t Frames = 64;
    // Each frame is 60002 bytes long, so the 64 make 3840128 bytes.
    Bytes frame = FrameOf(Bytes(60000, 7));
    // More than the queue and the socket buffers hold: the sender waits on the connection.
    std::thread sender([&] {
        for (size_t i = 0; i < Frames; ++i)
            peer.Send(frame);
    });
    ASSERT_TRUE(WaitUntil([&] {
        worker.Poll();
        return worker.GetQueuedBytes() >= ConnectionWorker::MaxQueuedBytes;
    }));
    size_t full = worker.GetQueuedBytes();
    for (int i = 0; i < 50; ++i)
        worker.Poll();
    EXPECT_EQ(worker.GetQueuedBytes(), full) << "nothing more is read while the queue is full";
    // Reading stops once the bound is reached, but the read that reaches it may go past it, by
    // less than one receive buffer.
    EXPECT_LT(full, ConnectionWorker::MaxQueuedBytes + ReceiveBuffer::Capacity);
    NetMessage message;
    size_t taken = 0;
    // Taking frames makes room, so reading resumes and the sender can go on. The join has to come
    // after this, since the sender may be blocked until its last frame is read.
    ASSERT_TRUE(WaitUntil([&] {
        worker.Poll();
        while (worker.PopReceived(message))
            ++taken;
        return taken == Frames;
    }));
    sender.join();
    EXPECT_EQ(worker.GetQueuedBytes(), 0u);
    EXPECT_EQ(worker.GetState(), ConnectionState::Connected);
}

// The frame announces five payload bytes and brings one before the connection closes. Two Polls
// let the data and the close be noticed in separate turns.
TEST(ConnectionWorker, PeerClosingIsAReceiveError) {
    ConnectionWorker worker;
    ProtocolTestPeer peer(worker);
    peer.Send({0x05, 0x00, 1});
    peer.Close();
    worker.Poll();
    worker.Poll();
    EXPECT_EQ(worker.GetState(), ConnectionState::ReceiveError);
    NetMessage message;
    EXPECT_FALSE(worker.PopReceived(message)) << "a frame cut short is never delivered";
}

// Writing to a broken connection raises SIGPIPE by default, which would end the whole test
// process. Reaching the expectations shows that the failure came back as an error instead.
TEST(ConnectionWorker, SendingToAPeerThatStoppedReadingIsASendErrorNotASignal) {
    ConnectionWorker worker;
    ProtocolTestPeer peer(worker);
    peer.StopReading();
    worker.QueueMessage(Request(10, 1));
    worker.Poll();
    EXPECT_EQ(worker.GetState(), ConnectionState::SendError);
    EXPECT_EQ(worker.GetLastError(), 10054);
}

// A server that makes the client answer faster than requests leave (a flood of latency probes)
// ends the connection at the bound, by the number of requests or by their bytes.
TEST(ConnectionWorker, RequestsPastTheQueuesBoundAreASendError) {
    struct Case {
        int size;
        size_t fitting;
    };
    // Small requests reach the bound on their number first, large ones the bound on bytes. The
    // divisor 60002 is the payload plus its length bytes, and the whole-number division gives how
    // many complete frames fit. Nothing is polled, so the queue only grows: the last fitting
    // request leaves the state Connected and one more ends it.
    const Case cases[] = {
        {3, ConnectionWorker::MaxQueuedRequests},
        {60000, ConnectionWorker::MaxQueuedRequestBytes / 60002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ConnectionWorker worker;
        ProtocolTestPeer peer(worker);
        NetMessage request = Request(c.size, 7);
        for (size_t i = 0; i < c.fitting; ++i)
            worker.QueueMessage(request);
        EXPECT_EQ(worker.GetState(), ConnectionState::Connected);
        worker.QueueMessage(request);
        EXPECT_EQ(worker.GetState(), ConnectionState::SendError);
        EXPECT_EQ(worker.GetLastError(), 10055);
    }
}

// Requests left waiting when a connection is lost, or made while there is none, never reach the
// next connection: it begins with what is queued on it.
TEST(ConnectionWorker, EveryConnectionStartsWithAnEmptyQueue) {
    // Requests are queued at three moments that must not count: before any connection (0xCC), on
    // one that is then lost (0xAA) and after the loss (0xBB). Only the 0x13 queued on the second
    // connection may arrive.
    ConnectionWorker worker;
    worker.QueueMessage(Request(3, 0xCC));
    {
        ProtocolTestPeer first(worker);
        worker.QueueMessage(Request(2500, 0xAA));
        first.Close();
        worker.Poll();
        ASSERT_EQ(worker.GetState(), ConnectionState::ReceiveError);
    }
    worker.QueueMessage(Request(3, 0xBB));
    ProtocolTestPeer second(worker);
    worker.QueueMessage(Request(1, 0x13));
    worker.FlushQueued(5000);
    EXPECT_EQ(second.ReceivedFrames(), (std::vector<Bytes>{{0x13}}));
}

TEST(ConnectionWorker, FlushWritesEveryQueuedRequestInOrder) {
    ConnectionWorker worker;
    ProtocolTestPeer peer(worker);
    worker.QueueMessage(Request(2500, 0xAA));
    worker.QueueMessage(Request(3, 0xBB));
    worker.QueueMessage(Request(1, 0x13));
    // A single flush sends all three frames, 2510 bytes, where Poll would need five turns.
    worker.FlushQueued(5000);
    EXPECT_EQ(peer.ReceivedFrames(), (std::vector<Bytes>{Bytes(2500, 0xAA), Bytes(3, 0xBB), {0x13}}));
    EXPECT_EQ(worker.GetState(), ConnectionState::Connected);
}

// Requests queued while earlier ones are still leaving piece by piece, empty ones among them,
// go out whole and in order.
TEST(ConnectionWorker, RequestsQueuedWhileOthersLeaveGoOutWholeAndInOrder) {
    ConnectionWorker worker;
    ProtocolTestPeer peer(worker);
    std::vector<Bytes> expected;
    // Rounds 4 and 9 queue an empty request, and rounds 0, 3 and 6 one too long for a single
    // piece, such as 1503 bytes in round 3. Together they need fifteen Poll turns and get twelve,
    // so the flush starts with requests still waiting. The fill differs in each round, which makes
    // a swapped or mixed frame show.
    for (int round = 0; round < 12; ++round) {
        auto fill = static_cast<uint8_t>(round + 1);
        if (round % 5 == 4) {
            worker.QueueMessage(NetMessage());
        } else {
            int size = round % 3 == 0 ? 1500 + round : round + 1;
            worker.QueueMessage(Request(size, fill));
            expected.push_back(Bytes(static_cast<size_t>(size), fill));
        }
        worker.Poll();
    }
    worker.FlushQueued(5000);
    EXPECT_EQ(peer.ReceivedFrames(), expected);
}

TEST(ConnectionWorker, FlushGivesUpOnAPeerThatReadsNothingOrHasGone) {
    {
        ConnectionWorker worker;
        ProtocolTestPeer peer(worker);
        // Far more than the socket buffers hold while the peer reads nothing.
        for (int i = 0; i < 200; ++i)
            worker.QueueMessage(Request(60000, 1));
        // The short limit runs out with most of the 12 million bytes unsent. Giving up leaves the
        // connection as it was.
        worker.FlushQueued(100);
        EXPECT_EQ(worker.GetState(), ConnectionState::Connected) << "a full socket is no failure";
    }
    ConnectionWorker worker;
    ProtocolTestPeer peer(worker);
    peer.StopReading();
    worker.QueueMessage(Request(10, 1));
    worker.FlushQueued(5000);
    EXPECT_EQ(worker.GetState(), ConnectionState::SendError);
    // With no connection there is nothing to flush to, so the state stays Idle and is not turned
    // into an error.
    ConnectionWorker idle;
    idle.QueueMessage(Request(10, 1));
    idle.FlushQueued(5000);
    EXPECT_EQ(idle.GetState(), ConnectionState::Idle);
}
