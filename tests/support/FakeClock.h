#pragma once
#include "platform/SystemClock.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

// A clock that moves only when a test moves it. While it lives it is the client's clock source;
// sleeping on it advances it by the time slept (a zero sleep by YieldNanoseconds) at once.
class FakeClock : public ClockSource {
public:
    static constexpr int64_t YieldNanoseconds = 50000;

    explicit FakeClock(int64_t steadyNanoseconds = 1000000000, int64_t unixMilliseconds = 1700000000000);
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void AdvanceNanoseconds(int64_t nanoseconds);
    void AdvanceMilliseconds(int64_t milliseconds) { AdvanceNanoseconds(milliseconds * 1000000); }
    void SetUnixMilliseconds(int64_t milliseconds) { unixNanoseconds_ = milliseconds * 1000000; }
    // Every Sleep call's argument, in order.
    std::vector<int> Sleeps() const;

    int64_t SteadyNanoseconds() override { return steady_; }
    int64_t UnixMilliseconds() override { return unixNanoseconds_ / 1000000; }
    void Sleep(int milliseconds) override;

private:
    std::atomic<int64_t> steady_;
    std::atomic<int64_t> unixNanoseconds_;
    mutable std::mutex sleepsMutex_;
    std::vector<int> sleeps_;
    ClockSource* previous_;
};
