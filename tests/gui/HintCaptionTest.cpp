/*
 * Checks the shapes and pulsing colour of the hint caption, drawn directly and through a control
 * that has one. The first test sets the tick clock to exact values, since the alpha depends on it;
 * the second runs without a fake clock and so compares positions only.
 */
#include "FakeClock.h"
#include "GuiTestWindow.h"

#include "engine/KWindow.h"
#include "gui/GUIControl.h"
#include "gui/HintCaption.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Moves the fake clock so that the window's tick clock reads exactly ticks.
void SetTicks(FakeClock& clock, int ticks) {
    // Unsigned arithmetic turns a step back into a large step forward: from 942 to 0 it advances
    // 4294966354 milliseconds.
    uint32_t step = static_cast<uint32_t>(ticks) - static_cast<uint32_t>(KWindow::GetTicks());
    clock.AdvanceMilliseconds(step);
}

} // namespace

TEST(HintCaption, PulsesBetweenAlpha100And255) {
    FakeClock clock(int64_t{1} << 62);
    GuiTestWindow test;
    struct Case {
        int ticks;
        const char* pulse;
    } cases[] = {{942, "0x64ffffff"}, {0, "0xb4ffffff"}, {314, "0xffffffff"}};
    // The ticks lie at three quarters, the start and one quarter of a wave, with alphas 100, 180
    // and 255.
    for (const Case& c : cases) {
        SetTicks(clock, c.ticks);
        test.engine.Reset();
        DrawHintCaption(&test.window, "", 100, 200);
        std::string pulse = c.pulse;
        auto fills = test.engine.Texts("FillRect");
        ASSERT_EQ(fills.size(), 5u);
        EXPECT_EQ(fills[0], "FillRect(" + pulse + ", 84, 156, 32, 1, 0, false)") << c.ticks;
        EXPECT_EQ(fills[4], "FillRect(0x8c000000, 85, 157, 30, 34, 0, false)");
        EXPECT_EQ(test.engine.Texts("FillTriangle"),
                  (std::vector<std::string>{"FillTriangle(" + pulse + ", " + pulse + ", " + pulse +
                                            ", 100, 200, 88, 192, 112, 192)"}));
    }
}

TEST(HintCaption, ControlWithACaptionDrawsItAboveItsCentre) {
    GuiTestWindow test;
    auto* control = new GUIControl;
    control->SetRect(50, 100, 40, 20);
    test.gui.AddControl(control, true);
    test.gui.Draw();
    EXPECT_TRUE(test.engine.Texts("FillTriangle").empty());
    control->hintCaption = "Here";
    test.gui.Draw();
    auto triangles = test.engine.Texts("FillTriangle");
    ASSERT_EQ(triangles.size(), 1u);
    // The tip is centred at 50 + 40 / 2 = 70 and ends 12 pixels above the control's top.
    EXPECT_NE(triangles[0].find(", 70, 88, 58, 80, 82, 80)"), std::string::npos) << triangles[0];
}
