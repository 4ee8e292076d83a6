#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <sys/types.h>

// What the starters of the servers that tests and benchmarks run (Xvfb, the development server)
// share: a child that ends with its starter, a first line read against a deadline, and an end
// that leaves not even a zombie. Needs no test framework.
namespace ChildProcess {

using Clock = std::chrono::steady_clock;

// Called in a child at once after fork, with the pid the parent had before it: the child ends when
// the parent's forking thread does, and at once when the parent is gone already (the signal would
// never come).
void EndWithParent(pid_t parent);

enum class LineEnd { Whole, Closed, Late, TooLong };

// Reads one line from the pipe into `line`, without its end. Whole only when the line ends before
// the writer closes the pipe, before the deadline and within `bound` characters; otherwise `line`
// holds what came.
LineEnd ReadLine(int fd, Clock::time_point deadline, std::size_t bound, std::string* line);

// A span as an error text says it: "1.5 s".
std::string Seconds(std::chrono::milliseconds span);

// Kills a started child and waits for it; does nothing for pid <= 0.
void Kill(pid_t pid);

} // namespace ChildProcess
