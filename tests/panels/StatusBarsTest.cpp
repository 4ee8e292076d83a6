// The shared bar helpers: colours and pictures by scheme, the large bar's scale and drawing,
// the small progress bar of party members and pets, and the latency indicator.
#include "gui/StatusBars.h"

#include "FakeClock.h"
#include "GuiTestWindow.h"
#include "engine/Clock.h"
#include "panels/LatencyIndicator.h"
#include "panels/PlayerStatusProgressBar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace {

TEST(StatusBarColourTest, SchemesGiveTheirColoursAndComponentsStayInRange) {
    struct Case {
        int kind;
        float fraction;
        Color colour;
    };
    const Case cases[] = {
        {1, 1.0f, Color(220, 220, 0, 255)},  {1, 0.0f, Color(220, 80, 0, 255)},
        {3, 1.0f, Color(240, 240, 240, 255)}, {0, 0.5f, Color(220, 100, 35, 255)},
        // A fraction past 1 (more health than the maximum) is held to 255.
        {3, 2.0f, Color(255, 255, 255, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusBarColor(c.kind, c.fraction).Value(), c.colour.Value()) << c.kind << " " << c.fraction;
    EXPECT_EQ(StatusBarTintColor(2, true), 0xb4dc6428u);
    EXPECT_EQ(StatusBarTintColor(7, false), 0xb40000ffu);
    EXPECT_EQ(StatusBarIconSprite(3, false), 16271);
    EXPECT_EQ(StatusBarIconSprite(0, true), 6196);
    StatusBarScale scale(320);
    EXPECT_FLOAT_EQ(scale.width, 83.0f);
    EXPECT_FLOAT_EQ(scale.length, 320.0f);
}

TEST(PlayerStatusProgressBarTest, FillsItsShareOfTheInnerWidth) {
    PlayerStatusProgressBar bar;
    bar.SetSize(104, 10);
    struct Case {
        int percent;
        int filled;
    };
    for (const Case& c : {Case{50, 50}, Case{1, 1}, Case{100, 100}, Case{0, 0}, Case{250, 100}, Case{-5, 0}}) {
        bar.percent = c.percent;
        EXPECT_EQ(bar.FilledWidth(), c.filled) << c.percent;
    }
}

TEST(LatencyIndicatorTest, TheWarningComesAtTwoHundredAndTheTooltipSaysWhy) {
    GuiTestWindow test;
    LatencyIndicator indicator(&test.window);
    test.engine.calls.clear();
    indicator.Draw(10, 10);
    EXPECT_TRUE(test.engine.calls.empty()) << "nothing before the first probe";
    indicator.Set(199, false);
    EXPECT_EQ(indicator.GetText(), "199 ms");
    EXPECT_FALSE(indicator.IsWarning());
    EXPECT_EQ(indicator.TooltipLines().back(), "- Make sure nobody is using the same connection.");
    indicator.Set(200, false);
    EXPECT_TRUE(indicator.IsWarning());
    EXPECT_EQ(indicator.TooltipLines().back(), "Your latency is high. Gameplay may be affected.");
    indicator.Set(50, true);
    EXPECT_EQ(indicator.GetText(), "Lagged");
    EXPECT_EQ(indicator.TooltipLines().back(), "Your latency is too high. Gameplay is interrupted.");
    indicator.Draw(10, 10);
    auto area = test.gui.tooltipAreas.find({LatencyIndicator::TooltipOwner, 0});
    ASSERT_NE(area, test.gui.tooltipAreas.end());
    EXPECT_EQ(area->second.x, 10.0f);
    EXPECT_EQ(area->second.lines.size(), 11u);
    indicator.HideTooltip();
    EXPECT_EQ(test.gui.tooltipAreas.count({LatencyIndicator::TooltipOwner, 0}), 0u);
}

TEST(LatencyIndicatorTest, OnTheBarItShowsWhileTheOptionIsOnOrTheFigureWarns) {
    GuiTestWindow test;
    test.UseFixedWidthFont(6);
    LatencyIndicator indicator(&test.window);
    struct Case {
        int latency;
        bool option;
        bool horizontal;
        bool shown;
        float x;
        float y;
    };
    // A bar at (100, 400), 600 by 50 when horizontal, 50 by 300 when not; "120 ms" is 36 wide,
    // "250 ms" 36 and the warning icon's 20.
    const Case cases[] = {
        // Nothing before the first probe.
        {-1, true, true, false, 0, 0},
        {120, true, true, true, 100 + 600 - 36 - 12, 400 + 50 - 25 - 8},
        {120, true, false, true, 100 + 25 - 18, 400 + 300 - 28},
        {120, false, true, false, 0, 0},
        {250, false, false, true, 100 + 25 - 28, 400 + 300 - 28},
    };
    for (const Case& c : cases) {
        indicator.ShowOnBar(c.latency, false, c.option, 100, 400, c.horizontal ? 600 : 50, c.horizontal ? 50 : 300,
                            c.horizontal);
        auto area = test.gui.tooltipAreas.find({LatencyIndicator::TooltipOwner, 0});
        ASSERT_EQ(area != test.gui.tooltipAreas.end(), c.shown) << c.latency << " " << c.option;
        if (c.shown)
            EXPECT_EQ(std::make_pair(area->second.x, area->second.y), std::make_pair(c.x, c.y)) << c.latency;
        // A hidden indicator takes away the tooltip the case before left; a new one places its
        // tooltip at once, not half a second later.
        indicator = LatencyIndicator(&test.window);
    }
}

TEST(LatencyIndicatorTest, TheTooltipGoesOnRefreshingWhereTheClockPassesTheIntRange) {
    FakeClock clock;
    GuiTestWindow test;
    LatencyIndicator indicator(&test.window);
    // The client's clock a little before the largest int, so that the next refresh falls past it.
    clock.AdvanceMilliseconds(static_cast<uint32_t>(INT32_MAX - 100) - static_cast<uint32_t>(Clock::Now()));
    indicator.Set(150, false);
    indicator.Draw(10, 10);
    indicator.Set(250, false);
    clock.AdvanceMilliseconds(LatencyIndicator::RefreshMs);
    indicator.Draw(10, 10);
    auto area = test.gui.tooltipAreas.find({LatencyIndicator::TooltipOwner, 0});
    ASSERT_NE(area, test.gui.tooltipAreas.end());
    EXPECT_EQ(area->second.lines.back(), "Your latency is high. Gameplay may be affected.");
}

} // namespace
