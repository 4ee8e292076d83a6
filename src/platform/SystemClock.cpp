#include "platform/SystemClock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class SystemClockSource : public ClockSource {
public:
    int64_t SteadyNanoseconds() override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    int64_t UnixMilliseconds() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    void Sleep(int milliseconds) override {
        // A zero-length sleep gives the processor up: the shortest real sleep, which the kernel
        // stretches to its timer slack (about 50 us). A yield returns at once on an idle machine
        // and would turn the frame limiter's last millisecond into a busy spin.
        if (milliseconds <= 0)
            std::this_thread::sleep_for(std::chrono::nanoseconds(1));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

SystemClockSource systemSource;
// Read from any thread (the screenshot writer, the crash layer), so the pointer is atomic.
std::atomic<ClockSource*> installedSource{nullptr};

ClockSource& Source() {
    ClockSource* source = installedSource.load(std::memory_order_acquire);
    return source ? *source : systemSource;
}

// The time of the calling thread's SteadyClockHold, while one lives.
thread_local bool held = false;
thread_local int64_t heldNanoseconds = 0;

} // namespace

ClockSource* SetClockSource(ClockSource* source) {
    return installedSource.exchange(source, std::memory_order_acq_rel);
}

int64_t SteadyNanoseconds() {
    return held ? heldNanoseconds : Source().SteadyNanoseconds();
}

SteadyClockHold::SteadyClockHold() : outer(held) {
    if (outer)
        return;
    heldNanoseconds = Source().SteadyNanoseconds();
    held = true;
}

SteadyClockHold::~SteadyClockHold() {
    if (!outer)
        held = false;
}

uint32_t SystemTickCount() {
    return static_cast<uint32_t>(SteadyNanoseconds() / 1000000);
}

int64_t SystemUnixMilliseconds() {
    return Source().UnixMilliseconds();
}

void PreciseSleep(int milliseconds) {
    Source().Sleep(milliseconds);
}
