/*
 * Checks the colour picked for a status bar and the rectangles that make up a health bar. The
 * health bar test reads the recorded fills in drawing order, so an index stands for a layer.
 */
#include "GuiTestWindow.h"

#include "engine/KGraphics.h"
#include "gui/StatusBars.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusBarsTest, ColourFollowsSchemeAndFill) {
    struct Case {
        int kind;
        float fraction;
        uint32_t colour;
    };
    // For kind 1 green rises from 80 to 220 with the fill. An overfull fraction of 2 must still
    // give a channel that fits a byte, 255.
    const Case cases[] = {
        {1, 1.0f, Color(220, 220, 0, 255).Value()}, {1, 0.0f, Color(220, 80, 0, 255).Value()},
        {3, 1.0f, Color(240, 240, 240, 255).Value()}, {0, 0.5f, Color(220, 100, 35, 255).Value()},
        {7, 1.0f, Color(220, 200, 70, 255).Value()},  {2, 2.0f, Color(220, 255, 0, 255).Value()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusBarColor(c.kind, c.fraction).Value(), c.colour) << c.kind << " " << c.fraction;
}

TEST(StatusBarsTest, HealthBarFramesFillsAndFlickersOverTheFill) {
    GuiTestWindow test;
    test.engine.Reset();
    // The width of 30 includes the frame, so the inside is 28 wide. Four edges, background, fill
    // and flicker make seven rectangles.
    DrawHealthBar(*test.window.GetGraphics(), Color::FromValue(0xff00ff00), 10, 20, 5, 2, 30, 0xff111111,
                  0xff222222, 0xff333333);
    std::vector<std::string> fills = test.engine.Texts("FillRect");
    ASSERT_EQ(fills.size(), 7u);
    EXPECT_EQ(fills[0], "FillRect(0xff111111, 9, 19, 30, 1, 0, false)");
    EXPECT_EQ(fills[4], "FillRect(0xff333333, 10, 20, 28, 2, 0, false)");
    EXPECT_EQ(fills[5], "FillRect(0xff00ff00, 10, 20, 5, 2, 0, false)");
    // The flicker: near-black and almost transparent, over the filled part only.
    const auto& flicker = test.engine.calls.back();
    EXPECT_EQ(flicker.args.substr(10), ", 10, 20, 5, 2, 0, false");
    // The first ten characters are the colour, 0x and eight digits.
    uint32_t colour = std::stoul(flicker.args.substr(0, 10), nullptr, 16);
    EXPECT_LT(colour >> 24, 10u);
    EXPECT_LT(colour & 0xff, 6u);
}

} // namespace
