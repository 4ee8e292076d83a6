#pragma once
#include <cstdint>

class Options;

// Paces the main loop to the frame-rate option, measured from the start of each frame: a
// frame that overran its period does not wait, and no debt is carried into the next one.
class FrameLimiter {
public:
    explicit FrameLimiter(const Options* settings);

    // Sets the next frame's deadline from now; returns the period in nanoseconds, 0 for no
    // limit. A limit of exactly 60 runs at 61 frames per second.
    int ScheduleNext();
    // Sleeps whole milliseconds towards the deadline and spins through the last one.
    void WaitForDeadline();

private:
    int64_t deadline_;
    const Options* settings_;
};
