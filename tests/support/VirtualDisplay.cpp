#include "VirtualDisplay.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace VirtualDisplay {

namespace {

using Clock = std::chrono::steady_clock;

// In the server's process: it writes its display number to the pipe once it takes clients.
[[noreturn]] void RunServer(pid_t parent, int readEnd, int writeEnd) {
    EndWithParent(parent);
    close(readEnd);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    const std::string fd = std::to_string(writeEnd);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
}

enum class LineEnd { Whole, Closed, Late };

// One line from the pipe, without its end; the line counts only when it ends before the writer
// closes the pipe and before the deadline.
LineEnd ReadLine(int fd, Clock::time_point deadline, std::string* line) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return LineEnd::Late;
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
        if (polled < 0 && errno != EINTR)
            return LineEnd::Closed;
        if (polled <= 0)
            continue;
        char c = 0;
        const ssize_t got = read(fd, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return LineEnd::Closed;
        if (c == '\n')
            return LineEnd::Whole;
        *line += c;
    }
}

std::string Seconds(std::chrono::milliseconds span) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(span.count()) / 1000);
    return text;
}

void Kill(pid_t server) {
    kill(server, SIGKILL);
    waitpid(server, nullptr, 0);
}

} // namespace

void EndWithParent(pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
}

Server Start(std::chrono::milliseconds limit) {
    Server server;
    int ready[2];
    if (pipe(ready) != 0) {
        server.error = std::string("Xvfb did not start: pipe: ") + std::strerror(errno);
        return server;
    }
    const Clock::time_point deadline = Clock::now() + limit;
    std::fflush(stdout);
    const pid_t parent = getpid();
    server.pid = fork();
    if (server.pid == 0)
        RunServer(parent, ready[0], ready[1]);
    close(ready[1]);
    if (server.pid < 0) {
        server.error = std::string("Xvfb did not start: fork: ") + std::strerror(errno);
        close(ready[0]);
        return server;
    }
    std::string number;
    const LineEnd end = ReadLine(ready[0], deadline, &number);
    close(ready[0]);
    if (end == LineEnd::Whole && !number.empty()) {
        server.number = number;
        return server;
    }
    if (end == LineEnd::Late)
        server.error = "Xvfb gave no display number within " + Seconds(limit) + "; stopped it";
    else
        server.error = "Xvfb did not start";
    Kill(server.pid);
    server.pid = -1;
    return server;
}

void Stop(const Server& server) {
    if (server.pid <= 0)
        return;
    kill(server.pid, SIGTERM);
    waitpid(server.pid, nullptr, 0);
}

void RunBenchmarksOnOneWhenHeadless() {
    const char* video = std::getenv("SDL_VIDEODRIVER");
    if (!video || std::strcmp(video, "dummy") != 0)
        return;
    const Server server = Start();
    if (server.number.empty()) {
        std::fprintf(stderr, "%s\n", server.error.c_str());
        return;
    }
    setenv("DISPLAY", (":" + server.number).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const pid_t first = getpid();
    const pid_t benchmarks = fork();
    if (benchmarks == 0) {
        EndWithParent(first);
        return;
    }
    int status = 0;
    if (benchmarks < 0 || waitpid(benchmarks, &status, 0) != benchmarks)
        status = 1 << 8;
    Stop(server);
    std::exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

} // namespace VirtualDisplay
