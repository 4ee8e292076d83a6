#pragma once
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// Benchmarks of what a display gives (SDL's OpenGL renderer, our OpenGL engine) run on one. Under
// SDL's dummy driver, as scripts/bench and the test suite start them, the program starts an Xvfb
// of its own, which picks a free display number itself (so that programs run at once never race
// for one), and goes on as a child with SDL's X11 driver there; the first process waits for the
// child, then stops the server, so that the child's libraries close their connection while the
// server is still there, and ends as the child ended. Returns in the benchmark's process: at once
// when a display is there already, or when Xvfb did not start (the reason on standard error).
namespace VirtualDisplay {

namespace Detail {

// In the server's process: it writes its display number to the pipe once it takes clients, and
// ends with the first process, however that ends.
[[noreturn]] inline void RunServer(int readEnd, int writeEnd) {
    close(readEnd);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    const std::string fd = std::to_string(writeEnd);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
}

inline std::string ReadLine(int fd) {
    std::string line;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

inline void Stop(pid_t server) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

} // namespace Detail

inline void RunBenchmarksOnOneWhenHeadless() {
    const char* video = std::getenv("SDL_VIDEODRIVER");
    if (!video || std::strcmp(video, "dummy") != 0)
        return;
    int ready[2];
    if (pipe(ready) != 0) {
        std::perror("pipe");
        return;
    }
    std::fflush(stdout);
    const pid_t server = fork();
    if (server == 0)
        Detail::RunServer(ready[0], ready[1]);
    close(ready[1]);
    const std::string number = Detail::ReadLine(ready[0]);
    close(ready[0]);
    if (number.empty()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        if (server > 0)
            Detail::Stop(server);
        return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const pid_t benchmarks = fork();
    if (benchmarks == 0)
        return;
    int status = 0;
    if (benchmarks < 0 || waitpid(benchmarks, &status, 0) != benchmarks)
        status = 1 << 8;
    Detail::Stop(server);
    std::exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

} // namespace VirtualDisplay
