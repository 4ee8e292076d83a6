// The dialog shapes several windows share: a dialog taken back from its queued removal comes
// back as OpenCentredDialog makes one.
#include "panels/DialogControls.h"

#include "GuiTestWindow.h"
#include "engine/SystemCursor.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int WindowId = 900;

// The player grabs the lower right corner of a resizable dialog, and the dialog is closed and
// taken back before the button is let go: the resize ended with the old opening, so moving the
// pointer changes nothing and the resize cursor is gone.
TEST(DialogControlsTest, ADialogTakenBackWhileResizedIsNoLongerResizedAndShowsTheArrow) {
    GuiTestWindow test;
    test.OpenNativeWindow();
    GUIDialog* dialog = OpenCentredDialog(test.window, WindowId, 200, 100, "Resizable");
    ASSERT_NE(dialog, nullptr);
    dialog->AddFlags(GUIControlFlag::ResizableWidth | GUIControlFlag::ResizableHeight);
    dialog->SetSizeLimits(100, 400, 80, 400);
    test.gui.Draw();
    const int cornerX = dialog->x + dialog->width - 2;
    const int cornerY = dialog->y + dialog->height - 2;
    test.gui.OnMouseMove(cornerX, cornerY);
    test.gui.OnMouseDown(cornerX, cornerY, 0);
    ASSERT_EQ(test.window.GetCursorId(), SystemCursorSizeFallingDiagonal);

    test.gui.RemoveLater(WindowId);
    ASSERT_EQ(ReopenClosingDialog(test.window, WindowId, 200, 100, "Resizable"), dialog);
    EXPECT_EQ(test.window.GetCursorId(), SystemCursorArrow);
    test.gui.OnMouseMove(cornerX + 60, cornerY + 40);
    test.gui.OnMouseUp(cornerX + 60, cornerY + 40, 0);
    EXPECT_EQ(dialog->requestedWidth, 200);
    EXPECT_EQ(dialog->requestedHeight, 100);
}

// A dialog closed to go after the event pump, and perhaps queued for removal as well, is taken back
// in the same pump: it stays after the pump, its button clicks, and it closes again as any window.
TEST(DialogControlsTest, ADialogTakenBackFromClosingStaysTakesInputAndClosesAgain) {
    struct Case {
        const char* name;
        std::function<void(GuiTestWindow&, GUIDialog&)> close;
    } cases[] = {
        {"closed", [](GuiTestWindow&, GUIDialog& dialog) { dialog.Close(); }},
        {"closed and queued",
         [](GuiTestWindow& test, GUIDialog& dialog) {
             dialog.Close();
             test.gui.RemoveLater(dialog);
         }},
    };
    for (const Case& c : cases) {
        GuiTestWindow test;
        test.OpenNativeWindow();
        GUIDialog* dialog = OpenCentredDialog(test.window, WindowId, 200, 100, "Kept");
        ASSERT_NE(dialog, nullptr);
        int clicks = 0;
        GUIButton* button = AddDialogButton(*dialog, "OK", 901, 20, 40, 80, 25);
        button->onClick = [&clicks](int, int) { ++clicks; };
        c.close(test, *dialog);
        EXPECT_EQ(ReopenClosingDialog(test.window, WindowId, 200, 100, "Kept"), dialog) << c.name;
        test.window.ProcessEvents();
        test.gui.Draw();
        ASSERT_EQ(test.gui.FindWindow(WindowId), dialog) << c.name;
        test.Click(*button);
        EXPECT_EQ(clicks, 1) << c.name;
        dialog->Close();
        test.window.ProcessEvents();
        EXPECT_EQ(test.gui.FindWindow(WindowId), nullptr) << c.name;
    }
}

} // namespace
