/*
 * Checks on a fake clock that starting again doesn't reset the count and that finer time is cut
 * off.
 */
#include "engine/Clock.h"
#include "engine/UnixTime.h"

#include "FakeClock.h"

#include <gtest/gtest.h>

TEST(Clock, NowCountsFromTheFirstStartOnly) {
    FakeClock clock;
    Clock::Start();
    int first = Clock::Now();
    clock.AdvanceMilliseconds(1500);
    Clock::Start();
    EXPECT_EQ(Clock::Now() - first, 1500);
    // One nanosecond short of a millisecond, so the reading must not move.
    clock.AdvanceNanoseconds(999999);
    EXPECT_EQ(Clock::Now() - first, 1500);
}

TEST(UnixTime, SecondsAreMillisecondsCutNotRounded) {
    FakeClock clock(0, 1700000000999);
    EXPECT_EQ(UnixTimeMillis(), 1700000000999);
    EXPECT_EQ(UnixTimeSeconds(), 1700000000);
    clock.SetUnixMilliseconds(1500);
    EXPECT_EQ(UnixTimeSeconds(), 1);
}
