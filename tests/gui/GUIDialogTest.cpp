/*
 * Feeds presses, moves and releases to a GUI on a test window and reads back how the dialog was
 * moved, resized or raised. The fixture places one titled 200 by 150 dialog with a child at (100,
 * 100) and draws once, so a test starts from a placed dialog. Drawing is checked through two logs,
 * the theme's and the engine's, which also hold what earlier frames wrote and so are emptied
 * before the frame under test.
 */
#include "GuiTestWindow.h"
#include "RecordingTheme.h"

#include "engine/SystemCursor.h"
#include "gui/GUIDialog.h"
#include "gui/NinePatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int resizable = GUIControlFlag::ResizableWidth | GUIControlFlag::ResizableHeight;

class GUIDialogTest : public testing::Test {
protected:
    GUIDialogTest() {
        theme = new RecordingTheme;
        test.gui.SetTheme(theme);
        dialog = new GUIDialog;
        dialog->SetRect(100, 100, 200, 150);
        dialog->SetTitle("Options");
        child = new GUIControl;
        child->SetRect(110, 130, 10, 10);
        test.gui.AddControl(dialog, true);
        dialog->AddChild(child, true);
        // SetRect stores a requested size; this frame turns it into the width and height that the
        // tests rely on.
        test.gui.Draw();
    }

    // Moves in a single jump, so large distances test the clamping directly. The release ends the
    // drag, which lets a test call this twice in a row.
    void Drag(int fromX, int fromY, int toX, int toY) {
        test.gui.OnMouseDown(fromX, fromY, 0);
        test.gui.OnMouseMove(toX, toY);
        test.gui.OnMouseUp(toX, toY, 0);
    }

    GuiTestWindow test;
    RecordingTheme* theme;
    GUIDialog* dialog;
    GUIControl* child;
};

TEST_F(GUIDialogTest, DragsByTheTitleStripDownToRowEighteen) {
    Drag(150, 118, 160, 128);
    EXPECT_EQ(dialog->x, 110);
    EXPECT_EQ(dialog->y, 110);
    EXPECT_EQ(child->x, 120) << "the subtree moves along";
    Drag(160, 110 + 19, 200, 200);
    EXPECT_EQ(dialog->x, 110) << "row 19 is below the title strip";
}

TEST_F(GUIDialogTest, WithoutTitleDragsFromAnyPoint) {
    dialog->SetTitle("");
    Drag(150, 200, 160, 210);
    EXPECT_EQ(dialog->x, 110);
}

TEST_F(GUIDialogTest, DragAreaOfZerosAllowsOnlyTheTopLeftPixel) {
    dialog->dragArea = GUIDragArea{0, 0, 0, 0};
    Drag(101, 101, 151, 151);
    EXPECT_EQ(dialog->x, 100);
    Drag(100, 100, 150, 150);
    EXPECT_EQ(dialog->x, 150);
}

TEST_F(GUIDialogTest, DraggingStaysInsideTheWindow) {
    Drag(150, 110, -500, -500);
    EXPECT_EQ(dialog->x, 0);
    EXPECT_EQ(dialog->y, 0);
    Drag(50, 10, 5000, 5000);
    EXPECT_EQ(dialog->x, 800 - 200);
    EXPECT_EQ(dialog->y, 600 - 150);
}

TEST_F(GUIDialogTest, DialogWiderThanTheWindowKeepsItsLeftEdgeInView) {
    dialog->SetRect(100, 100, 900, 150);
    test.gui.Draw();
    // At 900 pixels the dialog cannot fit in 800. Keeping the right edge in view would need x =
    // -100, so x ends at 0.
    Drag(150, 110, 160, 110);
    EXPECT_EQ(dialog->x, 0) << "the left edge wins over the right one";
}

TEST_F(GUIDialogTest, AnyPressBringsItToTheFront) {
    auto* other = new GUIDialog;
    other->SetRect(500, 400, 50, 50);
    test.gui.AddControl(other, true);
    test.gui.Draw();
    // The press hits row 100 of the dialog, far below the title strip, so it raises the dialog
    // without starting a drag.
    test.gui.OnMouseDown(150, 200, 0);
    test.gui.OnMouseUp(150, 200, 0);
    EXPECT_EQ(test.gui.root->children.back(), dialog);
    EXPECT_FALSE(dialog->dragging);
}

