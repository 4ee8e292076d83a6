// The game screen's side columns and resize edges inside the started client: where the map view
// and the chat controls lie between the columns, what dragging the edges changes, and which
// windows over an edge keep the press.
#include "gamescreen/GameScreen.h"

#include "EnteredGameScreen.h"
#include "StartedClient.h"
#include "app/Main.h"
#include "dialogs/library_social/MinimapDialog.h"
#include "engine/InputEvent.h"
#include "engine/KWindow.h"
#include "gui/GUIControl.h"
#include "gui/KGUI.h"
#include "panels/SideColumn.h"
#include "panels/SideWindow.h"
#include "settings/Options.h"
#include "settings/Settings.h"
#include "world/Map.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks how wide the side columns may be and how pointer presses, moves and releases change the
// game screen's layout. One test works on bare columns; the others run a started client and send
// events to its screen. A drag takes a press on an edge, moves that resize, then a release that
// lets go, and the tests read the sizes after each step. The last test lays a window over each
// edge and checks who gets the press.
TEST(SideColumnTest, WidthsStayWithinTheirLimits) {
    // A shown column is 165 to 241 wide, and a narrow screen lowers the top: 600 gives (600 - 200)
    // / 2 = 200, so 300 ends at 200. Zero or less hides the left column, while the right one goes
    // to 165.
    struct Case {
        bool left;
        int value;
        int screenWidth;
        int width;
    };
    const Case cases[] = {
        {false, 100, 1000, 165}, {false, 500, 1000, 241}, {false, 300, 1000, 241}, {false, 241, 1000, 241},
        {false, 300, 600, 200},  {false, 0, 1000, 165},   {true, 0, 1000, 0},      {true, -5, 1000, 0},
        {true, 100, 1000, 165},
    };
    for (const Case& c : cases) {
        SideColumn column(c.left);
        // SetWidth returns the limit the screen sets, not the width reached: on a 1000 wide screen
        // it is 400 even where the column stops at 241.
        EXPECT_EQ(column.SetWidth(c.value, c.screenWidth), (c.screenWidth - 200) / 2);
        EXPECT_EQ(column.GetWidth(), c.width) << c.left << " " << c.value << " " << c.screenWidth;
    }
}

class GameScreenEdgesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client.Start());
        // Written before EnterGame, so that the screen comes up with the left column at 200, the
        // width the column drag starts from.
        client.App().GetOptions()->WriteInt(Settings::LeftBarWidth, 200);
        client.App().EnterGame(1);
        screen = client.App().GetGameScreen();
        ASSERT_NE(screen, nullptr);
        screen->UpdateLayout();
        w = screen->window->GetWidth();
        h = screen->window->GetHeight();
    }

    void Press(int x, int y) { Pointer(EventLeftDown, x, y); }
    void Pointer(int32_t type, int x, int y) {
        HandPointer(*screen, *client.App().GetWindow()->GetGUI(), type, x, y);
    }
    // Moves go straight to the screen, unlike presses and releases, which are handed over together
    // with the GUI.
    void Move(int x, int y) { screen->OnEvent({EventMouseMove, x, y, 0}); }
    void Release(int x, int y) { Pointer(EventLeftUp, x, y); }

    StartedClient client;
    GameScreen* screen = nullptr;
    int w = 0;
    int h = 0;
};

TEST_F(GameScreenEdgesTest, MapViewAndChatLieBetweenTheColumns) {
    // Squares that shrink to fit, so that the whole view fits between the columns.
    screen->options->WriteBool(Settings::DontResize, false);
    struct Case {
        int leftWidth;
        int rightWidth;
    };
    // One case with both columns shown and one with the left column hidden, where the map view may
    // begin at 4 and the chat line at 7.
    for (Case c : {Case{200, 165}, Case{0, 241}}) {
        screen->leftColumn->SetWidth(c.leftWidth, w);
        screen->rightColumn->SetWidth(c.rightWidth, w);
        screen->UpdateLayout();
        const Map& map = *screen->map;
        int mapLeft = screen->GetMapViewX();
        EXPECT_GE(mapLeft, c.leftWidth + 4) << c.leftWidth;
        EXPECT_LE(mapLeft + map.GetVisibleWidth() * map.tileWidth, w - c.rightWidth - 4) << c.leftWidth;
        GUIControl* line = client.App().GetWindow()->GetGUI()->FindControl(GameScreen::ChatLineId);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->x, c.leftWidth + 7);
        // Seven pixels stay free on each side: with columns of 200 and 165 the line starts at 207
        // and is w - 379 wide.
        EXPECT_EQ(line->requestedWidth, w - c.leftWidth - c.rightWidth - 14);
    }
}

TEST_F(GameScreenEdgesTest, DraggingTheChatEdgeResizesThePanelWithinItsLimits) {
    int top = h - screen->chatPanelHeight;
    Press(w / 2, top + 2);
    // A press 2 pixels below the edge gives 3; 0 stands for no drag, as the check after the
    // release shows.
    EXPECT_EQ(screen->chatEdgeGrab, 3) << "the press is taken";
    Move(w / 2, top + 2 - 40);
    EXPECT_EQ(screen->chatPanelHeight, h - top + 40) << "grown by the distance dragged";
    Move(w / 2, 0);
    EXPECT_EQ(screen->chatPanelHeight, h - 372) << "never beyond the window's height less 372";
    // The bottom of the window asks for almost no panel, so the height stops at its minimum of
    // 138.
    Move(w / 2, h);
    EXPECT_EQ(screen->chatPanelHeight, 138);
    Release(w / 2, h);
    EXPECT_EQ(screen->chatEdgeGrab, 0);
    // With the edge still held, this move would make the panel taller than 138.
    Move(w / 2, top - 100);
    EXPECT_EQ(screen->chatPanelHeight, 138) << "released";
}

