// The side windows of the game screen in the demo world: the first-run layout kept within the
// columns' height, and what the windows show of the development server's data.
#include "DevServer.h"
#include "EnteredGameScreen.h"
#include "engine/KWindow.h"
#include "gui/GUIDialog.h"
#include "panels/BattleWindow.h"
#include "panels/PetSideWindow.h"
#include "panels/SideColumn.h"

namespace {

class GameScreenSideWindowsTest : public EnteredGameScreen {
protected:
    void SetUp() override {
        EnteredGameScreen::SetUp();
        EnterConnected(server);
    }

    DevServer server;
};

} // namespace

TEST_F(GameScreenSideWindowsTest, TheFirstRunLayoutFitsTheColumnsHeight) {
    client.RunOneFrame();
    KWindow& window = *client.App().GetWindow();
    int w = window.GetWidth();
    int h = window.GetHeight();
    int rightX = w - screen->rightColumn->GetWidth();
    for (const auto& side : screen->sideWindows) {
        const GUIDialog* dialog = side->ShownDialog();
        if (!dialog)
            continue;
        SCOPED_TRACE(side->GetFullTitle());
        EXPECT_LE(dialog->y + dialog->requestedHeight, h);
        EXPECT_TRUE(dialog->x == 0 || dialog->x == rightX) << dialog->x;
        EXPECT_FALSE(side->IsMinimized());
    }
    // The left column's last windows went to the right one, below what stood there.
    EXPECT_EQ(screen->petSideWindow->GetDialog()->x, rightX);
    EXPECT_EQ(screen->battleWindow->GetDialog()->x, rightX);

    // A smaller window: what no column has room for keeps only its title bar.
    window.SetSize(w, 500);
    client.RunOneFrame();
    for (const SideColumn* column : {screen->leftColumn.get(), screen->rightColumn.get()})
        EXPECT_LE(column->StackedHeight(), 500);
}