TEST_F(GUIDialogTest, CenterOnScreenMovesByTheOffsetToTheCentre) {
    dialog->CenterOnScreen();
    // The offset 400 - 100 = 300 is added to the present x of 100, and 300 - 75 = 225 to the
    // present y.
    EXPECT_EQ(dialog->x, 100 + 400 - 100);
    EXPECT_EQ(dialog->y, 100 + 300 - 75) << "a placed dialog moves past the centre";
    GUIDialog detached;
    detached.CenterOnScreen();
    EXPECT_EQ(detached.x, 0);
}

// rx and ry count from the dialog's corner. edges is a bit mask with 1 for left, 2 for right and 8
// for bottom, so corners give 9 or 10.
struct EdgeCase {
    uint32_t flags;
    int rx;
    int ry;
    int edges;
};

void PrintTo(const EdgeCase& c, std::ostream* out) {
    *out << "flags " << c.flags << " at " << c.rx << "," << c.ry;
}

class GUIDialogEdges : public GUIDialogTest, public testing::WithParamInterface<EdgeCase> {};

TEST_P(GUIDialogEdges, EdgeAtAPoint) {
    const EdgeCase& c = GetParam();
    dialog->AddFlags(c.flags);
    EXPECT_EQ(dialog->EdgeAt(c.rx, c.ry), c.edges);
}

// Neighbouring points pin the limits for a 200 by 150 dialog: x 7 is still the left edge and 8 is
// not, 193 is the right edge and 192 is not, 143 is the bottom and 142 is not. The top row gives
// 0, and with the height flag alone the bottom left corner gives 8 instead of 9.
INSTANTIATE_TEST_SUITE_P(Cases, GUIDialogEdges,
                         testing::Values(EdgeCase{0, 0, 149, 0}, EdgeCase{resizable, 7, 50, 1},
                                         EdgeCase{resizable, 8, 50, 0}, EdgeCase{resizable, 193, 50, 2},
                                         EdgeCase{resizable, 192, 50, 0}, EdgeCase{resizable, 100, 143, 8},
                                         EdgeCase{resizable, 100, 142, 0}, EdgeCase{resizable, 3, 145, 9},
                                         EdgeCase{resizable, 195, 145, 10}, EdgeCase{resizable, 100, 0, 0},
                                         EdgeCase{GUIControlFlag::ResizableHeight, 3, 145, 8}));

TEST_F(GUIDialogTest, ResizesFromTheRightAndBottomWithinItsLimits) {
    dialog->AddFlags(resizable);
    dialog->SetSizeLimits(100, 300, 80, 400);
    // Grabs the bottom right corner. The raw size would be about 502 by 52, which the limits turn
    // into 300 by 80.
    Drag(100 + 198, 100 + 148, 100 + 500, 100 + 50);
    EXPECT_EQ(dialog->x, 100);
    EXPECT_EQ(dialog->requestedWidth, 300);
    EXPECT_EQ(dialog->width, 300);
    EXPECT_EQ(dialog->requestedHeight, 80);
    EXPECT_FALSE(dialog->dragging);
    EXPECT_EQ(dialog->resizeEdges, 0);
}

TEST_F(GUIDialogTest, ResizeFromTheLeftKeepsTheRightEdgeAndMovesChildren) {
    dialog->AddFlags(resizable);
    dialog->SetSizeLimits(100, 300, 80, 400);
    // The left edge goes to the cursor's x of 50 while the right edge stays at 300, hence a width
    // of 250. In the second drag the minimum of 100 stops the left edge at 300 - 100 = 200.
    Drag(102, 150, 50, 150);
    EXPECT_EQ(dialog->x, 50);
    EXPECT_EQ(dialog->requestedWidth, 250);
    EXPECT_EQ(child->x, 60);
    Drag(52, 150, 500, 150);
    EXPECT_EQ(dialog->x, 200) << "the minimum width holds";
    EXPECT_EQ(dialog->requestedWidth, 100);
}

