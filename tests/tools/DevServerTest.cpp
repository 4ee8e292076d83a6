#include "DevServer.h"

#include "WaitUntil.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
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
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Connection() { close(fd_); }
    bool Send(const std::string& data) {
        return connected_ && send(fd_, data.data(), data.size(), MSG_NOSIGNAL) == ssize_t(data.size());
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
    ASSERT_TRUE(WaitUntil([&] {
        auto status = nlohmann::json::parse(server.Control("game/status"));
        auto requests = nlohmann::json::parse(server.Control("web/requests"));
        return status["connections"].size() == 2 && requests["requests"].size() == 1;
    }));
    server.Control("game/stop_reading", R"({"connection": 2})");
    server.Control(
        "game/send",
        R"({"connection": 1, "raw": "0000000000000000000000000000000000000000", "chunk": 1, "delay_ms": 200})");

    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(server.Stop()) << "a thread was left running, or the server did not stop";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}
