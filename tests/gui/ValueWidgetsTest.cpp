/*
 * Drives the selector, slider, repeating button, progress bar and line, and checks their values,
 * callbacks and drawing. The fixture puts controls into a test window whose theme and engine both
 * record calls. Tests act through the GUI's mouse methods or call a control directly, then use
 * Frame to draw once and read what was recorded. Where time matters a fake clock is moved by hand,
 * and nothing repeats until the next frame is drawn.
 */
#include "DrawnText.h"
#include "FakeClock.h"
#include "GuiTestWindow.h"
#include "RecordingTheme.h"

#include "engine/KWindow.h"
#include "gui/GUILine.h"
#include "gui/GUIProgressBar.h"
#include "gui/GUIRepeatingButton.h"
#include "gui/GUISelector.h"
#include "gui/GUISlider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ValueWidgetsTest : public testing::Test {
protected:
    ValueWidgetsTest() {
        // Kept as a pointer so that tests can read the calls of the very theme the GUI draws with.
        theme = new RecordingTheme;
        test.gui.SetTheme(theme);
    }

    template <typename T> T* Open(int x, int y, int w, int h) {
        auto* control = new T;
        control->SetRect(x, y, w, h);
        test.gui.AddControl(control, true);
        return control;
    }

    // Clears both recorders first, so the calls read afterwards belong to this one frame.
    void Frame() {
        test.engine.Reset();
        theme->calls.clear();
        test.gui.Draw();
    }

    GuiTestWindow test;
    RecordingTheme* theme;
};

} // namespace

TEST_F(ValueWidgetsTest, SelectorStepsRoundTheOptions) {
    auto* selector = Open<GUISelector>(10, 10, 200, 24);
    std::vector<int> reported;
    selector->callback = [](int index, void* context) {
        static_cast<std::vector<int>*>(context)->push_back(index);
    };
    selector->context = &reported;
    selector->SetOptions({"A", "B", "C"});
    // Setting the index directly does not reach the callback; the list below holds just the two
    // steps, 2 to 0 and back.
    selector->SetSelectedIndex(2);
    GUISelector::OnNext(selector);
    EXPECT_EQ(selector->selectedIndex, 0);
    EXPECT_EQ(selector->currentText, "A");
    GUISelector::OnPrevious(selector);
    EXPECT_EQ(selector->selectedIndex, 2);
    EXPECT_EQ(reported, (std::vector<int>{0, 2}));
    // An index past the end falls back to 0 but leaves the text empty, so it is not the same as
    // choosing the first option.
    selector->SetSelectedIndex(5);
    EXPECT_EQ(selector->selectedIndex, 0);
    EXPECT_EQ(selector->currentText, "");

    // With no options there is nothing to wrap round, and both steps must leave the index at 0.
    selector->SetOptions({});
    GUISelector::OnNext(selector);
    GUISelector::OnPrevious(selector);
    EXPECT_EQ(selector->selectedIndex, 0);
    EXPECT_EQ(selector->currentText, "");
}

TEST_F(ValueWidgetsTest, SelectorArrowsAreMadeAtTheFirstDrawAndFollowIt) {
    auto* selector = Open<GUISelector>(10, 10, 200, 24);
    selector->SetOptions({"A", "B"});
    EXPECT_EQ(selector->previousButton, nullptr);
    Frame();
    ASSERT_NE(selector->nextButton, nullptr);
    EXPECT_EQ(selector->nextButton->x, 10 + 200 - 24);
    EXPECT_EQ(selector->nextButton->requestedWidth, 22);
    // The arrows take their new place at the next draw: the selector is then at 15 and its left
    // arrow one pixel inside, at 16.
    selector->MoveBy(5, 0);
    Frame();
    EXPECT_EQ(selector->previousButton->x, 16);
    selector->nextButton->clickCallback(selector->nextButton->clickContext);
    EXPECT_EQ(selector->currentText, "B");
}

TEST_F(ValueWidgetsTest, SliderValueFollowsThePress) {
    auto* slider = Open<GUISlider>(100, 50, 256, 12);
    Frame();
    test.gui.OnMouseDown(164, 55, 0);
    EXPECT_TRUE(slider->dragging);
    // The press is 64 pixels into the track: 64 * 255 / 256 = 63.75, cut to 63.
    EXPECT_EQ(slider->value, 63);
    // While dragging, points beyond either end of the track give the end values.
    test.gui.OnMouseMove(50, 55);
    EXPECT_EQ(slider->value, 0);
    test.gui.OnMouseMove(400, 55);
    EXPECT_EQ(slider->value, 255);
    test.gui.OnMouseUp(400, 55, 0);
    EXPECT_FALSE(slider->dragging);
    test.gui.OnMouseMove(164, 55);
    EXPECT_EQ(slider->value, 255);

    slider->AddFlags(GUIControlFlag::Disabled);
    // Called on the slider itself, so it is the slider that has to refuse.
    slider->OnPress(164, 55);
    EXPECT_FALSE(slider->dragging);
}

