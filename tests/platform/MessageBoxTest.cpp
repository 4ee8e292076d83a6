/*
 * Checks the two ways a message box is handled without a window: a living recorder collects the
 * boxes in order, and without a display the title and text go to standard error.
 */
#include "platform/MessageBox.h"

#include "MessageBoxRecorder.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

TEST(MessageBox, RecorderTakesTheBoxesWhileItLives) {
    MessageBoxRecorder recorder;
    ShowSystemMessageBox("Graphics Error", "The graphics file talvrin.gfx is missing.", MessageBoxError);
    ShowSystemMessageBox("Patching", "done", 0);
    ASSERT_EQ(recorder.Boxes().size(), 2u);
    EXPECT_EQ(recorder.Boxes()[0].title, "Graphics Error");
    EXPECT_EQ(recorder.Boxes()[0].text, "The graphics file talvrin.gfx is missing.");
    EXPECT_EQ(recorder.Boxes()[0].kind, MessageBoxError);
    EXPECT_EQ(recorder.Boxes()[1].kind, 0);
}

TEST(MessageBox, WithoutADisplayTitleAndTextGoToStandardError) {
    // Both variables are unset, as either could lead to a display and a real box that waits for a
    // click.
    ScopedEnvironment x11("DISPLAY", std::nullopt);
    ScopedEnvironment wayland("WAYLAND_DISPLAY", std::nullopt);
    testing::internal::CaptureStderr();
    ShowSystemMessageBox("Window Error", "The game window could not be created.", MessageBoxError);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Window Error: The game window could not be created.\n");
}