TEST_F(GUIDialogTest, ResizeNeverPassesTheWindow) {
    dialog->AddFlags(resizable);
    dialog->SetSizeLimits(100, 5000, 80, 5000);
    Drag(298, 248, 5000, 5000);
    EXPECT_EQ(dialog->requestedWidth, 800 - 100);
    EXPECT_EQ(dialog->requestedHeight, 600 - 100);
}

TEST_F(GUIDialogTest, DefaultLimitsCollapseTheDialog) {
    dialog->AddFlags(resizable);
    // Without SetSizeLimits the width drops to 0 rather than to about 150, so the other resizing
    // tests set limits first.
    Drag(298, 150, 250, 150);
    EXPECT_EQ(dialog->requestedWidth, 0);
}

TEST_F(GUIDialogTest, ResizeCursorsFollowTheEdges) {
    test.OpenNativeWindow();
    dialog->AddFlags(resizable);
    test.gui.OnMouseMove(298, 248);
    EXPECT_EQ(test.window.GetCursorId(), SystemCursorSizeFallingDiagonal);
    EXPECT_TRUE(dialog->cursorChanged);
    test.gui.OnMouseMove(102, 248);
    EXPECT_EQ(test.window.GetCursorId(), SystemCursorSizeRisingDiagonal);
    test.gui.OnMouseMove(102, 150);
    EXPECT_EQ(test.window.GetCursorId(), SystemCursorSizeWestEast);
    test.gui.OnMouseMove(150, 248);
    EXPECT_EQ(test.window.GetCursorId(), SystemCursorSizeNorthSouth);
    test.gui.OnMouseMove(150, 150);
    EXPECT_EQ(test.window.GetCursorId(), SystemCursorArrow);
    EXPECT_FALSE(dialog->cursorChanged);
}

TEST_F(GUIDialogTest, DrawsThemeFrameAndTitleStrip) {
    dialog->backgroundSprite = 14557;
    dialog->SetFrameColors(0xff3c3c3c, 0xff0a0a0a);
    theme->calls.clear();
    test.engine.Reset();
    test.gui.Draw();
    EXPECT_EQ(theme->calls, (std::vector<std::string>{
                                "Background(100, 100, 200, 150, 14557)",
                                "Frame(100, 100, 200, 150, 0xff3c3c3c, 0xff0a0a0a, 0xff000000, 0x200, 0)",
                            }));
    // The strip fills rows 2 to 17. The dark line follows at row 18 and the light one, two pixels
    // in from both sides, at row 19.
    EXPECT_EQ(test.engine.Texts("FillRect"), (std::vector<std::string>{
                                                 "FillRect(0xff0a0a0a, 100, 118, 200, 1, 0, false)",
                                                 "FillRect(0xff3c3c3c, 102, 119, 196, 1, 0, false)",
                                                 "FillRect(0x23000000, 102, 102, 196, 16, 0, false)",
                                             }));
}

TEST_F(GUIDialogTest, DialogBackgroundSpriteReplacesTheThemeFrame) {
    dialog->dialogBackgroundSprite = 19999;
    dialog->SetTitle("");
    theme->calls.clear();
    test.gui.Draw();
    EXPECT_TRUE(theme->calls.empty());
}

TEST_F(GUIDialogTest, NinePatchBackgroundIsDrawnAloneUnderTheTitleStrip) {
    test.LoadSprites({SolidImage(6, 6, 0xff00ff00)});
    dialog->backgroundSprite = 14557;
    dialog->SetBackgroundImage(new NinePatch(&test.window, 1, 2));
    theme->calls.clear();
    test.engine.Reset();
    test.gui.Draw();
    EXPECT_TRUE(theme->calls.empty()) << "neither the theme's background nor its frame";
    EXPECT_EQ(test.engine.Texts("DrawTexture").size(), 1u);
    EXPECT_EQ(test.engine.Texts("FillRect").size(), 3u) << "the title strip stays";
}

TEST_F(GUIDialogTest, SizeIsAlwaysTheRequestedSize) {
    // The default limits that collapse a dragged dialog leave a size set from code as it is.
    dialog->SetSize(60, 70);
    test.gui.Draw();
    EXPECT_EQ(dialog->width, 60);
    EXPECT_EQ(dialog->height, 70);
}

} // namespace