TEST_F(ValueWidgetsTest, SliderUnderAnotherWindowIgnoresThePress) {
    auto* slider = Open<GUISlider>(100, 50, 256, 12);
    // Opened later, this control lies over the slider and covers the pressed point.
    Open<GUIControl>(90, 40, 200, 100);
    Frame();
    slider->OnPress(164, 55);
    EXPECT_FALSE(slider->dragging);
    // 128 is the value a new slider starts with.
    EXPECT_EQ(slider->value, 128);
}

TEST_F(ValueWidgetsTest, SliderGetValueClampsButDrawsTheStoredValue) {
    auto* slider = Open<GUISlider>(100, 50, 256, 12);
    slider->value = 300;
    EXPECT_EQ(slider->GetValue(), 255);
    slider->value = -4;
    EXPECT_EQ(slider->GetValue(), 0);
    slider->value = 300;
    Frame();
    // The thumb frame sits beyond the track: 300 * 256 / 255 = 301.
    ASSERT_EQ(theme->calls.size(), 2u);
    // The thumb reaches one pixel above and below the track, hence y 49 and height 14. The
    // comparison stops before the colours.
    EXPECT_EQ(theme->calls[1].substr(0, 21), "Frame(401, 49, 3, 14,");
}

TEST_F(ValueWidgetsTest, SliderWithoutRangeOrWidthDividesByNothing) {
    auto* slider = Open<GUISlider>(100, 50, 256, 12);
    // With equal ends the share of the range would be a division by zero; the thumb stays at the
    // left edge and a press keeps the value.
    slider->SetRange(7, 7);
    slider->value = 7;
    Frame();
    ASSERT_EQ(theme->calls.size(), 2u);
    EXPECT_EQ(theme->calls[1].substr(0, 21), "Frame(100, 49, 3, 14,");
    test.gui.OnMouseDown(200, 55, 0);
    EXPECT_EQ(slider->value, 7);
    test.gui.OnMouseUp(200, 55, 0);

    slider->SetRange(0, 10);
    // Without width, a point right of the edge gives the maximum and the edge itself the minimum.
    // Dragging is set by hand, as no press comes first.
    slider->width = 0;
    slider->dragging = true;
    slider->OnMouseMove(150, 55);
    EXPECT_EQ(slider->value, 10);
    slider->OnMouseMove(100, 55);
    EXPECT_EQ(slider->value, 0);
}

TEST_F(ValueWidgetsTest, RepeatingButtonSpeedsUpWhileHeld) {
    FakeClock clock(int64_t{1} << 62);
    auto* button = Open<GUIRepeatingButton>(10, 10, 24, 24);
    int start = KWindow::GetTicks();
    std::vector<int> clicks;
    button->onClick = [&](int, int) { clicks.push_back(KWindow::GetTicks() - start); };
    test.gui.OnMouseMove(15, 15);
    Frame();
    test.gui.OnMouseDown(15, 15, 0);
    // One frame per millisecond lets each click fall on the exact tick at which it is due.
    for (int ms = 0; ms < 850; ++ms) {
        clock.AdvanceMilliseconds(1);
        Frame();
    }
    // The wait starts at 200 ms and shrinks by 30 after each click, 200, 170, 140, 110, 80, until
    // it stays at 50.
    EXPECT_EQ(clicks, (std::vector<int>{0, 200, 370, 510, 620, 700, 750, 800, 850}));
    test.gui.OnMouseUp(15, 15, 0);
    EXPECT_EQ(clicks.size(), 9u);
    clock.AdvanceMilliseconds(500);
    Frame();
    EXPECT_EQ(clicks.size(), 9u);
}

