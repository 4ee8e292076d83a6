#include "dialogs/library_social/QuitDialog.h"

#include "DevServer.h"
#include "StartedClient.h"
#include "app/Main.h"
#include "engine/KWindow.h"
#include "gui/GUIDialog.h"
#include "gui/KGUI.h"

#include <gtest/gtest.h>

namespace {

constexpr int LogoutId = 92;
constexpr int QuitId = 90;
constexpr int CancelId = 91;
constexpr int KeyReturn = 13;

class QuitDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client.Start());
        gui = client.App().GetWindow()->GetGUI();
    }

    bool IsOpen() { return gui->FindControl(QuitDialog::WindowId) != nullptr; }

    StartedClient client;
    KGUI* gui = nullptr;
};

TEST_F(QuitDialogTest, OpensOnceCentredWithCancelAsTheDefault) {
    GUIControl* dialog = QuitDialog::Instance()->OpenWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(static_cast<GUIDialog*>(dialog)->title, "Quit Client");
    // A 1000 by 700 window.
    EXPECT_EQ(dialog->x, 365);
    EXPECT_EQ(dialog->y, 220);
    EXPECT_EQ(gui->defaultButtonId, CancelId);
    EXPECT_EQ(QuitDialog::Instance()->OpenWindow(), dialog);
    size_t windows = 0;
    for (GUIControl* control : gui->root->children)
        windows += control->id == QuitDialog::WindowId;
    EXPECT_EQ(windows, 1u);
}

TEST_F(QuitDialogTest, EnterCancels) {
    QuitDialog::Instance()->OpenWindow();
    gui->OnKeyDown(KeyReturn, KeyReturn, false, false);
    client.RunOneFrame();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(gui->focus, nullptr);
    EXPECT_TRUE(client.App().GetWindow()->IsRunning());
}

TEST_F(QuitDialogTest, QuitEndsTheLoopAndLeavesTheWindowOpen) {
    QuitDialog::Instance()->OpenWindow();
    ASSERT_TRUE(client.Click(QuitId));
    EXPECT_FALSE(client.App().GetWindow()->IsRunning());
    EXPECT_TRUE(IsOpen());
}

TEST_F(QuitDialogTest, LogoutSendsTheRequestAndCloses) {
    DevServer server;
    ASSERT_TRUE(client.ConnectTo(server));

    QuitDialog::Instance()->OpenWindow();
    ASSERT_TRUE(client.Click(LogoutId));
    EXPECT_TRUE(client.PollUntilRequested(server, 19));
    client.RunOneFrame();
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(client.App().GetWindow()->IsRunning());
}

} // namespace
