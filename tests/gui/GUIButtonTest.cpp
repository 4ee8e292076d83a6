/*
 * Checks how a GUIButton turns mouse and key input into click and press handlers, and which face,
 * picture, label or grey overlay it draws in each state. The fixture puts one button into a test
 * GUI with a recording theme and draws a first frame. Input tests then send events through
 * test.gui and read what the handlers logged. Drawing tests set the state, empty the theme's or
 * the engine's call list, draw one frame and compare the calls that frame left, so the order of
 * emptying and drawing matters.
 */
#include "GuiTestWindow.h"
#include "RecordingTheme.h"

#include "engine/Texture.h"
#include "gui/GUIButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Holds one button that covers x 100 to 180 and y 50 to 74, so (110, 60) is on it and (300, 300)
// is off it. The raw pointers are only for looking: the fixture hands both objects to test.gui and
// deletes neither.
class GUIButtonTest : public testing::Test {
protected:
    GUIButtonTest() {
        theme = new RecordingTheme;
        test.gui.SetTheme(theme);
        button = new GUIButton;
        button->SetRect(100, 50, 80, 24);
        // Each click is kept as text, such as "100,50", so one comparison checks both the number
        // of clicks and their arguments.
        button->onClick = [this](int x, int y) {
            clicks.push_back(std::to_string(x) + "," + std::to_string(y));
        };
        test.gui.AddControl(button, true);
        // SetRect alone leaves a control's measured size at 0, so a frame has to pass before the
        // button has an area that the pointer can hit.
        test.gui.Draw();
    }

    // Draws after the move, so anything the button works out during a frame has seen the new
    // pointer position before the next event arrives.
    void MoveTo(int x, int y) {
        test.gui.OnMouseMove(x, y);
        test.gui.Draw();
    }

    GuiTestWindow test;
    RecordingTheme* theme;
    GUIButton* button;
    std::vector<std::string> clicks;
};

TEST_F(GUIButtonTest, PressAndReleaseOnTheButtonClicksWithItsPosition) {
    MoveTo(110, 60);
    test.gui.OnMouseDown(110, 60, 0);
    EXPECT_TRUE(button->pressed);
    test.gui.OnMouseUp(110, 60, 0);
    EXPECT_FALSE(button->pressed);
    // The handler is given the button's own corner (100, 50), not the pointer position (110, 60).
    EXPECT_EQ(clicks, (std::vector<std::string>{"100,50"}));
}

