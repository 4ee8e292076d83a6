#include "engine/FrameLimiter.h"

#include "app/Options.h"
#include "platform/SystemClock.h"

FrameLimiter::FrameLimiter(const Options* settings) : deadline_(SteadyNanoseconds()), settings_(settings) {}

int FrameLimiter::ScheduleNext() {
    deadline_ = SteadyNanoseconds();
    int rate = settings_->GetFpsLimit();
    if (rate == 60)
        rate = 61;
    if (rate <= 0)
        return 0;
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
