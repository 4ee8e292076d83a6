#pragma once
#include <cstdint>

// Paces the main loop to a frame-rate limit that the caller gives each frame, measured from the
// start of each frame: a frame that overran its period does not wait, and no debt is carried
// into the next one.
class FrameLimiter {
public:
    FrameLimiter();

    // Sets the next frame's deadline from now for a limit in frames per second; returns the
    // period in nanoseconds, 0 for no limit (0 or below). A limit of exactly 60 runs at 61
    // frames per second.
    int ScheduleNext(int fpsLimit);
    // Sleeps whole milliseconds towards the deadline and spins through the last one.
    void WaitForDeadline();

private:
    int64_t deadline_;
};
