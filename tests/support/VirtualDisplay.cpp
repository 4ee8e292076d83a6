/*
 * Forks an Xvfb that reports its display number over a pipe, and runs the benchmarks in a second
 * child beside it. Start waits for one line on that pipe: a whole, non-empty one gives a usable
 * server, anything else a killed child and an error text. RunBenchmarksOnOneWhenHeadless calls
 * Start before its own fork, so the first process is the parent of both children and can wait for
 * the benchmarks before it calls Stop.
 */
#include "VirtualDisplay.h"

#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace VirtualDisplay {

namespace {

// A display number, with room to spare.
constexpr std::size_t NumberBound = 32;

// In the server's process: it writes its display number to the pipe once it takes clients.
[[noreturn]] void RunServer(pid_t parent, int readEnd, int writeEnd) {
    ChildProcess::EndWithParent(parent);
    close(readEnd);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    const std::string fd = std::to_string(writeEnd);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    // Reached only when execlp fails. Ending closes the last write end, which Start sees as the
    // end of the pipe.
    _exit(127);
}

} // namespace

Server Start(std::chrono::milliseconds limit) {
    Server server;
    int ready[2];
    if (pipe(ready) != 0) {
        server.error = std::string("Xvfb did not start: pipe: ") + std::strerror(errno);
        return server;
    }
    const auto deadline = ChildProcess::Clock::now() + limit;
    std::fflush(stdout);
    // Taken before the fork, so that the child can recognise a parent that has already ended.
    const pid_t parent = getpid();
    server.pid = fork();
    if (server.pid == 0)
        RunServer(parent, ready[0], ready[1]);
    // With this copy of the write end left open, a server that ends early would not close the
    // pipe, and ReadLine would wait out the whole limit.
    close(ready[1]);
    if (server.pid < 0) {
        server.error = std::string("Xvfb did not start: fork: ") + std::strerror(errno);
        close(ready[0]);
        return server;
    }
    std::string number;
    const ChildProcess::LineEnd end = ChildProcess::ReadLine(ready[0], deadline, NumberBound, &number);
    close(ready[0]);
    if (end == ChildProcess::LineEnd::Whole && !number.empty()) {
        server.number = number;
        return server;
    }
    if (end == ChildProcess::LineEnd::Late)
        server.error = "Xvfb gave no display number within " + ChildProcess::Seconds(limit) + "; stopped it";
    else
        server.error = "Xvfb did not start";
    ChildProcess::Kill(server.pid);
    server.pid = -1;
    return server;
}

void Stop(const Server& server) {
    // kill takes 0 and -1 as whole groups of processes, so neither may reach it.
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
        ChildProcess::EndWithParent(first);
        return;
    }
    int status = 0;
    // A failed fork or wait counts as exit code 1: the code sits in bits 8 to 15 of a wait status,
    // so 1 << 8 = 256 reads back as 1.
    if (benchmarks < 0 || waitpid(benchmarks, &status, 0) != benchmarks)
        status = 1 << 8;
    Stop(server);
    std::exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

} // namespace VirtualDisplay
