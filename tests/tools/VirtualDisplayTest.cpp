// The Xvfb that the display benchmarks start: it takes clients, one that stalls is given up within
// the limit, and nothing it starts outlives the process that started it.
#include "FakeProgram.h"
#include "OrphanWatcher.h"
#include "ScopedEnvironment.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Says its display number on the descriptor Xvfb is given (-displayfd N), then waits.
constexpr const char* TakesClients = "eval \"echo 7 >&$2\"\nexec sleep 600\n";

} // namespace

TEST(VirtualDisplay, StartsXvfbOnADisplayNumberItPicks) {
    const VirtualDisplay::Server server = VirtualDisplay::Start();
    ASSERT_EQ(server.error, "");
    EXPECT_FALSE(server.number.empty());
    EXPECT_EQ(server.number.find_first_not_of("0123456789"), std::string::npos) << server.number;
    VirtualDisplay::Stop(server);
}

TEST(VirtualDisplay, AServerThatStallsOrEndsIsGivenUpWithTheReason) {
    struct Case {
        const char* name;
        const char* body;
        std::chrono::milliseconds limit;
        const char* error;
        std::chrono::milliseconds earliest;
    };
    const Case cases[] = {
        {"stalls", "exec sleep 600\n", 1500ms, "Xvfb gave no display number within 1.5 s; stopped it", 1500ms},
        {"ends", "exit 1\n", 60s, "Xvfb did not start", 0ms},
        {"ends mid-line", "eval \"printf 7 >&$2\"\n", 60s, "Xvfb did not start", 0ms},
    };
    for (const Case& c : cases) {
        FakeProgram fake("Xvfb", c.body);
        const auto started = std::chrono::steady_clock::now();
        const VirtualDisplay::Server server = VirtualDisplay::Start(c.limit);
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(server.number, "") << c.name;
        EXPECT_EQ(server.error, c.error) << c.name;
        EXPECT_GE(took, c.earliest) << c.name;
        EXPECT_LT(took, c.earliest + 20s) << c.name;
        // Ended and waited for: not even a zombie is left.
        ASSERT_GT(fake.Pid(), 0) << c.name;
        EXPECT_NE(kill(fake.Pid(), 0), 0) << c.name;
    }
}

// A benchmark program killed from outside (a test run's time-out) takes its Xvfb and its
// benchmarks' process with it.
TEST(VirtualDisplay, TheServerAndTheBenchmarksEndWithTheFirstProcess) {
    FakeProgram fake("Xvfb", TakesClients);
    ScopedEnvironment video("SDL_VIDEODRIVER", "dummy");
    const int result = LeftByKilledProgram(
        [] {
            VirtualDisplay::RunBenchmarksOnOneWhenHeadless();
            const char* display = std::getenv("DISPLAY");
            return display && std::string(display) == ":7";
        },
        2);
    EXPECT_EQ(result, 0) << "1: the server or the benchmarks outlived the first process; 4: no benchmarks ran";
}
