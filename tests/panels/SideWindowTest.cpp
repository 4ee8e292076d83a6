// A side window's dialog: made by Create, looked up only while it is in the GUI tree, and removed
// with the window.
#include "panels/SideWindow.h"

#include "GuiTestWindow.h"
#include "gui/GUIDialog.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int WindowId = 7101;

TEST(SideWindowTest, DeletingTheWindowRemovesItsDialog) {
    GuiTestWindow test;
    auto window = std::make_unique<SideWindow>();
    window->Create(test.gui, WindowId, "Hunt Analyzer", 170, 150, 600, 100);
    GUIDialog* dialog = window->ShownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(test.gui.FindControl(WindowId), dialog);
    window.reset();
    EXPECT_EQ(test.gui.FindControl(WindowId), nullptr);
}

TEST(SideWindowTest, ADialogThatLeftTheTreeIsNeitherReadNorRemovedAgain) {
    GuiTestWindow test;
    auto window = std::make_unique<SideWindow>();
    window->Create(test.gui, WindowId, "Hunt Analyzer", 170, 150, 600, 100);
    test.gui.RemoveControl(test.gui.FindControl(WindowId), true);
    EXPECT_EQ(window->GetDialog(), nullptr);
    EXPECT_EQ(window->ShownDialog(), nullptr);
    window.reset(); // under the address sanitizer, a read of the deleted dialog fails here
}

} // namespace
