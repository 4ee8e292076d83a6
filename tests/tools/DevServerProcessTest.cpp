// The starter of the development server that the tests and the idle benchmark use: one that
// stalls, ends or prints something else is given up within the limit with what it printed, and
// nothing it starts outlives the process that started it.
#include "DevServerProcess.h"
#include "FakeProgram.h"
#include "OrphanWatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The development server is started through python3: a fake one on PATH starts at once.
constexpr const char* Python = "python3";

constexpr const char* TakesClients = "echo 'ready http=1 game=2'\nexec sleep 600\n";

// Ended and waited for: not even a zombie is left.
bool Gone(pid_t pid) {
    return pid > 0 && kill(pid, 0) != 0;
}

} // namespace

TEST(DevServerProcess, AServerThatStallsEndsOrPrintsSomethingElseIsGivenUpWithWhatItPrinted) {
    struct Case {
        const char* name;
        std::string body;
        std::chrono::milliseconds limit;
        std::string error;
        std::chrono::milliseconds earliest;
    };
    const std::string late = "the development server printed no ready line within 1.5 s";
    const std::string ended = "the development server ended before its ready line";
    const std::string other = "the development server's first line is not its ready line";
    const std::string noLineEnd(DevServerProcess::LineBound, 'x');
    const Case cases[] = {
        {"stalls", "exec sleep 600\n", 1500ms, late + " (it printed \"\"); stopped it", 1500ms},
        {"stalls mid-line", "printf 'ready http=5'\nexec sleep 600\n", 1500ms,
         late + " (it printed \"ready http=5\"); stopped it", 1500ms},
        {"ends", "exit 1\n", 60s, ended + " (it printed \"\")", 0ms},
        {"ends mid-line", "printf 'ready http=5'\n", 60s, ended + " (it printed \"ready http=5\")", 0ms},
        {"prints another line", "echo Traceback\nexec sleep 600\n", 60s,
         other + " (it printed \"Traceback\"); stopped it", 0ms},
        {"prints no line end", "printf '%01000d' 0 | tr 0 x\nexec sleep 600\n", 60s,
         other + " (it printed \"" + noLineEnd + "\"); stopped it", 0ms},
    };
    for (const Case& c : cases) {
        FakeProgram fake(Python, c.body);
        const auto started = std::chrono::steady_clock::now();
        DevServerProcess server(c.limit);
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_FALSE(server.Ready()) << c.name;
        EXPECT_EQ(server.Error(), c.error) << c.name;
        EXPECT_GE(took, c.earliest) << c.name;
        EXPECT_LT(took, c.earliest + 20s) << c.name;
        EXPECT_TRUE(Gone(fake.Pid())) << c.name << ": " << fake.Pid();
        EXPECT_EQ(server.Stop(), DevServerProcess::Ending::NotRunning) << c.name;
    }
}

TEST(DevServerProcess, AServerThatDoesNotStopIsKilledAfterTheLimit) {
    FakeProgram fake(Python, std::string("trap '' TERM\n") + TakesClients);
    DevServerProcess server;
    ASSERT_TRUE(server.Ready()) << server.Error();
    EXPECT_EQ(server.HttpPort(), 1);
    EXPECT_EQ(server.GamePort(), 2);
    EXPECT_EQ(server.Stop(500ms), DevServerProcess::Ending::KilledLate);
    EXPECT_TRUE(Gone(fake.Pid()));
}

// A test or benchmark program killed from outside (a test run's time-out) takes its server with it.
TEST(DevServerProcess, TheServerEndsWithTheProcessThatStartedIt) {
    FakeProgram fake(Python, TakesClients);
    const int result = LeftByKilledProgram(
        [] {
            // Kept running until the program is killed.
            static const DevServerProcess server;
            return server.Ready();
        },
        1);
    EXPECT_EQ(result, 0) << "1: the server outlived the test; 4: the server did not start";
}
