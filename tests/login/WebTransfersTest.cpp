/*
 * Exercises WebTransfers through Start, Poll, Abort, IsRunning and Progress. Callbacks are
 * expected from inside Poll, so a test either polls by hand or keeps polling in WaitUntil until
 * the state it needs is seen. The first test stays off the network by refusing its transfers at
 * setup. Two others talk to the scripted service of ServiceTest, and the last to a small loopback
 * server that shares the test's thread.
 */
#include "login/WebTransfers.h"

#include "ServiceTest.h"
#include "WaitUntil.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A setup that returns false fails its transfer without any network traffic, so the failure is
// ready for the next Poll to report.
bool Refuse(void*, const std::string&) {
    return false;
}

TEST(WebTransfers, EndedTransfersCallBackFromTheNextPollInOrderAndCallbacksMayStartAndAbort) {
    WebTransfers transfers;
    std::vector<std::string> calls;
    // The first callback captures both ids by reference and reads second before its own Start has
    // returned one. That works because no callback runs inside Start: second is filled in by the
    // time Poll makes the call.
    WebTransfers::Id second = 0;
    WebTransfers::Id third = 0;
    WebTransfers::Id first = transfers.Start({.setup = Refuse}, [&](WebReply reply) {
        calls.push_back(reply.transportOk ? "first ok" : "first failed");
        transfers.Abort(second);
        third = transfers.Start({.setup = Refuse}, [&](WebReply) { calls.push_back("third"); });
    });
    second = transfers.Start({.setup = Refuse}, [&](WebReply) { calls.push_back("second"); });
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_TRUE(calls.empty()) << "never from Start itself";
    EXPECT_TRUE(transfers.IsRunning(first));

    transfers.Poll();
    EXPECT_EQ(calls, std::vector<std::string>{"first failed"}) << "the aborted second never calls back";
    EXPECT_FALSE(transfers.IsRunning(first));
    EXPECT_FALSE(transfers.IsRunning(second));
    EXPECT_TRUE(transfers.IsRunning(third)) << "started during the poll, it ends at the next";
    transfers.Poll();
    EXPECT_EQ(calls, (std::vector<std::string>{"first failed", "third"}));
    // An id whose transfer has ended and a made-up one: Abort has to accept both without effect.
    transfers.Abort(first);
    transfers.Abort(12345);
}

using WebTransfersService = ServiceTest;

TEST_F(WebTransfersService, AbortAndDestructionEndRunningTransfersAtOnceWithoutACallback) {
    // A delay of 10 seconds on three replies means that any wait for a reply would break the 100
    // ms bound below.
    Script({{"path", "/slow"}, {"delay", 10}, {"times", 3}});
    auto transfers = std::make_unique<WebTransfers>();
    int calls = 0;
    WebRequest request{BaseUrl() + "/slow", {}, std::nullopt, 1024};
    WebTransfers::Id aborted = transfers->Start(request, [&](WebReply) { ++calls; });
    WebTransfers::Id kept = transfers->Start(request, [&](WebReply) { ++calls; });
    // This id is dropped on purpose, so nothing but the destruction of transfers can end the third
    // transfer.
    transfers->Start(request, [&](WebReply) { ++calls; });
    // Once the service has seen three requests, all three transfers are truly under way, and the
    // abort hits a running one rather than one still waiting to begin.
    ASSERT_TRUE(WaitUntil([&] {
        transfers->Poll();
        return Requests().size() == 3;
    }));

    auto start = Clock::now();
    transfers->Abort(aborted);
    EXPECT_FALSE(transfers->IsRunning(aborted));
    EXPECT_TRUE(transfers->IsRunning(kept));
    transfers->Poll();
    transfers.reset();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(calls, 0);
}

