// The Xvfb that the display benchmarks start: it takes clients, one that stalls is given up within
// the limit, and nothing it starts outlives the process that started it.
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "VirtualDisplay.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A stand-in for Xvfb, first on PATH for the life of the object: a shell script that writes its
// process id to PidFile() and goes on with the body.
class FakeXvfb {
public:
    explicit FakeXvfb(const std::string& body) : path_("PATH", folder_.Path() + ":" + std::getenv("PATH")) {
        const std::string script = folder_.File("Xvfb");
        std::ofstream(script) << "#!/bin/sh\necho $$ > " << PidFile() << "\n" << body;
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    std::string PidFile() const { return folder_.File("pid"); }

    pid_t Pid() const {
        pid_t pid = -1;
        std::ifstream(PidFile()) >> pid;
        return pid;
    }

private:
    TempFolder folder_;
    ScopedEnvironment path_;
};

// Says its display number on the descriptor Xvfb is given (-displayfd N), then waits.
constexpr const char* TakesClients = "eval \"echo 7 >&$2\"\nexec sleep 600\n";

// What the body returns, run in a process of its own that becomes the parent of every orphan its
// children leave (as init would, but one the test can wait for). Whatever is left of them is ended
// afterwards; a body that hangs past twice the wait limit ends by the alarm (-1).
int InWatcher(const std::function<int()>& body) {
    const pid_t watcher = fork();
    if (watcher == 0) {
        setpgid(0, 0);
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        alarm(static_cast<unsigned>(2 * WaitLimit.count()));
        _exit(body());
    }
    int status = 0;
    waitpid(watcher, &status, 0);
    kill(-watcher, SIGKILL);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reaps children of the calling process until `count` have ended by SIGKILL: false when one ends
// otherwise or the wait limit passes first.
bool ChildrenKilled(int count) {
    int killed = 0;
    return WaitUntil([&] {
               int status = 0;
               for (pid_t pid; (pid = waitpid(-1, &status, WNOHANG)) > 0;)
                   killed += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 1 : 100;
               return killed >= count;
           }) &&
           killed == count;
}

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
        FakeXvfb fake(c.body);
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

// The signal that ends a child with its parent is asked for after fork; a parent that ended in
// between sends none, so the child must see for itself that its parent is gone.
TEST(VirtualDisplay, AChildWhoseParentEndedBeforeItAskedEndsAtOnce) {
    constexpr int Survived = 42;
    const int result = InWatcher([] {
        int go[2];
        if (pipe(go) != 0)
            return 3;
        const pid_t parent = fork();
        if (parent == 0) {
            const pid_t self = getpid();
            if (fork() == 0) {
                char c = 0;
                (void)read(go[0], &c, 1);
                VirtualDisplay::EndWithParent(self);
                _exit(Survived);
            }
            _exit(0);
        }
        waitpid(parent, nullptr, 0);
        (void)write(go[1], "g", 1);
        int status = 0;
        wait(&status);
        return WIFEXITED(status) && WEXITSTATUS(status) == Survived ? 1 : 0;
    });
    EXPECT_EQ(result, 0) << "1: the child went on without its parent";
}

// A benchmark program killed from outside (a test run's time-out) takes its Xvfb and its
// benchmarks' process with it.
TEST(VirtualDisplay, TheServerAndTheBenchmarksEndWithTheFirstProcess) {
    FakeXvfb fake(TakesClients);
    ScopedEnvironment video("SDL_VIDEODRIVER", "dummy");
    const int result = InWatcher([] {
        int running[2];
        if (pipe2(running, O_CLOEXEC) != 0)
            return 3;
        const pid_t first = fork();
        if (first == 0) {
            VirtualDisplay::RunBenchmarksOnOneWhenHeadless();
            (void)write(running[1], getenv("DISPLAY"), 2);
            for (;;)
                pause();
        }
        close(running[1]);
        char display[3] = {};
        if (read(running[0], display, 2) != 2 || std::string(display) != ":7")
            return 4;
        kill(first, SIGKILL);
        waitpid(first, nullptr, 0);
        return ChildrenKilled(2) ? 0 : 1;
    });
    EXPECT_EQ(result, 0) << "1: the server or the benchmarks outlived the first process; 4: no benchmarks ran";
}