TEST_F(GUIButtonTest, PressThenMoveOffThenReleaseDoesNotClick) {
    MoveTo(110, 60);
    test.gui.OnMouseDown(110, 60, 0);
    MoveTo(300, 300);
    // The release lands off the button, yet it must still end the press; otherwise the button
    // would stay down after the pointer has left.
    test.gui.OnMouseUp(300, 300, 0);
    EXPECT_FALSE(button->pressed);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(GUIButtonTest, PressElsewhereThenMoveOnThenReleaseDoesNotClick) {
    MoveTo(300, 300);
    // This press misses the button, so the release that follows on top of it has no press to
    // complete and must not count as a click.
    test.gui.OnMouseDown(300, 300, 0);
    MoveTo(110, 60);
    test.gui.OnMouseUp(110, 60, 0);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(GUIButtonTest, RightButtonDoesNotClick) {
    MoveTo(110, 60);
    // The last argument is the mouse button: 0 for left, 1 for right.
    test.gui.OnMouseDown(110, 60, 1);
    test.gui.OnMouseUp(110, 60, 1);
    EXPECT_FALSE(button->pressed);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(GUIButtonTest, PlainCallbackRunsBeforeTheFunctionObject) {
    std::vector<std::string> order;
    // The plain callback captures nothing and reaches its data through the context pointer, so
    // clickContext has to point at a list that outlives the click.
    button->clickCallback = [](void* context) {
        static_cast<std::vector<std::string>*>(context)->push_back("plain");
    };
    button->clickContext = &order;
    // This replaces the fixture's handler. Both kinds of callback now write to the same list,
    // which makes their order visible.
    button->onClick = [&](int, int) { order.push_back("function"); };
    MoveTo(110, 60);
    test.gui.OnMouseDown(110, 60, 0);
    test.gui.OnMouseUp(110, 60, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"plain", "function"}));
}

// A handler that gives its control another action (a toggle, a reused box's button) replaces the
// function that is running; what the running one holds stays usable until it returns.
TEST_F(GUIButtonTest, AHandlerThatReplacesItsOwnActionRunsToItsEnd) {
    // Text this long normally lives on the heap. If the running closure were destroyed early, its
    // copy would be freed memory, whereas a short text might still read correctly by luck.
    const std::string held = "a text longer than any inline buffer";
    std::vector<std::string> seen;
    // One way of reaching a handler: arm installs it, act sends the input that runs it, and road
    // names the case in a failure message.
    struct Case {
        const char* road;
        std::function<void()> arm;
        std::function<void()> act;
    } cases[] = {
        {"click",
         [&] {
             // The closure owns its copy of held, while button and seen are reached from outside.
             // Replacing the handler comes before the use of held, because that use is what shows
             // the closure is still alive.
             button->onClick = [&, held](int, int) {
                 button->onClick = nullptr;
                 seen.push_back(held);
             };
         },
         [&] {
             test.gui.OnMouseDown(110, 60, 0);
             test.gui.OnMouseUp(110, 60, 0);
         }},
        {"Enter",
         [&] {
             // The Enter key finds its button by id, so the button's id and defaultButtonId have
             // to agree.
             button->id = 7;
             test.gui.defaultButtonId = 7;
             button->onClick = [&, held](int, int) {
                 button->onClick = [](int, int) {};
                 seen.push_back(held);
             };
         },
         [&] { test.gui.OnKeyDown(13, 13, false, false); }},
        {"left press",
         [&] {
             button->onLeftPress = [&, held] {
                 button->onLeftPress = nullptr;
                 seen.push_back(held);
             };
         },
         [&] { test.gui.OnMouseDown(110, 60, 0); }},
        {"right press",
         [&] {
             button->onRightPress = [&, held] {
                 button->onRightPress = nullptr;
                 seen.push_back(held);
             };
         },
         [&] { test.gui.OnMouseDown(110, 60, 1); }},
    };
    // The cases share one button and what they set carries over: the Enter case leaves an empty
    // onClick behind, and the left press case sends no release. Only seen starts afresh each time.
    for (const Case& c : cases) {
        seen.clear();
        MoveTo(110, 60);
        c.arm();
        c.act();
        EXPECT_EQ(seen, (std::vector<std::string>{held})) << c.road;
    }
}

// One mix of button states and the number the theme's Frame call must end with.
struct FaceCase {
    const char* name;
    bool pressed;
    bool mouseOver;
    bool toggled;
    uint32_t state;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaceCase. Without it, a failure would print the raw bytes of the struct.
void PrintTo(const FaceCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes only the parameter interface, since GUIButtonTest already derives from testing::Test and
// TestWithParam would bring in a second copy of that base.
class GUIButtonFace : public GUIButtonTest, public testing::WithParamInterface<FaceCase> {};

TEST_P(GUIButtonFace, ThemeStateFollowsPressHoverAndToggle) {
    const FaceCase& c = GetParam();
    button->backgroundSprite = 14557;
    // Written directly instead of through a mouse press, so that a pressed button with the pointer
    // elsewhere can be set up in one step.
    button->pressed = c.pressed;
    button->SetToggled(c.toggled);
    test.gui.OnMouseMove(c.mouseOver ? 110 : 10, 60);
    theme->calls.clear();
    test.gui.Draw();
    EXPECT_EQ(theme->calls,
              (std::vector<std::string>{"Background(100, 50, 80, 24, 14557)",
                                        "Frame(100, 50, 80, 24, 0xff000000, 0xff000000, 0xff000000, 0x1, " +
                                            std::to_string(c.state) + ")"}));
}

// A press counts as 2 only while the pointer is over the button, a toggle as 8, and hovering alone
// adds nothing. Both together give 2 + 8 = 10.
INSTANTIATE_TEST_SUITE_P(Cases, GUIButtonFace,
                         testing::Values(FaceCase{"Idle", false, false, false, 0},
                                         FaceCase{"Hovered", false, true, false, 0},
                                         FaceCase{"PressedOver", true, true, false, 2},
                                         FaceCase{"PressedOutside", true, false, false, 0},
                                         FaceCase{"Toggled", false, false, true, 8},
                                         FaceCase{"PressedAndToggled", true, true, true, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GUIButtonTest, LabelIsCentredOutlinedAndShiftedWhenPressedOrToggled) {
    test.UseFixedWidthFont(6);
    button->SetText("OK");
    button->textColor = 0xffc8c8c8;
    // Draws one frame and returns where the first glyph of each text batch landed. The label
    // itself is the last entry, after its outline passes.
    auto labelAt = [this] {
        test.engine.Reset();
        test.gui.Draw();
        std::vector<std::pair<float, float>> glyphs;
        for (const auto& call : test.engine.calls) {
            if (call.op == "DrawTextureBatch") {
                glyphs.emplace_back(call.quads.front().x, call.quads.front().y);
            }
        }
        return glyphs;
    };
    auto glyphs = labelAt();
    ASSERT_EQ(glyphs.size(), 5u) << "four outline passes and the text";
    // Two glyphs of 6 pixels make the label 12 wide, so centring it in the 80 pixel button gives x
    // = 100 + 40 - 6 = 134, with y at 56. Toggling moves it to (135, 57).
    EXPECT_EQ(glyphs.back(), std::make_pair(100.f + 40 - 6, 50.f + 12 - 8 + 2));
    button->SetToggled(true);
    EXPECT_EQ(labelAt().back(), std::make_pair(100.f + 40 - 6 + 1, 50.f + 12 - 8 + 2 + 1));
    button->textColor = 0xff000000;
    EXPECT_EQ(labelAt().size(), 1u) << "a black label has no outline";
}

// Sprite numbers for the four state pictures, with 0 for a picture that is not set, then the state
// to draw in.
struct PictureCase {
    const char* name;
    int normal, hover, pressedPicture, disabled;
    bool pressed;
    bool mouseOver;
    bool disabledFlag;
    int shown; // the sprite drawn, 0 for none
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name;
}

class GUIButtonPicture : public GUIButtonTest, public testing::WithParamInterface<PictureCase> {};

TEST_P(GUIButtonPicture, StatePictureFollowsHoverPressAndDisabled) {
    const PictureCase& c = GetParam();
    // Sprite n is n by n pixels, so the size of the texture drawn tells which one it is.
    test.LoadSprites({SolidImage(1, 1, 0xff0000ff), SolidImage(2, 2, 0xff0000ff),
                      SolidImage(3, 3, 0xff0000ff), SolidImage(4, 4, 0xff0000ff)});
    button->normalSprite = c.normal;
    button->hoverSprite = c.hover;
    button->pressedSprite = c.pressedPicture;
    button->disabledSprite = c.disabled;
    button->pressed = c.pressed;
    button->SetFlag(GUIControlFlag::Disabled, c.disabledFlag);
    test.gui.OnMouseMove(c.mouseOver ? 110 : 10, 60);
    theme->calls.clear();
    test.engine.Reset();
    test.gui.Draw();

    // This also holds when no picture is shown: a hovered or pressed button that has only a normal
    // picture falls back neither to that picture nor to the theme.
    EXPECT_TRUE(theme->calls.empty()) << "state pictures replace the theme face";
    int shown = 0;
    for (const auto& call : test.engine.calls) {
        if (call.op == "DrawTextureColored") {
            shown = call.texture->width;
            break;
        }
    }
    EXPECT_EQ(shown, c.shown);
}

// Unlike the theme face, the pressed picture stays while the pointer is outside. The disabled
// picture wins over the hover picture.
INSTANTIATE_TEST_SUITE_P(Cases, GUIButtonPicture,
                         testing::Values(PictureCase{"Normal", 1, 2, 3, 4, false, false, false, 1},
                                         PictureCase{"Hovered", 1, 2, 3, 4, false, true, false, 2},
                                         PictureCase{"PressedOver", 1, 2, 3, 4, true, true, false, 3},
                                         PictureCase{"PressedOutside", 1, 2, 3, 4, true, false, false, 3},
                                         PictureCase{"Disabled", 1, 2, 3, 4, false, true, true, 4},
                                         PictureCase{"OnlyNormalHovered", 1, 0, 0, 0, false, true, false, 0},
                                         PictureCase{"OnlyNormalPressed", 1, 0, 0, 0, true, false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GUIButtonTest, DisabledPictureSuppressesTheGreyOverlay) {
    test.LoadSprites({SolidImage(1, 1, 0xff0000ff), SolidImage(2, 2, 0xff0000ff)});
    button->normalSprite = 1;
    button->AddFlags(GUIControlFlag::Disabled);
    test.engine.Reset();
    test.gui.Draw();
    // A normal picture alone does not stop the overlay; only a picture for the disabled state
    // does.
    EXPECT_EQ(test.engine.Texts("FillRect"),
              (std::vector<std::string>{"FillRect(0x80808080, 100, 50, 80, 24, 0, false)"}));
    button->disabledSprite = 2;
    test.engine.Reset();
    test.gui.Draw();
    EXPECT_TRUE(test.engine.Texts("FillRect").empty());
}

} // namespace
