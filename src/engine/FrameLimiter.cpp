/*
 * Sets a deadline one frame period ahead and waits for it, so ScheduleNext belongs at a frame's
 * start and WaitForDeadline at its end.
 */
#include "engine/FrameLimiter.h"

#include "platform/SystemClock.h"

FrameLimiter::FrameLimiter() : deadline_(SteadyNanoseconds()) {}

int FrameLimiter::ScheduleNext(int fpsLimit) {
    deadline_ = SteadyNanoseconds();
    int rate = fpsLimit;
    if (rate == 60)
        rate = 61;
    if (rate <= 0)
        return 0;
    // Cut to whole microseconds: a rate of 61 gives 16393, returned as 16393000.
    int periodMicroseconds = static_cast<int>(1000000.0f / static_cast<float>(rate));
    deadline_ += int64_t{periodMicroseconds} * 1000;
    return periodMicroseconds * 1000;
}

void FrameLimiter::WaitForDeadline() {
    for (;;) {
        int64_t now = SteadyNanoseconds();
        if (now >= deadline_)
            return;
        PreciseSleep(static_cast<int>((deadline_ - now) / 1000000));
    }
}