// A click's handler may pace the button itself, or take it away while it is held.
TEST_F(ValueWidgetsTest, ARepeatingButtonsHandlerMayPaceOrRemoveIt) {
    FakeClock clock(int64_t{1} << 62);
    auto* button = Open<GUIRepeatingButton>(10, 10, 24, 24);
    int start = KWindow::GetTicks();
    std::vector<int> clicks;
    button->onClick = [&](int, int) {
        clicks.push_back(KWindow::GetTicks() - start);
        if (clicks.size() >= 2)
            button->repeatInterval = 300;
    };
    test.gui.OnMouseMove(15, 15);
    Frame();
    test.gui.OnMouseDown(15, 15, 0);
    for (int ms = 0; ms < 900; ++ms) {
        clock.AdvanceMilliseconds(1);
        Frame();
    }
    // An interval set inside the handler is used as it is, with no shortening after the click: 200
    // + 300 = 500, then 800.
    EXPECT_EQ(clicks, (std::vector<int>{0, 200, 500, 800})) << "held at one click in 300 ms";

    // The button is still held at 900 ms and its next click is due at 800 + 300 = 1100, within the
    // 300 frames below. No frame after that click may call the removed button.
    button->onClick = [&](int, int) {
        clicks.push_back(0);
        test.gui.root->RemoveChild(button, true);
    };
    clicks.clear();
    for (int ms = 0; ms < 300; ++ms) {
        clock.AdvanceMilliseconds(1);
        Frame();
    }
    EXPECT_EQ(clicks.size(), 1u) << "removed at its click";
}

TEST_F(ValueWidgetsTest, ProgressBarFillIsNotClamped) {
    auto* bar = Open<GUIProgressBar>(10, 10, 102, 20);
    // The inside is 102 - 2 = 100 pixels wide, so one percent is one pixel.
    bar->percent = 150;
    Frame();
    std::vector<std::string> fills = test.engine.Texts("FillRect");
    // Sunken box: four edges; then the fill bar's top row, 150 % of 100 pixels wide.
    ASSERT_GE(fills.size(), 5u);
    EXPECT_EQ(fills[4], "FillRect(0x50ffffff, 11, 11, 150, 1, 0, false)");

    // Times 100 pixels this no longer fits a 32-bit int; the frame must still finish and draw the
    // bar.
    bar->percent = 2000000000;
    Frame();
    EXPECT_GE(test.engine.Texts("FillRect").size(), 5u);
}

TEST_F(ValueWidgetsTest, LineIsEngravedTwoPixelsHigh) {
    auto* line = Open<GUILine>(10, 20, 100, 2);
    line->lightColor = 0xffffffff;
    line->darkColor = 0xff202020;
    // The dark row lies above the light one, which makes the line look cut in.
    Frame();
    EXPECT_EQ(test.engine.Texts("FillRect"), (std::vector<std::string>{
                                                 "FillRect(0xff202020, 10, 20, 100, 1, 0, false)",
                                                 "FillRect(0xffffffff, 10, 21, 100, 1, 0, false)",
                                             }));
}

TEST_F(ValueWidgetsTest, TextsOfSelectorSliderAndProgressBar) {
    // Glyphs are 7 pixels wide here, and centred texts start half their width before the middle:
    // "Size: Big" has 9 glyphs, 63 pixels, so 31. The right text ends 10 pixels before the bar's
    // edge.
    InstallFixedFont(test.window);
    auto* selector = Open<GUISelector>(10, 10, 200, 24);
    selector->label = "Size";
    selector->SetOptions({"Big"});
    auto* slider = Open<GUISlider>(100, 50, 256, 12);
    slider->SetLabel("Vol");
    auto* bar = Open<GUIProgressBar>(10, 100, 102, 20);
    bar->SetText("Half");
    bar->SetRightText("50%");
    Frame();
    // The selector's text is black, so it has no outline.
    EXPECT_EQ(DrawnTextsWithoutOutline(test.engine), (std::vector<DrawnText>{
                                                         {"Size: Big", 10 + 100 - 31, 10 + 12 - 7},
                                                         {"Vol: 128", 100 + 128 - 28, 50 + 6 - 8},
                                                         {"Half", 10 + 51 - 14, 100 + 10 - 8},
                                                         {"50%", 10 + 102 - 21 - 10, 100 + 10 - 8},
                                                     }));
    // One plain text for the selector, and for the other three the text with four outline copies
    // each.
    EXPECT_EQ(DrawnTexts(test.engine).size(), 1u + 5u * 3u);

    selector->label = "";
    // Past the only option, so the option text is empty and just the separator is left.
    selector->SetSelectedIndex(4);
    Frame();
    EXPECT_EQ(DrawnTexts(test.engine).front(), (DrawnText{":", 10 + 100 - 7, 15}));
}
