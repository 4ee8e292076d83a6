/*
 * Checks the arithmetic of GUIScrollbar between value, thumb position and mouse, and the timing of
 * a held arrow. Tests call the bar's press, move and release methods directly and read its fields.
 * A fake clock drives the repeat, which advances while the bar is drawn, so time has to be moved
 * on before each Frame.
 */
#include "FakeClock.h"
#include "GuiTestWindow.h"
#include "RecordingTheme.h"

#include "gui/GUIScrollbar.h"

#include <gtest/gtest.h>

namespace {

// A bar 16 wide and 132 high: arrows of 16, a track of 100 pixels from y + 16.
class GUIScrollbarTest : public testing::Test {
protected:
    GUIScrollbarTest() {
        // The tick clock starts at its first reading; a press at tick 0 would read as no press.
        KWindow::GetTicks();
        clock.AdvanceMilliseconds(1000);
        bar = new GUIScrollbar;
        bar->SetRect(10, 20, 16, 132);
        test.gui.AddControl(bar, true);
    }

    void Frame() { test.gui.Draw(); }

    // Declared before the window, so it exists when the window is built and is destroyed after it.
    FakeClock clock;
    GuiTestWindow test;
    GUIScrollbar* bar;
};

TEST_F(GUIScrollbarTest, SetValueStaysInsideTheRange) {
    struct Case {
        int maximum;
        int value;
        int expected;
    };
    // The lower bound wins when the maximum is negative: with -5 both 3 and -9 end at 0.
    for (Case c : {Case{10, 15, 10}, Case{10, -3, 0}, Case{10, 4, 4}, Case{-5, 3, 0}, Case{-5, -9, 0}}) {
        bar->SetMax(c.maximum);
        bar->SetValue(c.value);
        EXPECT_EQ(bar->value, c.expected) << c.maximum << " " << c.value;
    }
}

TEST_F(GUIScrollbarTest, ThumbLengthFollowsThePageAndNeverDropsBelowSix) {
    struct Case {
        int visible;
        int total;
        int expected;
    };
    // The length is the track times the visible share: 100 * 50 / 100 = 50. 10 of 1000 would give
    // 1 and is raised to 6, 300 of 100 is held at the track's 100, and a total of 0 fills the
    // track.
    for (Case c :
         {Case{10, 1000, 6}, Case{50, 100, 50}, Case{100, 100, 100}, Case{300, 100, 100}, Case{5, 0, 100}}) {
        bar->SetPageSize(c.visible, c.total);
        EXPECT_EQ(bar->GetThumbLength(), c.expected) << c.visible << " of " << c.total;
    }
}

TEST_F(GUIScrollbarTest, PressesHitTheArrowsTheThumbOrNothing) {
    bar->SetMax(100);
    bar->SetPageSize(50, 100); // thumb 50 long
    bar->SetValue(50);         // thumb offset 25: y 61 to 111
    bar->OnPress(15, 20 + 16); // the top arrow's lower edge line
    // One step here is 16, so 50 becomes 34, and the lower arrow brings it back.
    EXPECT_EQ(bar->value, 34);
    // A release far outside the bar still ends the hold.
    bar->OnReleaseInternal(0, 0);
    bar->OnPress(15, 20 + 132 - 16);
    EXPECT_EQ(bar->value, 50);
    bar->OnReleaseInternal(0, 0);

    bar->OnPress(15, 40); // track above the thumb
    EXPECT_FALSE(bar->draggingThumb);
    EXPECT_EQ(bar->value, 50);
    bar->OnPress(15, 70);
    EXPECT_TRUE(bar->draggingThumb);
    // The distance from the thumb's top at y 61 to the press, here 9, which a drag keeps.
    EXPECT_EQ(bar->grabOffset, 70 - 20 - 16 - 25);
}

TEST_F(GUIScrollbarTest, DraggingTheThumbPastTheTrackStopsAtItsEnds) {
    bar->SetMax(200);
    bar->SetPageSize(50, 100);
    bar->OnPress(15, 40); // on the thumb at the top of the track
    ASSERT_TRUE(bar->draggingThumb);
    bar->OnMouseMove(15, 1000);
    EXPECT_EQ(bar->value, 200);
    EXPECT_EQ(bar->thumbOffset, 50);
    // The press at 40 took hold 4 below the thumb's top at 36, so y 65 puts the offset at 65 - 36
    // - 4 = 25, and the value at 25 * 200 / 50 = 100.
    bar->OnMouseMove(15, 65); // half way: 25 of 50 pixels
    EXPECT_EQ(bar->value, 100);
    bar->OnMouseMove(15, -1000);
    EXPECT_EQ(bar->value, 0);
    EXPECT_EQ(bar->thumbOffset, 0);
    bar->OnReleaseInternal(15, -1000);
    bar->OnMouseMove(15, 1000);
    EXPECT_EQ(bar->value, 0) << "the release ends the drag";
}

TEST_F(GUIScrollbarTest, WithoutRangeOrRoomTheThumbRestsAtTheTop) {
    bar->SetMax(0);
    bar->SetValue(5);
    EXPECT_EQ(bar->value, 0);
    EXPECT_EQ(bar->thumbOffset, 0);
    bar->SetMax(10);
    // With no room left to move, a drag has no pixels to turn into a value, so it stays at 0.
    bar->SetPageSize(100, 100); // the thumb fills the track
    bar->OnPress(15, 50);
    bar->OnMouseMove(15, 90);
    EXPECT_EQ(bar->value, 0);
}

TEST_F(GUIScrollbarTest, SetMaxLowersTheValueOnlyWhenItLiesAbove) {
    bar->SetMax(100);
    bar->SetValue(60);
    bar->SetMax(80);
    EXPECT_EQ(bar->value, 60);
    bar->SetMax(40);
    EXPECT_EQ(bar->value, 40);
}

TEST_F(GUIScrollbarTest, HeldArrowStepsAtThePressThenEveryFrameAfter200Milliseconds) {
    bar->SetMax(1000);
    bar->SetStep(1);
    bar->OnPress(15, 140);
    EXPECT_EQ(bar->value, 1);
    int previous = bar->value;
    for (int frame = 1; frame <= 60; ++frame) {
        clock.AdvanceNanoseconds(16666667);
        Frame();
        int steps = bar->value - previous;
        previous = bar->value;
        // Frame 11 comes at about 183 milliseconds and still waits; frame 12, at 200.000004, is
        // the first to step. Each later frame adds one step, however much time lies beyond the
        // limit.
        bool waiting = frame * 16666667LL < 200000000LL;
        EXPECT_EQ(steps, waiting ? 0 : 1) << "frame " << frame;
    }
    bar->OnReleaseInternal(0, 0);
    clock.AdvanceMilliseconds(20);
    Frame();
    EXPECT_EQ(bar->value, previous);
}

TEST_F(GUIScrollbarTest, DrawsThreeFramedPartsAndSwapsTheColoursOfAHeldArrow) {
    auto* theme = new RecordingTheme;
    test.gui.SetTheme(theme);
    bar->lightColor = 0xff111111;
    bar->darkColor = 0xff222222;
    bar->fillColor = 0xff333333;
    bar->SetMax(100);
    bar->SetPageSize(50, 100);
    bar->SetValue(100);
    // The press on the top arrow takes the value from 100 to 84, so the thumb is drawn at 20 + 16
    // + 84 * 50 / 100 = 78. Without a release the arrow is still held during the draw, which swaps
    // its light and dark colours.
    bar->OnPress(15, 25);
    Frame();
    std::vector<std::string> expected = {
        "Frame(10, 20, 16, 16, 0xff222222, 0xff111111, 0xff333333, 0x8, 0)",
        "Frame(10, 78, 16, 50, 0xff111111, 0xff222222, 0xff333333, 0x8, 0)",
        "Frame(10, 136, 16, 16, 0xff111111, 0xff222222, 0xff333333, 0x8, 0)",
    };
    EXPECT_EQ(theme->calls, expected);
}

} // namespace