TEST_F(GameScreenEdgesTest, DraggingAColumnEdgeResizesTheColumn) {
    ASSERT_EQ(screen->leftColumn->GetWidth(), 200);
    Press(198, 300);
    EXPECT_TRUE(screen->leftColumn->dragging);
    // The width follows the pointer's place, not the distance dragged: from 198 to 220 gives 220,
    // not 222. The right column likewise measures from the window's right side.
    Move(220, 300);
    EXPECT_EQ(screen->leftColumn->GetWidth(), 220);
    // Taken at width 220, so the growth to 241 must push the map view to the right.
    int before = screen->GetMapViewX();
    Move(400, 300);
    EXPECT_EQ(screen->leftColumn->GetWidth(), 241);
    EXPECT_GT(screen->GetMapViewX(), before) << "the map view makes room";
    Move(10, 300);
    EXPECT_EQ(screen->leftColumn->GetWidth(), 165) << "dragging never hides the column";
    Release(10, 300);
    EXPECT_FALSE(screen->leftColumn->dragging);

    int right = w - screen->rightColumn->GetWidth();
    Press(right + 1, 300);
    EXPECT_TRUE(screen->rightColumn->dragging);
    Move(w - 230, 300);
    EXPECT_EQ(screen->rightColumn->GetWidth(), 230);
    Release(w - 230, 300);
    EXPECT_FALSE(screen->rightColumn->dragging);

    // Only SetWidth hides the column here; the press at 0 then lands where its edge would be.
    screen->leftColumn->SetWidth(0, w);
    Press(0, 300);
    Move(200, 300);
    EXPECT_EQ(screen->leftColumn->GetWidth(), 0) << "a hidden column has no edge";
    Release(200, 300);
}

using WindowsOverEdgesTest = ConnectedGameScreen;

// The world map can be resized as the side windows can, but it is no docked side window: a press
// on its frame where that crosses the chat's top edge or a column's inner edge is the world map's
// alone, while the frame of a side window docked in a column still grabs that column's edge.
TEST_F(WindowsOverEdgesTest, APressOnTheWorldMapsFrameOverAnEdgeResizesNothingOfTheScreen) {
    screen->OpenWorldMap();
    client.RunOneFrame();
    GUIControl* worldMap = gui->FindWindow(MinimapDialog::WindowId);
    ASSERT_NE(worldMap, nullptr);
    const int w = screen->window->GetWidth();
    const int h = screen->window->GetHeight();
    const int left = screen->leftColumn->GetWidth();
    const int right = w - screen->rightColumn->GetWidth();
    // The cases press at left - 3, which needs a left column that is shown.
    ASSERT_GT(left, 0);
    struct Case {
        const char* name;
        // Where the world map's top left corner goes (-1: the world map is hidden), and the press.
        int mapX;
        int mapY;
        int x;
        int y;
        bool resizes;
    };
    const int chatTop = h - screen->chatPanelHeight;
    // Each press lies just inside the window's frame. In the third case the map's right side is at
    // right + 3, so the press at right + 1 is 2 pixels inside it.
    const Case cases[] = {
        {"its title bar over the chat's top edge", 300, chatTop - 2, 400, chatTop + 2, false},
        {"its left edge over the left column's edge", left - 4, 100, left - 3, 300, false},
        {"its right edge over the right column's edge", right + 3 - worldMap->width, 100, right + 1, 300, false},
        {"a docked side window's edge", -1, 0, left - 3, 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hidden case has to stay last, since nothing in the loop shows the world map again.
        if (c.mapX < 0)
            worldMap->SetFlag(GUIControlFlag::Hidden, true);
        else
            worldMap->SetRect(c.mapX, c.mapY, worldMap->width, worldMap->height);
        client.RunOneFrame();
        // Makes sure the press will land on the frame meant, so that a misplaced window fails here
        // and not as a wrong resize below.
        GUIControl* under = gui->ControlAt(static_cast<float>(c.x), static_cast<float>(c.y));
        if (c.resizes)
            ASSERT_TRUE(std::any_of(screen->leftColumn->GetWindows().begin(), screen->leftColumn->GetWindows().end(),
                                    [under](const SideWindow* side) { return side->ShownDialog() == under; }))
                << "a docked side window's own frame";
        else
            ASSERT_EQ(under, worldMap) << "the world map's own frame";
        const int chatHeight = screen->chatPanelHeight;
        const int leftWidth = screen->leftColumn->GetWidth();
        const int rightWidth = screen->rightColumn->GetWidth();
        // Towards the screen's middle and up: every edge there would grow its part.
        const int toX = c.x < w / 2 ? c.x + 20 : c.x - 20;
        Pointer(EventLeftDown, c.x, c.y);
        // Moves 20 pixels towards the middle and 30 up, so a grabbed edge would show whichever it
        // is. A left column already at its widest could not grow, and the docked case would fail.
        screen->OnEvent({EventMouseMove, toX, c.y - 30, 0});
        EXPECT_EQ(screen->chatPanelHeight, chatHeight);
        EXPECT_EQ(screen->rightColumn->GetWidth(), rightWidth);
        // Checked both ways: the left column must change in the docked case and must not in the
        // others.
        EXPECT_EQ(screen->leftColumn->GetWidth() != leftWidth, c.resizes);
        Pointer(EventLeftUp, toX, c.y - 30);
        // The table's positions were worked out once before the loop, so the sizes go back to what
        // they were before the next case, after the release has ended the drag.
        screen->leftColumn->SetWidth(leftWidth, w);
        screen->rightColumn->SetWidth(rightWidth, w);
        screen->chatPanelHeight = chatHeight;
        screen->UpdateLayout();
    }
}

} // namespace