TEST_F(WebTransfersService, TheTimeOutBoundsTheWholeTransferRedirectsIncluded) {
    // Each hop alone takes well under the time-out, all four together well over it.
    const char* hops[] = {"/start", "/hop1", "/hop2"};
    // The chain is /start to /hop1 to /hop2 to /final. The last hop is chosen apart because
    // hops[3] does not exist.
    for (int hop = 0; hop < 3; ++hop) {
        std::string next = hop == 2 ? "/final" : hops[hop + 1];
        Script({{"path", hops[hop]}, {"delay", 0.6}, {"status", 307}, {"headers", {{"Location", next}}}});
    }
    Script({{"path", "/final"}, {"delay", 0.6}, {"body", "late"}});
    WebTransfers transfers;
    std::optional<WebReply> reply;
    auto start = Clock::now();
    // Three redirects are just enough for the chain, so the time-out is what ends it: /start
    // answers at about 0.6 s, /hop1 would at 1.2 s, and the limit is 1 s.
    transfers.Start({.url = BaseUrl() + "/start",
                     .maxBytes = 1024,
                     .maxRedirects = 3,
                     .timeout = std::chrono::milliseconds(1000)},
                    [&](WebReply ended) { reply = ended; });
    ASSERT_TRUE(WaitUntil([&] {
        transfers.Poll();
        return reply.has_value();
    }));
    // The bound lies below the 2.4 s that four delays of 0.6 s would take, so a time-out restarted
    // at each hop would be noticed.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2000));
    EXPECT_FALSE(reply->transportOk);
    EXPECT_EQ(reply->failure, curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));
    EXPECT_LE(Requests().size(), 2u) << "no hop is asked for once the time is up";
}

// A server of one connection, driven from the test's own thread: the reply goes out in pieces.
class PieceServer {
public:
    // Port 0 in the zeroed address lets the kernel pick a free port, which getsockname reads back
    // after bind. Listening from the constructor on lets the client connect before Accept is
    // called.
    PieceServer() {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 1);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~PieceServer() {
        if (client_ >= 0)
            close(client_);
        close(listener_);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/file"; }
    // Returns false at once while nobody has connected, because the listener does not block; the
    // caller repeats it between polls. Stop after the first success, since another would overwrite
    // client_ and leak the earlier socket.
    bool Accept() {
        client_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        return client_ >= 0;
    }
    // MSG_NOSIGNAL turns a connection closed by the peer into an error instead of a SIGPIPE that
    // would end the test program.
    void Send(const std::string& data) { send(client_, data.data(), data.size(), MSG_NOSIGNAL); }

private:
    int listener_ = -1;
    int client_ = -1;
    int port_ = 0;
};

TEST(WebTransfers, ProgressCountsTheBodySoFarAgainstItsAnnouncedLength) {
    PieceServer server;
    WebTransfers transfers;
    std::optional<WebReply> reply;
    WebTransfers::Id id =
        transfers.Start({server.Url(), {}, std::nullopt, 1000}, [&](WebReply ended) { reply = ended; });
    EXPECT_EQ(transfers.Progress(id).received, 0);
    // Client and server share one thread, so polling and accepting have to alternate; waiting in
    // either alone would never let the other move.
    ASSERT_TRUE(WaitUntil([&] {
        transfers.Poll();
        return server.Accept();
    }));
    // Headers and 40 of the 100 announced bytes go out together. Progress must reach exactly 40,
    // which shows that header bytes are not counted.
    server.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + std::string(40, 'x'));
    ASSERT_TRUE(WaitUntil([&] {
        transfers.Poll();
        return transfers.Progress(id).received == 40;
    }));
    EXPECT_EQ(transfers.Progress(id).expected, 100);
    EXPECT_FALSE(reply);

    // These 60 bytes complete the Content-Length of 100, which ends the transfer although the
    // server keeps the connection open.
    server.Send(std::string(60, 'y'));
    ASSERT_TRUE(WaitUntil([&] {
        transfers.Poll();
        return reply.has_value();
    }));
    EXPECT_TRUE(reply->transportOk);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, std::string(40, 'x') + std::string(60, 'y'));
    EXPECT_EQ(transfers.Progress(id).received, 0) << "an ended transfer is unknown";
    EXPECT_EQ(transfers.Progress(id).expected, -1);
}

} // namespace
