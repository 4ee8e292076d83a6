#include "gamescreen/TutorialOverlay.h"

#include "DrawnText.h"
#include "GuiTestWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "panels/Container.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int TargetId = 500;
constexpr int FirstHighlightId = 501;
constexpr int SecondHighlightId = 502;

// A 1280-pixel window with the overlay on top of a target control; the fixed font's glyphs are 7
// pixels wide.
class TutorialOverlayTest : public testing::Test {
protected:
    TutorialOverlayTest() : test(1280, 720) {
        test.UseFixedWidthFont(7);
        target = Add(TargetId);
        test.gui.AddControl(overlay, true);
    }

    GUIControl* Add(int id) {
        auto* control = new GUIControl;
        control->id = id;
        test.gui.AddControl(control, false);
        return control;
    }

    GUIButton& Button() { return overlay->GetNextButton(); }

    GuiTestWindow test;
    GUIControl* target;
    TutorialOverlay* overlay = new TutorialOverlay;
};

TEST_F(TutorialOverlayTest, TheArrowPointsFromTheSideWithRoomAndTheButtonFollowsIt) {
    struct Case {
        const char* what;
        int x, y, w, h;
        DrawnText text;
        int buttonX, buttonY;
    };
    // "Go" is 14 wide; a text left of the arrow ends 48 pixels before its point, one to the right
    // starts 48 after it; both 8 below it.
    const Case cases[] = {
        {"narrow, right half: arrow left of it", 700, 400, 100, 40, {"Go", 695 - 48 - 14, 412}, 695 - 50 - 105, 439},
        {"narrow, left half: arrow right of it", 100, 400, 100, 40, {"Go", 205 + 48, 412}, 255, 439},
        {"wide, near the top: arrow below it", 0, 100, 700, 30, {"Go", 350 + 48, 138}, 400, 165},
        {"wide, lower: arrow above it", 0, 500, 700, 30, {"Go", 350 + 48, 468}, 400, 425},
    };
    for (const Case& c : cases) {
        target->SetRect(c.x, c.y, c.w, c.h);
        overlay->AddStep({TargetId, {}, "Go"});
        test.engine.Reset();
        test.gui.Draw();
        std::vector<DrawnText> texts = DrawnTextsWithoutOutline(test.engine);
        ASSERT_FALSE(texts.empty()) << c.what;
        EXPECT_EQ(texts.front(), c.text) << c.what;
        EXPECT_EQ(Button().x, c.buttonX) << c.what;
        EXPECT_EQ(Button().y, c.buttonY) << c.what;
        overlay->Next();
    }
}

TEST_F(TutorialOverlayTest, StepsHighlightTheirControlsUntilTheButtonEndsThem) {
    GUIControl* first = Add(FirstHighlightId);
    GUIControl* second = Add(SecondHighlightId);
    target->SetRect(100, 400, 100, 40);
    second->SetRect(300, 200, 50, 100);
    overlay->AddStep({TargetId, {FirstHighlightId, 999, SecondHighlightId}, "One"});
    overlay->AddStep({TargetId, {}, "Two"});
    test.gui.Draw();
    EXPECT_TRUE(first->highlighted && second->highlighted);
    EXPECT_EQ(Button().label, "Next...");
    EXPECT_FALSE(Button().HasFlag(GUIControlFlag::Hidden));
    // The arrow stands beside the target at the height of the last highlighted control found.
    EXPECT_EQ(Button().y, 200 + 50 - 16 + 35);

    test.Click(Button());
    test.gui.Draw();
    EXPECT_FALSE(first->highlighted || second->highlighted);
    EXPECT_EQ(Button().label, "OK");
    test.Click(Button());
    test.gui.Draw();
    EXPECT_TRUE(overlay->GetSteps().empty());
    EXPECT_TRUE(Button().HasFlag(GUIControlFlag::Hidden));
}

// Two clicks on the button before the next frame end the step shown, not the one after it, which
// the player has not seen yet.
TEST_F(TutorialOverlayTest, ASecondClickBeforeTheNextFrameEndsNoStepUnseen) {
    target->SetRect(100, 400, 100, 40);
    overlay->AddStep({TargetId, {}, "One"});
    overlay->AddStep({TargetId, {}, "Two"});
    test.gui.Draw();
    const int x = Button().x + Button().requestedWidth / 2;
    const int y = Button().y + Button().requestedHeight / 2;
    test.gui.OnMouseMove(x, y);
    test.gui.Draw();
    for (int click = 0; click < 2; ++click) {
        test.gui.OnMouseDown(x, y, 0);
        test.gui.OnMouseUp(x, y, 0);
    }
    ASSERT_EQ(overlay->GetSteps().size(), 1u);
    EXPECT_EQ(overlay->GetSteps().front().text, "Two");
    test.gui.Draw();
    test.Click(Button());
    EXPECT_TRUE(overlay->GetSteps().empty());
}

// Id 0 names no control: the screen's root has it, and a step must not point at or light the
// whole screen.
TEST_F(TutorialOverlayTest, AStepWithoutItsControlIsDropped) {
    target->SetRect(100, 400, 100, 40);
    overlay->AddStep({777, {TargetId}, "Nowhere"});
    overlay->AddStep({0, {TargetId}, "Everywhere"});
    overlay->AddStep({TargetId, {0}, "Here"});
    test.gui.Draw();
    ASSERT_EQ(overlay->GetSteps().size(), 1u);
    EXPECT_EQ(overlay->GetSteps().front().text, "Here");
    EXPECT_FALSE(target->highlighted);
    EXPECT_FALSE(overlay->parent->highlighted);
    EXPECT_EQ(Button().label, "OK");
}

// However a step ends, what it lit goes dark: its target gone, or a control it lit no longer the
// one of its id.
TEST_F(TutorialOverlayTest, AStepThatEndsLeavesNoHighlightBehind) {
    GUIControl* lit = Add(FirstHighlightId);
    GUIControl* other = Add(SecondHighlightId);
    target->SetRect(100, 400, 100, 40);
    overlay->AddStep({TargetId, {FirstHighlightId, SecondHighlightId}, "One"});
    test.gui.Draw();
    ASSERT_TRUE(lit->highlighted && other->highlighted);

    // The second control takes another id: the step no longer names it.
    other->id = 777;
    test.gui.Draw();
    EXPECT_TRUE(lit->highlighted);
    EXPECT_FALSE(other->highlighted);

    // The target goes: the step is dropped, and its highlight with it.
    test.gui.RemoveControl(target, true);
    test.gui.Draw();
    EXPECT_TRUE(overlay->GetSteps().empty());
    EXPECT_FALSE(lit->highlighted);
}

// A window closed by the player is kept for the next one of its kind: it comes back unlit.
TEST_F(TutorialOverlayTest, AWindowParkedWhileLitComesBackUnlit) {
    Container bag(2);
    bag.Create(test.gui, "bag", 165, 88, 300, 100, false);
    GUIDialog* dialog = bag.GetDialog();
    ASSERT_NE(dialog, nullptr);
    target->SetRect(100, 400, 100, 40);
    overlay->AddStep({TargetId, {dialog->id}, "Your bag"});
    test.gui.Draw();
    ASSERT_TRUE(dialog->highlighted);
    ASSERT_TRUE(bag.Park());
    overlay->Next();
    bag.Create(test.gui, "bag", 165, 88, 300, 100, false);
    ASSERT_EQ(bag.GetDialog(), dialog) << "the same window, reused";
    test.gui.Draw();
    EXPECT_FALSE(dialog->highlighted);
}

} // namespace
