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

// The time of the calling thread's SteadyClockHold, while one lives, and the readings made
// from it so far.
struct HeldTime {
    bool on = false;
    bool ticksKnown = false;
    bool millisecondsKnown = false;
    uint32_t ticks = 0;
    uint32_t systemTicks = 0;
    int64_t nanoseconds = 0;
    uint64_t milliseconds = 0;
};
thread_local HeldTime held;

} // namespace

ClockSource* SetClockSource(ClockSource* source) {
    return installedSource.exchange(source, std::memory_order_acq_rel);
}

int64_t SteadyNanoseconds() {
    return held.on ? held.nanoseconds : Source().SteadyNanoseconds();
}

int64_t UnheldSteadyNanoseconds() {
    return Source().SteadyNanoseconds();
}

SteadyClockHold::SteadyClockHold() : outer(held.on) {
    if (outer)
        return;
    held.nanoseconds = Source().SteadyNanoseconds();
    held.systemTicks = static_cast<uint32_t>(held.nanoseconds / 1000000);
    held.on = true;
}

SteadyClockHold::~SteadyClockHold() {
    if (!outer)
        held = HeldTime{};
}

uint32_t SystemTickCount() {
    return held.on ? held.systemTicks : static_cast<uint32_t>(Source().SteadyNanoseconds() / 1000000);
}

uint32_t TicksSinceFirstCall() {
    if (held.ticksKnown)
        return held.ticks;
    static const uint32_t base = SystemTickCount();
    uint32_t ticks = SystemTickCount() - base;
    if (held.on) {
        held.ticks = ticks;
        held.ticksKnown = true;
    }
    return ticks;
}

uint64_t MillisecondsSinceFirstCall() {
    if (held.millisecondsKnown)
        return held.milliseconds;
    static const int64_t base = SteadyNanoseconds();
    auto milliseconds = static_cast<uint64_t>((SteadyNanoseconds() - base) / 1000000);
    if (held.on) {
        held.milliseconds = milliseconds;
        held.millisecondsKnown = true;
    }
    return milliseconds;
}

int64_t SystemUnixMilliseconds() {
    return Source().UnixMilliseconds();
}

void PreciseSleep(int milliseconds) {
    Source().Sleep(milliseconds);
}
