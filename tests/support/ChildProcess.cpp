/*
 * Ties a child process to its starter and reads its output under a time limit. EndWithParent runs
 * in the child, while the parent uses ReadLine and finally Kill.
 */
#include "ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ChildProcess {

void EndWithParent(pid_t parent) {
    // The signal is set before the parent is checked; the other way round, a parent ending between
    // the two would go unnoticed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
}

LineEnd ReadLine(int fd, Clock::time_point deadline, std::size_t bound, std::string* line) {
    for (;;) {
        if (line->size() >= bound)
            return LineEnd::TooLong;
        // Rounded up, so 0.4 ms left becomes a wait of 1 ms and not an early Late.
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
        // Reading single bytes leaves everything after the line end in the pipe.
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

void Kill(pid_t pid) {
    if (pid <= 0)
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace ChildProcess
