#include "engine/Clock.h"

#include "platform/SystemClock.h"

#include <atomic>
#include <cstdint>

namespace {

// Set on the start-up thread before any other thread exists; later only read.
std::atomic<bool> started{false};
std::atomic<uint32_t> zero{0};

} // namespace

void Clock::Start() {
    if (started.load(std::memory_order_acquire))
        return;
    zero.store(SystemTickCount(), std::memory_order_relaxed);
    started.store(true, std::memory_order_release);
}

int Clock::Now() {
    Start();
    return static_cast<int>(SystemTickCount() - zero.load(std::memory_order_relaxed));
}
