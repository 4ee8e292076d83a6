// The two composite toggles of the options pages, drawn into a recording engine: the screen-size
// preview and the mouse-mode legends, menu box and change reports.
#include "DrawnText.h"
#include "GuiTestWindow.h"
#include "app/MouseModeToggle.h"
#include "app/ScreenSizeToggle.h"
#include "gui/DefaultFont.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int GlyphWidth = 6;

class TogglesTest : public testing::Test {
protected:
    TogglesTest() { test.UseFixedWidthFont(GlyphWidth); }

    // Adds the control at (x, y) with that size and draws one frame.
    template <class T> T* Place(T* control, int x, int y, int w, int h) {
        control->SetRect(x, y, w, h);
        test.gui.AddControl(control, true);
        Frame();
        return control;
    }
    // The recording is reset before drawing, so the checks after a call see the calls of that one
    // frame and cannot match a fill or legend left from an earlier value.
    void Frame() {
        test.engine.Reset();
        test.gui.Draw();
    }
    // Compares the whole recorded call as text, so a difference in colour, position, size or a
    // trailing argument counts as not filled.
    bool Filled(const std::string& call) const {
        std::vector<std::string> fills = test.engine.Texts("FillRect");
        return std::find(fills.begin(), fills.end(), call) != fills.end();
    }

    GuiTestWindow test;
};

TEST_F(TogglesTest, ScreenSizePreviewFollowsTheToggledButton) {
    auto* toggle = Place(new ScreenSizeToggle, 10, 20, 390, 140);
    // The buttons share the width evenly and sit on the bottom edge: 390 / 3 gives 130 each, at x
    // 10, 140 and 270, and 20 + 140 - 24 gives y 136.
    for (int i = 0; i < 3; ++i) {
        GUIButton* button = toggle->buttons[static_cast<size_t>(i)];
        EXPECT_EQ(button->x, 10 + 130 * i);
        EXPECT_EQ(button->y, 136);
        EXPECT_EQ(button->width, 130);
        EXPECT_EQ(button->height, 24);
    }
    struct Case {
        int value;
        // The fill is 2 narrower than the screen and centred on x 205, the middle of the control
        // (10 + 390 / 2). A 102 wide screen gives a fill of 100 starting at 205 - 50 = 155.
        const char* screenFill;
    };
    // The outline is 162 wide around x 205; the screen inside is 102, 132 or 162 wide.
    const Case cases[] = {{0, "FillRect(0x28ffffff, 155, 21, 100, 88, 0, false)"},
                          {1, "FillRect(0x28ffffff, 140, 21, 130, 88, 0, false)"},
                          {2, "FillRect(0x28ffffff, 125, 21, 160, 88, 0, false)"},
                          {5, "FillRect(0x28ffffff, 125, 21, 160, 88, 0, false)"}};
    // Value 5 matches no button index, so all three must be untoggled, yet the preview is the same
    // as for value 2.
    for (const Case& c : cases) {
        toggle->SetValue(c.value);
        Frame();
        EXPECT_TRUE(Filled(c.screenFill)) << c.value;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(toggle->buttons[static_cast<size_t>(i)]->toggled, i == c.value) << c.value;
    }
}

TEST_F(TogglesTest, ScreenSizeClickReportsAndToggles) {
    auto* toggle = Place(new ScreenSizeToggle, 10, 20, 390, 140);
    std::vector<int> heard;
    toggle->onChange = [&](int value) { heard.push_back(value); };
    toggle->buttons[1]->Click(0, 0);
    EXPECT_EQ(heard, std::vector<int>{1});
    EXPECT_TRUE(toggle->buttons[1]->toggled);
    EXPECT_FALSE(toggle->buttons[2]->toggled);
}

TEST_F(TogglesTest, MouseModeLegendsAndMenuBox) {
    auto* toggle = Place(new MouseModeToggle, 20, 65, 392, 130);
    std::vector<int> heard;
    toggle->onChange = [&](int value) { heard.push_back(value); };
    struct Case {
        int value;
        const char* left;
        const char* right;
        bool menuHidden;
    };
    const Case cases[] = {{0, "Use, attack, walk", "Action menu", true}, {1, "Walk", "Use, attack", false}};
    for (const Case& c : cases) {
        toggle->SetValue(c.value);
        Frame();
        EXPECT_EQ(toggle->menuBox->HasFlag(GUIControlFlag::Hidden), c.menuHidden) << c.value;
        // Without the picture in the graphics file, the legends sit around a 32 wide gap at x 200.
        std::vector<DrawnText> texts = DrawnTextsWithoutOutline(test.engine);
        // The left legend is right-aligned, so its x depends on its text width: it ends at 194, 6
        // before the gap. The right one starts 6 after the gap, at 200 + 32 + 6 = 238.
        DrawnText left{c.left, 194 - DefaultTextWidth(&test.window, c.left), 108};
        DrawnText right{c.right, 238, 108};
        EXPECT_NE(std::find(texts.begin(), texts.end(), left), texts.end()) << c.left;
        EXPECT_NE(std::find(texts.begin(), texts.end(), right), texts.end()) << c.right;
    }
    // Both values were set from code and drawn without a report; onChange is expected for clicks.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(toggle->buttons[1]->x, 216);
    EXPECT_EQ(toggle->menuBox->y, 170);

    // The loop left value 1 with the menu box showing, so this click really changes the mode and
    // has to hide the box again.
    toggle->buttons[0]->Click(0, 0);
    EXPECT_EQ(heard, std::vector<int>{0});
    EXPECT_TRUE(toggle->menuBox->HasFlag(GUIControlFlag::Hidden));
}

} // namespace
