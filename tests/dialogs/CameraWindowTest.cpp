// The "Camera Controls" window: its rows and their start values, that a click on a row's box flips
// the value it shows (a click on its label does not) and the box follows the value, that "Scale
// game screen" lays the view out again, and that "Close" closes it with the values kept for the
// next one.
#include "dialogs/library_social/CameraWindow.h"

#include "GuiTestWindow.h"
#include "IsolatedConfig.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "settings/Options.h"
#include "stores/CameraStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The order is shared by the rows in the window, by Values() and by Checked(). The tests match
// them by index, so a new row has to be added at the same place in each.
const std::vector<std::string> Labels = {
    "Recording",           "Show player character",   "Show player name",
    "Show creature names", "Show on-screen messages", "Show hover indicators",
    "Show animations",     "Scale game screen",
};

class CameraWindowTest : public testing::Test {
protected:
    CameraWindowTest() { test.OpenNativeWindow(); }

    // The draw at the end gives the rows their places on the screen, which the tests read directly
    // afterwards.
    CameraWindow* Open() {
        auto* window = new CameraWindow(options, camera, [this] { ++relayouts; });
        test.gui.AddControl(window, true);
        window->CenterOnScreen();
        test.gui.Draw();
        return window;
    }
    CameraWindow* Shown() { return dynamic_cast<CameraWindow*>(test.gui.FindWindow(CameraWindow::WindowId)); }
    // The boxes sit two levels down, inside the window's columns, and are collected in child
    // order. Without an open window the list is empty, so a caller that indexes it needs the
    // window open.
    std::vector<GUICheckbox*> Rows() {
        std::vector<GUICheckbox*> rows;
        if (CameraWindow* window = Shown())
            for (GUIControl* column : window->children)
                for (GUIControl* child : column->children)
                    if (auto* box = dynamic_cast<GUICheckbox*>(child))
                        rows.push_back(box);
        return rows;
    }
    std::vector<bool> Checked() {
        std::vector<bool> checked;
        for (GUICheckbox* box : Rows())
            checked.push_back(box->checked);
        return checked;
    }
    // A click of the player's on the row's box.
    void PressBox(GUICheckbox& box) {
        // Seven pixels in from the row's corner hits the box itself. The row is 300 pixels wide
        // and the rest of it is label, so a click at its middle would miss the box.
        const int px = box.x + 7, py = box.y + 7;
        test.gui.OnMouseMove(px, py);
        // The draw between the move and the press lets the gui take in what lies under the mouse
        // before the button goes down.
        test.gui.Draw();
        test.gui.OnMouseDown(px, py, 0);
        test.gui.OnMouseUp(px, py, 0);
    }
    // Read from the stores rather than from the window, so a comparison with Checked() shows
    // whether the two agree.
    std::vector<bool> Values() {
        return {camera.recording,         camera.showPlayer,         camera.showPlayerName,
                camera.showCreatureNames, camera.showScreenMessages, camera.showHoverIndicators,
                camera.showAnimations,    options.GetDontResize()};
    }

    IsolatedConfig config;
    Options options;
    CameraStore camera;
    int relayouts = 0;
    // Declared last and so destroyed first: an open window refers to `options`, `camera` and
    // `relayouts`, which must outlive it.
    GuiTestWindow test{1000, 700};
};

} // namespace

TEST_F(CameraWindowTest, ANewWindowShowsTheEightRowsWithTheStartValuesAndACloseButton) {
    CameraWindow* window = Open();
    EXPECT_EQ(window->title, "Camera Controls");
    EXPECT_EQ(window->width, CameraWindow::Width);
    EXPECT_EQ(window->height, CameraWindow::Height);
    EXPECT_EQ(window->x, 350);
    EXPECT_EQ(window->y, 212);
    std::vector<GUICheckbox*> rows = Rows();
    ASSERT_EQ(rows.size(), Labels.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->label, Labels[i]);
        EXPECT_EQ(rows[i]->x, 360);
        // Rows are 26 pixels apart, from y = 242 for the first to 242 + 26 x 7 = 424 for the
        // eighth. The button takes the ninth place, at 450.
        EXPECT_EQ(rows[i]->y, 242 + 26 * static_cast<int>(i)) << Labels[i];
        EXPECT_EQ(rows[i]->width, 300);
        EXPECT_EQ(rows[i]->height, 16);
    }
    // Only "Recording" starts switched off.
    EXPECT_EQ(Checked(), (std::vector<bool>{false, true, true, true, true, true, true, true}));
    auto* close = dynamic_cast<GUIButton*>(test.gui.FindControl(CameraWindow::CloseId));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->label, "Close");
    EXPECT_EQ(close->y, 242 + 26 * 8);
    EXPECT_EQ(close->width, 120);
    EXPECT_EQ(close->height, 24);
}

TEST_F(CameraWindowTest, AClickOnTheBoxFlipsTheRowsValueAndTheBoxFollowsIt) {
    Open();
    for (size_t i = 0; i < Labels.size(); ++i) {
        std::vector<bool> before = Values();
        PressBox(*Rows()[i]);
        // A box takes its state from the value when drawn, so the comparison has to come after
        // this.
        test.gui.Draw();
        std::vector<bool> after = before;
        after[i] = !after[i];
        // The whole list is compared, so a row wired to a neighbour's value fails as well as one
        // that does nothing.
        EXPECT_EQ(Values(), after) << Labels[i];
        EXPECT_EQ(Checked(), after) << Labels[i];
        PressBox(*Rows()[i]);
        test.gui.Draw();
        EXPECT_EQ(Values(), before) << Labels[i];
        EXPECT_EQ(Checked(), before) << Labels[i];
    }
    // The loop presses 16 times, twice on each of the eight rows. Only the last row's two presses,
    // off and on again, call the hook.
    EXPECT_EQ(relayouts, 2) << "only \"Scale game screen\" lays the view out again";
}

TEST_F(CameraWindowTest, AClickOnARowsLabelChangesNothing) {
    Open();
    const std::vector<bool> before = Values();
    for (size_t i = 0; i < Labels.size(); ++i) {
        test.Click(*Rows()[i]);
        test.gui.Draw();
        EXPECT_EQ(Values(), before) << Labels[i];
        EXPECT_EQ(Checked(), before) << Labels[i];
    }
    EXPECT_EQ(relayouts, 0);
}

TEST_F(CameraWindowTest, TheBoxesShowChangesMadeElsewhere) {
    Open();
    // The values are set behind the window's back, with no notice to it. The next draw alone must
    // bring the boxes in line.
    camera.recording = true;
    camera.showAnimations = false;
    options.SetDontResize(false);
    test.gui.Draw();
    EXPECT_EQ(Checked(), (std::vector<bool>{true, true, true, true, true, true, false, false}));
}

TEST_F(CameraWindowTest, CloseClosesAndANewWindowShowsTheValuesAsLeft) {
    Open();
    PressBox(*Rows()[0]);
    ASSERT_TRUE(test.Click(CameraWindow::CloseId));
    // The window leaves the gui in the event pump, not during the click, so it could still be
    // found before this call.
    test.window.ProcessEvents();
    EXPECT_EQ(Shown(), nullptr);
    Open();
    // "Recording" was switched on in the closed window. The new one shows it on because the value
    // lives in the store, not in the window.
    EXPECT_EQ(Checked(), (std::vector<bool>{true, true, true, true, true, true, true, true}));
}
