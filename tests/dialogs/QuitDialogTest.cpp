/*
 * Opens the quit dialog on a test window and checks each way out of it. Enter goes to Cancel,
 * which only closes the dialog; Logout runs the given callback once and closes; Quit stops the
 * window's loop and leaves the dialog up. The tests draw a frame after Cancel and Logout before
 * they look for the dialog again.
 */
#include "dialogs/library_social/QuitDialog.h"

#include "GuiTestWindow.h"
#include "gui/GUIDialog.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

namespace {

// The dialog on a 1000 by 700 window of its own, with a counted logout.
class QuitDialogTest : public testing::Test {
protected:
    bool IsOpen() { return test.gui.FindControl(QuitDialog::WindowId) != nullptr; }

    GuiTestWindow test{1000, 700};
    int logouts = 0;
    QuitDialog dialog{test.window, [this] { ++logouts; }};
};

TEST_F(QuitDialogTest, OpensOnceCentredWithCancelAsTheDefault) {
    EXPECT_EQ(QuitDialog::Instance(), &dialog);
    GUIControl* window = dialog.OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(static_cast<GUIDialog*>(window)->title, "Quit Client");
    // Centred at 365 and 220, the dialog measures 1000 - 2 * 365 = 270 by 700 - 2 * 220 = 260.
    EXPECT_EQ(window->x, 365);
    EXPECT_EQ(window->y, 220);
    EXPECT_EQ(test.gui.defaultButtonId, QuitDialog::CancelId);
    EXPECT_EQ(dialog.OpenWindow(), window);
    EXPECT_EQ(test.gui.root->children.size(), 1u);
}

TEST_F(QuitDialogTest, EnterCancels) {
    dialog.OpenWindow();
    test.gui.OnKeyDown(SDLK_RETURN, SDLK_RETURN, false, false);
    test.gui.Draw();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(test.gui.focus, nullptr);
    EXPECT_TRUE(test.window.IsRunning());
    EXPECT_EQ(logouts, 0);
}

TEST_F(QuitDialogTest, QuitEndsTheLoopAndLeavesTheWindowOpen) {
    dialog.OpenWindow();
    ASSERT_TRUE(test.Click(QuitDialog::QuitId));
    EXPECT_FALSE(test.window.IsRunning());
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(logouts, 0);
}

TEST_F(QuitDialogTest, LogoutSendsTheRequestAndCloses) {
    dialog.OpenWindow();
    ASSERT_TRUE(test.Click(QuitDialog::LogoutId));
    EXPECT_EQ(logouts, 1);
    test.gui.Draw();
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(test.window.IsRunning());
}

TEST_F(QuitDialogTest, OnlyTheFirstDialogIsTheInstanceUntilItGoes) {
    {
        // The inner scope ends the second dialog's life, and its destructor must not clear an
        // instance that belongs to the first.
        QuitDialog second{test.window, [] {}};
        EXPECT_EQ(QuitDialog::Instance(), &dialog);
    }
    EXPECT_EQ(QuitDialog::Instance(), &dialog);
}

} // namespace
