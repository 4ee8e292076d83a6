/*
 * Stands in for the client's clock with two atomic counters that advance together, and puts the
 * previous source back on destruction. A mutex guards the recorded sleeps.
 */
#include "FakeClock.h"

FakeClock::FakeClock(int64_t steadyNanoseconds, int64_t unixMilliseconds)
    : steady_(steadyNanoseconds), unixNanoseconds_(unixMilliseconds * 1000000),
      previous_(SetClockSource(this)) {}

FakeClock::~FakeClock() {
    SetClockSource(previous_);
}

void FakeClock::AdvanceNanoseconds(int64_t nanoseconds) {
    steady_ += nanoseconds;
    unixNanoseconds_ += nanoseconds;
}

std::vector<int> FakeClock::Sleeps() const {
    std::lock_guard lock(sleepsMutex_);
    return sleeps_;
}

void FakeClock::Sleep(int milliseconds) {
    {
        std::lock_guard lock(sleepsMutex_);
        sleeps_.push_back(milliseconds);
    }
    // Sleep(5) adds 5,000,000 ns; zero or less adds YieldNanoseconds, so a loop that only yields
    // still sees time pass.
    AdvanceNanoseconds(milliseconds > 0 ? milliseconds * int64_t{1000000} : YieldNanoseconds);
}
