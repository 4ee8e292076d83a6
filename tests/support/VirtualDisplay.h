#pragma once
#include <chrono>
#include <string>
#include <sys/types.h>

// An Xvfb of the program's own, for what must run on a display (the benchmarks of SDL's OpenGL
// renderer and of our OpenGL engine). It picks a free display number itself (-displayfd), so that
// programs run at once never race for one, and it ends with the process that started it, however
// that ends. Used by the test programs and the benchmarks alike; needs no test framework.
namespace VirtualDisplay {

// How long Xvfb may take to take clients: a loaded machine holds it back a few seconds at most;
// one that takes longer has stalled.
inline constexpr std::chrono::seconds StartLimit{60};

struct Server {
    pid_t pid = -1;
    // The display number it took, "" when it did not start.
    std::string number;
    // Why it did not start, one line for standard error.
    std::string error;
};

// Starts Xvfb (found on PATH) and returns once it takes clients. When it ends first, or has not
// said its number within the limit, it is ended and waited for, and the result says why.
Server Start(std::chrono::milliseconds limit = StartLimit);

// Ends a started server and waits for it.
void Stop(const Server& server);

// Under SDL's dummy driver, as scripts/bench and the test suite start the benchmarks, starts a
// server and goes on as a child with SDL's X11 driver there; the first process waits for the
// child, then stops the server, so that the child's libraries close their connection while the
// server is still there, and ends as the child ended. Returns in the benchmark's process: at once
// when a display is there already, or when Xvfb did not start (the reason on standard error).
void RunBenchmarksOnOneWhenHeadless();

} // namespace VirtualDisplay
