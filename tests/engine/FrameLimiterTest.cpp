/*
 * Runs a frame limiter on a fake clock, so that its waits can be measured exactly. ScheduleNext
 * turns a limit in frames per second into a period in nanoseconds and sets the deadline, and
 * WaitForDeadline then waits for it. The sleeps made on the way are read back from the clock.
 */
#include "engine/FrameLimiter.h"

#include "FakeClock.h"

#include <gtest/gtest.h>

namespace {

class FrameLimiterTest : public testing::Test {
protected:
    // Declared before the limiter, so it is constructed first and destroyed last.
    FakeClock clock{0};
    FrameLimiter limiter;
};

} // namespace

TEST_F(FrameLimiterTest, PeriodFollowsTheLimit) {
    // Periods are cut to whole microseconds: 1000000 / 59 gives 16949, so 16949000 ns. A limit of
    // 60 gets the period of 61, 16393 us. Zero or less means no limit and a period of 0.
    struct Case {
        int limit;
        int period;
    } cases[] = {
        {30, 33333000}, {60, 16393000}, {59, 16949000},  {61, 16393000},  {144, 6944000},
        {0, 0},         {-5, 0},        {1000, 1000000}, {5000, 200000}, {1, 1000000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(limiter.ScheduleNext(c.limit), c.period) << c.limit;
}

TEST_F(FrameLimiterTest, WaitSleepsWholeMillisecondsThenSpinsToTheDeadline) {
    int64_t start = SteadyNanoseconds();
    limiter.ScheduleNext(30);
    clock.AdvanceMilliseconds(10);
    limiter.WaitForDeadline();
    int64_t waited = SteadyNanoseconds() - start;
    EXPECT_GE(waited, 33333000);
    EXPECT_LT(waited, 33333000 + FakeClock::YieldNanoseconds);
    std::vector<int> sleeps = clock.Sleeps();
    ASSERT_GE(sleeps.size(), 2u);
    // 33.333 ms less the 10 already gone leaves 23.333: one sleep of 23, then zero-length ones for
    // the rest.
    EXPECT_EQ(sleeps[0], 23);
    for (size_t i = 1; i < sleeps.size(); ++i)
        EXPECT_EQ(sleeps[i], 0);
}

TEST_F(FrameLimiterTest, NoLimitAndOverranFramesDoNotWait) {
    limiter.ScheduleNext(0);
    limiter.WaitForDeadline();
    limiter.ScheduleNext(60);
    clock.AdvanceMilliseconds(40);
    limiter.WaitForDeadline();
    EXPECT_TRUE(clock.Sleeps().empty());
    // The next frame is measured from its own start: no debt from the overrun.
    int64_t start = SteadyNanoseconds();
    limiter.ScheduleNext(60);
    limiter.WaitForDeadline();
    EXPECT_GE(SteadyNanoseconds() - start, 16393000);
}
