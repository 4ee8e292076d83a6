/*
 * Each test starts its own DevServer and works on it from two sides: raw bytes go through
 * Connection to the HTTP and game ports, while Control takes JSON commands and reports what the
 * server has recorded. Socket data is handled on the server's own time, so game traffic is awaited
 * with WaitUntil before it is checked, and for HTTP the received answer is the signal that the
 * request was handled.
 */
#include "DevServer.h"

#include "WaitUntil.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

// A plain TCP connection to a loopback port, closed on destruction.
class Connection {
public:
    explicit Connection(int port) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A failed connect is only remembered here; it surfaces when Send returns false.
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Connection() { close(fd_); }
    bool Send(const std::string& data) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // would end the test process. A partial write counts as failure too.
        return connected_ && send(fd_, data.data(), data.size(), MSG_NOSIGNAL) == ssize_t(data.size());
    }
    // What arrives within WaitLimit, up to the first pause once something came.
    std::string Receive() {
        std::string received;
        pollfd waiting{fd_, POLLIN, 0};
        char buffer[4096];
        // The short second wait keeps a connection the server leaves open from costing the full
        // WaitLimit after its answer.
        while (poll(&waiting, 1, received.empty() ? static_cast<int>(std::chrono::milliseconds(WaitLimit).count()) : 200) > 0) {
            ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            received.append(buffer, static_cast<size_t>(got));
        }
        return received;
    }

private:
    int fd_;
    bool connected_ = false;
};

} // namespace

TEST(DevServer, StartsOnFreePortsAndStops) {
    DevServer server;
    EXPECT_GT(server.HttpPort(), 0);
    EXPECT_GT(server.GamePort(), 0);
    EXPECT_NE(server.HttpPort(), server.GamePort());
}

// Whatever the tests left open, the server stops at once and joins every thread it started.
TEST(DevServer, StopsAtOnceWithEveryThreadJoined) {
    DevServer server;
    server.Control("web/script", R"({"path": "/slow", "delay": 30})");
    Connection waiting(server.HttpPort());
    ASSERT_TRUE(waiting.Send("GET /slow HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    Connection idle(server.HttpPort());
    Connection player(server.GamePort());
    Connection quiet(server.GamePort());
    // Stop must meet connections already being served, so wait until both players and the slow
    // request are registered.
    ASSERT_TRUE(WaitUntil([&] {
        auto status = nlohmann::json::parse(server.Control("game/status"));
        auto requests = nlohmann::json::parse(server.Control("web/requests"));
        return status["connections"].size() == 2 && requests["requests"].size() == 1;
    }));
    server.Control("game/stop_reading", R"({"connection": 2})");
    // The 40 hex digits are 20 bytes; one at a time, 200 ms apart, they take about 4 seconds, so a
    // Stop that waited for them would miss the 3-second bound below.
    server.Control(
        "game/send",
        R"({"connection": 1, "raw": "0000000000000000000000000000000000000000", "chunk": 1, "delay_ms": 200})");

    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(server.Stop()) << "a thread was left running, or the server did not stop";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

// A flood of tiny frames or long bodies leaves the server with the newest requests and the head
// of each body, so no client can grow it without end.
TEST(DevServer, KeepsOnlyTheNewestRequestsAndTheHeadOfEachBody) {
    using nlohmann::json;
    DevServer server;
    constexpr int KeptFrames = 10000;
    constexpr int LogoutOpcode = 19;
    std::string frames;
    // With the logout this makes 10,006 frames, six more than are kept. The explicit length of 3
    // is needed because the literal contains a zero byte.
    for (int i = 0; i < KeptFrames + 5; ++i)
        frames += std::string("\x01\x00\xee", 3);
    frames += std::string("\x01\x00", 2) + char(LogoutOpcode);
    Connection player(server.GamePort());
    ASSERT_TRUE(player.Send(frames));
    json log;
    // The logout is sent last, so once it ends the log, every earlier frame has been handled.
    ASSERT_TRUE(WaitUntil([&] {
        log = json::parse(server.Control("game/log"))["requests"];
        return !log.empty() && log.back()["opcode"] == LogoutOpcode;
    }));
    EXPECT_EQ(log.size(), size_t(KeptFrames));
    EXPECT_EQ(log.front()["opcode"], 0xee);

    Connection web(server.HttpPort());
    std::string body(10000, 'x');
    ASSERT_TRUE(web.Send("POST /service/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                         std::to_string(body.size()) + "\r\n\r\n" + body));
    // rfind from position 0 can match only at the start, so 0 means the answer begins with a 4xx
    // status.
    EXPECT_EQ(web.Receive().rfind("HTTP/1.1 4", 0), 0u);
    json recorded = json::parse(server.Control("web/requests"))["requests"];
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0]["body_size"], 10000);
    EXPECT_EQ(recorded[0]["body"].get<std::string>().size(), 4096u);

    Connection huge(server.HttpPort());
    // Only the headers are sent; a server that waited for the body would leave Receive empty and
    // fail the check.
    ASSERT_TRUE(
        huge.Send("POST /service/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2000000000\r\n\r\n"));
    EXPECT_EQ(huge.Receive().rfind("HTTP/1.1 413", 0), 0u) << "refused before it is read";
}
