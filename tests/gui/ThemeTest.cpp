/*
 * Checks which rectangles the two themes draw for a control's frame, and how they draw a
 * background. Small helpers build the expected calls as text, from single fills up to bevels and
 * rounded frames, and the tables join them with operator+. One parameterised test draws each case
 * at the same place and compares the whole list, so the order of the calls counts as much as their
 * content.
 */
#include "GuiTestWindow.h"

#include "engine/KGraphics.h"
#include "gui/ClassicTheme.h"
#include "gui/ModernTheme.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

constexpr uint32_t L = 0xff111111;
constexpr uint32_t D = 0xff222222;
constexpr uint32_t F = 0xff333333;
// Its alpha is zero, which Bevel and the themes take as no fill.
constexpr uint32_t Clear = 0x00ffffff;

// Spells a fill just as the engine's recorder does, so expected and drawn calls compare as text.
std::string R(uint32_t colour, int x, int y, int w, int h) {
    return "FillRect(" + HexColor(colour) + ", " + std::to_string(x) + ", " + std::to_string(y) + ", " +
           std::to_string(w) + ", " + std::to_string(h) + ", 0, false)";
}

// A one-pixel bevelled box as the drawing helper draws it.
Calls Bevel(int x, int y, int w, int h, uint32_t light, uint32_t dark, uint32_t fill) {
    // The side edges start one pixel down and are two shorter, so no corner is drawn twice: at
    // height 40 they are 38 long.
    Calls calls{R(light, x, y, w, 1), R(light, x, y + 1, 1, h - 2), R(dark, x, y + h - 1, w, 1),
                R(dark, x + w - 1, y + 1, 1, h - 2)};
    if ((fill >> 24) != 0) {
        calls.push_back(R(fill, x + 1, y + 1, w - 2, h - 2));
    }
    return calls;
}

Calls operator+(Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The frame below is drawn at (10, 20), 30 by 40 pixels.
Calls Corners(uint32_t c) {
    // The last column is 10 + 30 - 1 = 39 and the last row 20 + 40 - 1 = 59, so these pixels lie
    // one step in from each corner, diagonally.
    return {R(c, 11, 21, 1, 1), R(c, 11, 58, 1, 1), R(c, 38, 21, 1, 1), R(c, 38, 58, 1, 1)};
}
// Each side stops two pixels short of the corners, running from 12 to 37 across and 22 to 57 down.
// Together with Corners this gives a rounded shape.
Calls Outline(uint32_t c) {
    return {R(c, 12, 20, 26, 1), R(c, 10, 22, 1, 36), R(c, 39, 22, 1, 36), R(c, 12, 59, 26, 1)};
}
// The same four sides, one pixel further in.
Calls Inner(uint32_t c) {
    return {R(c, 12, 21, 26, 1), R(c, 11, 22, 1, 36), R(c, 38, 22, 1, 36), R(c, 12, 58, 26, 1)};
}
// The fill also covers the corner pixels, so they have to come after it.
Calls Rounded(uint32_t c) {
    return Calls{R(F, 11, 21, 28, 38)} + Outline(c) + Corners(c);
}

// One frame to draw. The flags pick the kind of control, and the state is a set of bits: 10 in a
// case below is 2 and 8 together.
struct FrameCase {
    const char* name;
    bool modern;
    uint32_t flags;
    uint32_t state;
    uint32_t fill;
    Calls expected;
};

// GoogleTest finds this by the argument's type and prints the name in place of raw bytes.
void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.name;
}

class ThemeFrame : public testing::TestWithParam<FrameCase> {};

TEST_P(ThemeFrame, DrawsTheCallsForItsFlagsAndState) {
    const FrameCase& c = GetParam();
    GuiTestWindow test;
    std::unique_ptr<GUITheme> theme;
    if (c.modern) {
        theme = std::make_unique<ModernTheme>();
    } else {
        theme = std::make_unique<ClassicTheme>();
    }
    // The recorder is not reset first, so creating the window must leave it empty.
    theme->DrawFrame(test.window.GetGraphics(), 10, 20, 30, 40, L, D, c.fill, c.flags, c.state);
    EXPECT_EQ(test.engine.Texts(), c.expected);
}

