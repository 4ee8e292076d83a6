#pragma once
#include <cstdint>

// Where every clock and sleep of the client comes from. Tests install a source of their own so
// that timing is exact without waiting; without one the system's steady and wall clocks serve.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    // Monotonic nanoseconds from an unspecified zero.
    virtual int64_t SteadyNanoseconds() = 0;
    // Milliseconds since 1970-01-01 00:00 UTC.
    virtual int64_t UnixMilliseconds() = 0;
    // Blocks the calling thread; 0 only gives up the time slice.
    virtual void Sleep(int milliseconds) = 0;
};

// Installs a source (not owned) and returns the previous one; nullptr brings back the system's.
ClockSource* SetClockSource(ClockSource* source);

int64_t SteadyNanoseconds();
// The steady clock as it is now, also while a hold lives: for a budget of time spent within one
// held batch.
int64_t UnheldSteadyNanoseconds();

// While one lives, the steady clock (and every tick derived from it) answers, on the thread that
// made it, the time it was made: work done for one batch (the messages of one received frame)
// shares one reading, since a reading costs more than handling a short message. A hold inside
// another keeps the outer one's time. Sleeps and other threads are not affected.
class SteadyClockHold {
public:
    SteadyClockHold();
    ~SteadyClockHold();
    SteadyClockHold(const SteadyClockHold&) = delete;
    SteadyClockHold& operator=(const SteadyClockHold&) = delete;

private:
    bool outer;
};
// Milliseconds on the steady clock, wrapping at 32 bits like a system tick counter.
uint32_t SystemTickCount();
// Milliseconds since each one's first call: SystemTickCount's, wrapping at 32 bits, and the
// steady clock's in 64 bits. Read over and over while a hold lives (every step, effect and
// animation of a frame), so a hold keeps each one's first answer for the rest of its life.
uint32_t TicksSinceFirstCall();
uint64_t MillisecondsSinceFirstCall();
int64_t SystemUnixMilliseconds();
// Sleeps the given milliseconds as exactly as the system allows; 0 or less gives up the
// processor for the shortest sleep the system has. Linux timers are fine-grained already, so there is no timer resolution to raise.
void PreciseSleep(int milliseconds);
