#include "platform/SystemClock.h"

#include "FakeClock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <thread>

TEST(SystemClock, FakeClockServesEveryReadingWhileItLives) {
    {
        FakeClock clock(5000000000, 1234567);
        EXPECT_EQ(SteadyNanoseconds(), 5000000000);
        EXPECT_EQ(SystemTickCount(), 5000u);
        EXPECT_EQ(SystemUnixMilliseconds(), 1234567);
        clock.AdvanceMilliseconds(250);
        EXPECT_EQ(SystemTickCount(), 5250u);
        EXPECT_EQ(SystemUnixMilliseconds(), 1234817);
    }
    EXPECT_EQ(SetClockSource(nullptr), nullptr);
    EXPECT_NEAR(static_cast<double>(SystemUnixMilliseconds()), std::time(nullptr) * 1000.0, 5000.0);
}

// A hold keeps its thread's readings at the time it was made, inner holds keep the outer time,
// and the clock runs again once the outer one ends; other threads always read the running clock.
TEST(SystemClock, HoldKeepsItsThreadsReadingsAtItsTime) {
    FakeClock clock(1000000000);
    {
        SteadyClockHold hold;
        clock.AdvanceMilliseconds(40);
        EXPECT_EQ(SteadyNanoseconds(), 1000000000);
        EXPECT_EQ(SystemTickCount(), 1000u);
        int64_t otherThread = 0;
        std::thread([&] { otherThread = SteadyNanoseconds(); }).join();
        EXPECT_EQ(otherThread, 1040000000);
        {
            SteadyClockHold inner;
            clock.AdvanceMilliseconds(5);
            EXPECT_EQ(SystemTickCount(), 1000u);
        }
        EXPECT_EQ(SystemTickCount(), 1000u) << "the inner hold's end leaves the outer one";
    }
    EXPECT_EQ(SystemTickCount(), 1045u);
}

// The timers' readings since their first call follow the clock, keep a hold's time for the
// whole hold, inner holds included, and a later hold reads its own time.
TEST(SystemClock, ReadingsSinceTheFirstCallKeepEachHoldsTime) {
    // Far past any zero an earlier reading in this process can have set.
    FakeClock clock(int64_t{1} << 50);
    uint32_t ticks = TicksSinceFirstCall();
    uint64_t milliseconds = MillisecondsSinceFirstCall();
    clock.AdvanceMilliseconds(7);
    EXPECT_EQ(TicksSinceFirstCall(), ticks + 7);
    EXPECT_EQ(MillisecondsSinceFirstCall(), milliseconds + 7);
    for (int64_t heldAt : {7, 59}) {
        SteadyClockHold hold;
        clock.AdvanceMilliseconds(40);
        EXPECT_EQ(MillisecondsSinceFirstCall(), milliseconds + heldAt) << heldAt;
        {
            SteadyClockHold inner;
            clock.AdvanceMilliseconds(5);
            EXPECT_EQ(TicksSinceFirstCall(), ticks + heldAt) << heldAt;
        }
        clock.AdvanceMilliseconds(7);
        EXPECT_EQ(TicksSinceFirstCall(), ticks + heldAt) << heldAt;
        EXPECT_EQ(MillisecondsSinceFirstCall(), milliseconds + heldAt) << heldAt;
    }
    EXPECT_EQ(TicksSinceFirstCall(), ticks + 111);
    EXPECT_EQ(MillisecondsSinceFirstCall(), milliseconds + 111);
}

TEST(SystemClock, TickCountWrapsAt32Bits) {
    FakeClock clock((int64_t{1} << 32) * 1000000 + 7000000);
    EXPECT_EQ(SystemTickCount(), 7u);
}

TEST(SystemClock, PreciseSleepMovesTheFakeClockByTheTimeSlept) {
    FakeClock clock(0);
    PreciseSleep(3);
    PreciseSleep(0);
    PreciseSleep(-2);
    EXPECT_EQ(clock.Sleeps(), (std::vector<int>{3, 0, -2}));
    EXPECT_EQ(SteadyNanoseconds(), 3000000 + 2 * FakeClock::YieldNanoseconds);
}

TEST(SystemClock, SystemSteadyClockNeverGoesBack) {
    int64_t first = SteadyNanoseconds();
    PreciseSleep(0);
    PreciseSleep(1);
    EXPECT_GE(SteadyNanoseconds() - first, 1000000);
}

// The frame limiter finishes each frame's last millisecond with zero-length sleeps: they must
// hand the processor over rather than spin, even when nothing else wants it.
TEST(SystemClock, ZeroLengthSleepsGiveTheProcessorUp) {
    auto cpuNanoseconds = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
    };
    int64_t wallStart = SteadyNanoseconds();
    int64_t cpuStart = cpuNanoseconds();
    while (SteadyNanoseconds() - wallStart < 20000000)
        PreciseSleep(0);
    // A spin takes all of the time; each sleep's wake-up costs processor time of its own, which
    // on a machine busy with other work has come to half of it.
    EXPECT_LT(cpuNanoseconds() - cpuStart, (SteadyNanoseconds() - wallStart) * 3 / 4);
}