// A sunken box is the raised one with light and dark swapped. The dialog's second bevel lies one
// pixel in and the menu's three, hence 10 + 3 = 13 and 30 - 6 = 24.
INSTANTIATE_TEST_SUITE_P(
    Classic, ThemeFrame,
    testing::Values(FrameCase{"ButtonRaised", false, 0x1, 0, F, Bevel(10, 20, 30, 40, L, D, F)},
                    FrameCase{"ButtonPressedSunken", false, 0x1, 2, F, Bevel(10, 20, 30, 40, D, L, F)},
                    FrameCase{"ButtonToggledSunken", false, 0x1, 8, F, Bevel(10, 20, 30, 40, D, L, F)},
                    FrameCase{"TextboxSunken", false, 0x80, 0, F, Bevel(10, 20, 30, 40, D, L, F)},
                    FrameCase{"ListWithoutFill", false, 0x10, 0, Clear, Bevel(10, 20, 30, 40, D, L, Clear)},
                    FrameCase{"DialogTwoPixelsFilled", false, 0x200, 0, F,
                              Bevel(10, 20, 30, 40, L, D, F) + Bevel(11, 21, 28, 38, L, D, F)},
                    FrameCase{"MenuRaisedAroundSunken", false, 0x400, 0, F,
                              Bevel(10, 20, 30, 40, L, D, F) + Bevel(13, 23, 24, 34, D, L, F)},
                    FrameCase{"Tooltip", false, 0x100, 0, F,
                              Bevel(10, 20, 30, 40, 0x50ffffff, 0x50ffffff, F)},
                    FrameCase{"Slider", false, 0, 0, F, Bevel(10, 20, 30, 40, L, D, F)}),
    [](const auto& info) { return std::string(info.param.name); });

// With both bits set, the toggled look wins over the pressed one. A dialog gets no fill even when
// the fill colour is opaque. Shadow rows start at y 60, just below the frame's last row.
INSTANTIATE_TEST_SUITE_P(
    Modern, ThemeFrame,
    testing::Values(
        FrameCase{"CheckBoxFrameNothing", true, 0x2, 0, F, {}},
        FrameCase{"DialogOutlineUnfilled",
                  true,
                  0x200,
                  0,
                  F,
                  {R(0x28000000, 12, 60, 26, 1), R(L, 12, 19, 26, 1), R(L, 11, 20, 28, 1),
                   R(L, 10, 21, 1, 37), R(L, 11, 21, 1, 1), R(L, 11, 58, 1, 1), R(D, 39, 21, 1, 37),
                   R(D, 12, 59, 26, 1), R(D, 38, 21, 1, 1), R(D, 38, 58, 1, 1)}},
        FrameCase{"MenuWithShadow", true, 0x400, 0, F,
                  Rounded(L) + Calls{R(0x1e000000, 12, 60, 26, 1), R(0x0f000000, 12, 61, 26, 1)}},
        FrameCase{"ButtonFlat", true, 0x1, 0, F,
                  Calls{R(F, 11, 21, 28, 38)} + Outline(L) + Inner(D) + Corners(L)},
        FrameCase{"ButtonPressed", true, 0x1, 2, F, Calls{R(F, 11, 21, 28, 38)} + Outline(D) + Corners(D)},
        FrameCase{"ButtonPressedAndToggled", true, 0x1, 10, F,
                  Calls{R(F, 11, 21, 28, 38)} + Outline(0xff7d7d7d) + Corners(0xff7d7d7d)},
        FrameCase{"TabToggledUnfilled", true, 0x20, 8, Clear, Outline(0xff7d7d7d) + Corners(0xff7d7d7d)},
        FrameCase{"Tooltip", true, 0x100, 0, F, Rounded(0xff525252)},
        FrameCase{"GridCellHovered", true, 0x2000, 1, F, Rounded(0xff191919)},
        FrameCase{"GridCellSelected", true, 0x2000, 2, F, Rounded(D)},
        FrameCase{"GridCellPlain", true, 0x2000, 0, F, Rounded(L)},
        FrameCase{"TabStrip", true, 0x40, 0, F, Rounded(0xff282828)},
        FrameCase{"List", true, 0x10, 0, F, Rounded(L)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Theme, ModernBackgroundClipsOnePixelInsideAndResetsTheClip) {
    GuiTestWindow test;
    ModernTheme theme;
    theme.DrawBackground(test.window.GetGraphics(), 10, 20, 30, 40, 19999);
    // The clip is given as edges, not sizes: 10 + 30 - 1 = 39 and 20 + 40 - 1 = 59.
    EXPECT_EQ(test.engine.Texts(), (Calls{"SetClip(11, 21, 39, 59)", "ResetClip()"}));
}

TEST(Theme, ClassicBackgroundOnlyTiles) {
    GuiTestWindow test;
    ClassicTheme theme;
    theme.DrawBackground(test.window.GetGraphics(), 10, 20, 30, 40, 19999);
    EXPECT_TRUE(test.engine.calls.empty()) << "a sprite the store does not hold draws nothing";
}

} // namespace
