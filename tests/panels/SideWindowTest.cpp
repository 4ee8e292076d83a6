// The side-window base: its dialog and first placement, title buttons and shortened title,
// minimising, right clicks and what a frame draws.
#include "panels/SideWindow.h"

#include "GuiTestWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace {

// The id also feeds the default place: with no coordinates given, the tests expect y = 71 * 100 +
// 1000 = 8100.
constexpr int WindowId = 71;
constexpr int ScreenWidth = 800;

// Counts the hooks the base calls.
class ProbeWindow : public SideWindow {
public:
    ProbeWindow() : SideWindow(WindowId) {}

    int initialized = 0;
    int relayouts = 0;
    int renders = 0;
    int rightClicks = 0;
    using SideWindow::closeButton;
    using SideWindow::lootButton;
    using SideWindow::minimizeButton;

protected:
    void InternalInitialize() override { ++initialized; }
    void Relayout() override { ++relayouts; }
    void InternalRender() override { ++renders; }
    void OnRightClick(int, int) override { ++rightClicks; }
};

// The test window is a member, so each test gets a fresh one, and it outlives the windows a test
// body holds as locals. Those can then still take their dialogs out of a living GUI.
struct SideWindowTest : ::testing::Test {
    GuiTestWindow test{ScreenWidth, 600};

    // The caller owns the window, while its dialog goes into the control tree. The hooks must be
    // called from Create: a virtual call made in the base constructor would not reach the
    // ProbeWindow overrides, and the counters would stay at 0.
    std::unique_ptr<ProbeWindow> Make(int width, int height, int x, int y, bool right) {
        auto window = std::make_unique<ProbeWindow>();
        window->Create(test.gui, "Battle", width, height, x, y, right);
        return window;
    }
    void Frame() { test.gui.Draw(); }
};

TEST_F(SideWindowTest, CreationClampsTheWidthAndPlacesTheDialog) {
    struct Case {
        int width;
        int x;
        int y;
        bool right;
        int expectWidth;
        int expectX;
        int expectY;
    };
    // Widths are held between 165 and 241, so 100 becomes 165 and 300 becomes 241. On the right
    // side x is 800 - 165 = 635 even for the 241 wide dialog, as the smallest width is subtracted
    // and not the real one. The third case shows that a given place wins over the side.
    const Case cases[] = {
        {100, -1, -1, false, 165, 0, WindowId * 100 + 1000},
        {300, -1, -1, true, 241, ScreenWidth - 165, WindowId * 100 + 1000},
        {200, 40, 50, true, 200, 40, 50},
        // Only a place with both coordinates at least 0 is taken.
        {200, -1, 50, false, 200, 0, WindowId * 100 + 1000},
    };
    for (const Case& c : cases) {
        auto window = Make(c.width, 150, c.x, c.y, c.right);
        GUIDialog* dialog = window->GetDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(std::make_tuple(dialog->requestedWidth, dialog->x, dialog->y, int32_t{dialog->id}),
                  std::make_tuple(c.expectWidth, c.expectX, c.expectY, WindowId))
            << c.width << " " << c.x;
        // The width limits are the same whatever width was asked for, while both height limits
        // equal the 150 passed to Create.
        EXPECT_EQ(std::make_tuple(dialog->minWidth, dialog->maxWidth, dialog->minHeight, dialog->maxHeight),
                  std::make_tuple(165.0f, 241.0f, 150.0f, 150.0f));
        // Each turn makes a new window, so the counters start at 0 and one creation must call each
        // of the two hooks exactly once.
        EXPECT_EQ(std::make_tuple(window->initialized, window->relayouts), std::make_tuple(1, 1));
    }
}

TEST_F(SideWindowTest, DeletingTheWindowRemovesItsDialogAndADialogGoneIsNotReadAgain) {
    auto window = Make(170, 150, 600, 100, false);
    EXPECT_EQ(test.gui.FindControl(WindowId), window->GetDialog());
    window.reset();
    EXPECT_EQ(test.gui.FindControl(WindowId), nullptr);

    window = Make(170, 150, 600, 100, false);
    // With true the control is deleted as well as removed, so the window outlives its dialog. All
    // the calls below must notice that and do without it.
    test.gui.RemoveControl(test.gui.FindControl(WindowId), true);
    EXPECT_EQ(window->GetDialog(), nullptr);
    EXPECT_EQ(window->ShownDialog(), nullptr);
    window->ToggleMinimized();
    window->LayoutTitleButtons();
    window.reset(); // under the address sanitizer, a read of the deleted dialog fails here
}

TEST_F(SideWindowTest, TheDialogCountsOnlyWhileItsParentsLeadToTheRootAndIsNeverReadOnceDeleted) {
    auto window = Make(170, 150, 600, 100, false);
    GUIDialog* dialog = window->GetDialog();
    ASSERT_NE(dialog, nullptr);

    // Out of the tree but alive, then back.
    test.gui.RemoveControl(dialog, false);
    // Being alive is not enough: a dialog outside the tree is reported as null, and the same
    // pointer comes back once it is added again.
    EXPECT_EQ(window->GetDialog(), nullptr);
    test.gui.AddControl(dialog, true);
    EXPECT_EQ(window->GetDialog(), dialog);

    // Under a control that leaves the tree, then deleted with it.
    auto* holder = new GUIControl;
    // The dialog leaves the root before it goes under the holder, so it never has two parents.
    test.gui.RemoveControl(dialog, false);
    holder->AddChild(dialog, true);
    test.gui.AddControl(holder, true);
    EXPECT_EQ(window->GetDialog(), dialog) << "the root is further up";
    test.gui.RemoveControl(holder, false);
    EXPECT_EQ(window->GetDialog(), nullptr);
    // Deleting the holder deletes the dialog too, so from here the window must answer null without
    // following its old pointer.
    delete holder;
    EXPECT_EQ(window->GetDialog(), nullptr);
    EXPECT_EQ(window->DrawnDialog(), nullptr);

    // The window goes first while its dialog lives outside the tree; the dialog goes later.
    window = Make(170, 150, 600, 100, false);
    dialog = window->GetDialog();
    test.gui.RemoveControl(dialog, false);
    // A window must not delete a dialog that is outside the tree, or the delete on the next line
    // would be the second one.
    window.reset();
    delete dialog; // under the address sanitizer, a write into the deleted window fails here
}

TEST_F(SideWindowTest, TitleButtonsSitAtTheTopRightAndFollowTheDialog) {
    auto window = Make(200, 150, 100, 40, false);
    window->AddCloseButton();
    window->AddMinimizeButton();
    GUIButton* loot = window->AddLootButton(true);
    // Asking for a loot button twice gives the first one back, and the false of the second call
    // does not take its highlight away.
    EXPECT_EQ(window->AddLootButton(false), loot);
    EXPECT_TRUE(loot->highlighted);
    // The dialog spans x 100 to 300. Counted from its right edge, close sits at 284, minimise at
    // 270 and loot at 230, where its 38 pixels end at 268, just short of minimise.
    EXPECT_EQ(std::make_tuple(window->closeButton->x, window->closeButton->y), std::make_tuple(300 - 16, 44));
    EXPECT_EQ(window->minimizeButton->x, 300 - 30);
    EXPECT_EQ(std::make_tuple(loot->x, loot->requestedWidth), std::make_tuple(300 - 70, 38));

    // The right edge is now 10 + 180 = 190. The buttons have screen coordinates of their own, so
    // the layout is run again after the move.
    window->GetDialog()->SetRect(10, 20, 180, 150);
    window->LayoutTitleButtons();
    EXPECT_EQ(std::make_tuple(window->closeButton->x, window->closeButton->y), std::make_tuple(190 - 16, 24));
    EXPECT_EQ(loot->x, 190 - 70);
    window->RemoveLootButton();
    EXPECT_EQ(window->lootButton, nullptr);
    // A second removal, with the pointer already null, must do nothing.
    window->RemoveLootButton();

    // Without a close button the minimise button takes the corner.
    auto lone = std::make_unique<ProbeWindow>();
    // Both windows carry id 71 for a moment, so the check goes through the window's own button
    // pointer and not through a lookup by id.
    lone->Create(test.gui, "Pet", 165, 90, 0, 0, false);
    lone->AddMinimizeButton();
    EXPECT_EQ(lone->minimizeButton->x, 165 - 16);
}

TEST_F(SideWindowTest, ALongTitleIsCutToTheRoomTheButtonsLeave) {
    test.UseFixedWidthFont(6);
    auto window = Make(165, 150, 0, 0, false);
    // 165 - 109 + 38 + 16 = 110 pixels: 18 characters of 6.
    window->SetTitle("Hunt Analyzer");
    EXPECT_EQ(window->GetShownTitle(), "Hunt Analyzer");
    window->SetTitle("A very long window title");
    // The dots come on top of the room: 18 characters take 108 of the 110 pixels, and the three
    // dots then reach 126.
    EXPECT_EQ(window->GetShownTitle(), "A very long window...");
    EXPECT_EQ(window->GetDialog()->title, window->GetShownTitle());
    // Cut once, in one pass: a character at a time, measured whole each time, this ran for hours.
    window->SetTitle(std::string(1 << 20, 'x'));
    EXPECT_EQ(window->GetShownTitle(), std::string(18, 'x') + "...");
    // With close, minimise, extra and loot buttons: 165 - 109 - 16 = 40 pixels.
    window->AddCloseButton();
    window->AddMinimizeButton();
    window->AddExtraButton();
    window->AddLootButton(false);
    window->SetTitle("Backpack");
    // Six characters take 36 of the 40 pixels and a seventh would need 42. The title is set after
    // the buttons are added, so it is cut to the room they leave.
    EXPECT_EQ(window->GetShownTitle(), "Backpa...");
    EXPECT_EQ(window->GetFullTitle(), "Backpack");
}

TEST_F(SideWindowTest, TheSameTitleIsCutAgainWhenTheRoomOrTheFontChanges) {
    test.UseFixedWidthFont(6);
    auto window = Make(165, 150, 0, 0, false);
    const std::string title = "A very long window title";
    struct Step {
        const char* change;
        std::function<void()> apply;
        const char* shown;
    };
    // The steps build on each other, each starting from the dialog, buttons and font the one
    // before left. A text that exactly fills the room still fits: 24 characters of 3 are 72
    // pixels, and 22 of 5 are 110. With 72 pixels at 6 each, 12 characters stay, and the space at
    // the end is not trimmed.
    const Step steps[] = {
        {"first set, 110 pixels", [] {}, "A very long window..."},
        {"wider dialog, 186 pixels", [&] { window->GetDialog()->SetWidth(241); }, "A very long window title"},
        {"narrower again", [&] { window->GetDialog()->SetWidth(165); }, "A very long window..."},
        {"loot button, 72 pixels", [&] { window->AddLootButton(false); }, "A very long ..."},
        {"narrower font", [&] { test.UseFixedWidthFont(3); }, "A very long window title"},
        {"loot button gone, 110 pixels, wider font", [&] {
             window->RemoveLootButton();
             test.UseFixedWidthFont(5);
         }, "A very long window tit..."},
    };
    for (const Step& step : steps) {
        step.apply();
        // The full title is the same every time, so a shortcut that compared only the title would
        // leave the old cut standing.
        window->SetTitle(title);
        EXPECT_EQ(window->GetShownTitle(), step.shown) << step.change;
        EXPECT_EQ(window->GetDialog()->title, step.shown) << step.change;
    }
}

// The cuts kept per room are those a window just made shows: through more rooms than are kept,
// back to earlier ones, and for another title in rooms measured for the first.
TEST_F(SideWindowTest, AKeptCutIsTheOneANewWindowShowsInThatRoom) {
    test.UseFixedWidthFont(6);
    auto window = Make(165, 150, 0, 0, false);
    for (const std::string title : {"A very long window title", "Backpack of an ancient hunter"}) {
        // Each step of 6 pixels makes room for one more character. After seven different widths,
        // 171, 165 and 201 come back, so both a kept cut and one already dropped have to be right.
        for (int width : {165, 171, 177, 183, 189, 195, 201, 171, 165, 201}) {
            SCOPED_TRACE(title + " at " + std::to_string(width));
            window->GetDialog()->SetWidth(width);
            window->SetTitle(title);
            // The new window has shown no other title or width, which makes it the reference. It
            // is destroyed at the end of the turn and must take only its own dialog along, as the
            // next turn resizes the first window's.
            auto made = Make(width, 150, 0, 0, false);
            made->SetTitle(title);
            EXPECT_EQ(window->GetShownTitle(), made->GetShownTitle());
            EXPECT_EQ(window->GetDialog()->title, made->GetShownTitle());
        }
    }
}

TEST_F(SideWindowTest, MinimisingKeepsTheTitleBarAndRestoresHeightFlagsAndScrollbar) {
    // Both values are tried, as restoring has to bring back the flag as it was and not simply
    // switch it on.
    for (bool resizable : {true, false}) {
        auto window = Make(170, 300, 0, 0, false);
        window->AddMinimizeButton();
        GUIDialog* dialog = window->GetDialog();
        dialog->SetFlag(GUIControlFlag::ResizableHeight, resizable);
        window->scrollbar = new GUIScrollbar;
        dialog->AddChild(window->scrollbar, true);

        // Minimising goes through a click on the button and restoring through a direct call, so
        // both ways into the toggle are covered.
        test.Click(*window->minimizeButton);
        EXPECT_TRUE(window->IsMinimized());
        EXPECT_EQ(dialog->requestedHeight, SideWindow::MinimizedHeight);
        // The full height is remembered apart from the dialog's requested height, which holds the
        // minimised one meanwhile.
        EXPECT_EQ(window->GetRestoredHeight(), 300);
        EXPECT_FALSE(dialog->HasFlag(GUIControlFlag::ResizableHeight));
        EXPECT_TRUE(window->scrollbar->HasFlag(GUIControlFlag::Hidden));
        EXPECT_EQ(window->minimizeButton->normalSprite, SideWindow::RestoreSprite);
        EXPECT_EQ(window->DrawnDialog(), nullptr);

        window->ToggleMinimized();
        EXPECT_FALSE(window->IsMinimized());
        EXPECT_EQ(dialog->requestedHeight, 300);
        EXPECT_EQ(dialog->HasFlag(GUIControlFlag::ResizableHeight), resizable);
        EXPECT_FALSE(window->scrollbar->HasFlag(GUIControlFlag::Hidden));
        EXPECT_EQ(window->minimizeButton->normalSprite, SideWindow::MinimizeSprite);
        EXPECT_EQ(window->DrawnDialog(), dialog);
    }
    auto saved = Make(170, 300, 0, 0, false);
    saved->ApplyMinimized(false);
    EXPECT_FALSE(saved->IsMinimized());
    saved->ApplyMinimized(true);
    // ApplyMinimized sets a state and does not flip it: a second true must leave the window
    // minimised.
    saved->ApplyMinimized(true);
    EXPECT_TRUE(saved->IsMinimized());
}

TEST_F(SideWindowTest, ARightClickCountsOnTheEdgesOfTheShownDialogOnly) {
    auto window = Make(170, 150, 100, 40, false);
    Frame();
    // The far corner is 100 + 170 = 270 and 40 + 150 = 190. It still counts, and one pixel further
    // right does not.
    window->HandleRightClick(270, 190);
    window->HandleRightClick(271, 190);
    EXPECT_EQ(window->rightClicks, 1);
    window->GetDialog()->AddFlags(GUIControlFlag::Hidden);
    // This point is well inside the dialog, so only the Hidden flag can turn the click away.
    window->HandleRightClick(150, 100);
    EXPECT_EQ(window->rightClicks, 1);
    EXPECT_EQ(window->DrawnDialog(), nullptr);
}

TEST_F(SideWindowTest, AFrameDrawsTheBodyAndBottomEdgeOnlyWhileNotMinimised) {
    auto window = Make(170, 150, 100, 40, false);
    Frame();
    EXPECT_EQ(window->renders, 1);
    // The bottom edge's fill: (x + 2, y + height - 10, width - 4, 8).
    const std::string edge = "FillRect(" + HexColor(0x23000000) + ", 102, 180, 166, 8, 0, false)";
    // Compares the whole recorded call, so a fill with another colour, place or size is not
    // counted.
    auto bottomEdges = [&] {
        int found = 0;
        for (const std::string& fill : test.engine.Texts("FillRect"))
            found += fill == edge;
        return found;
    };
    EXPECT_EQ(bottomEdges(), 1);
    // Without clearing, the edge drawn by the first frame would be counted again below.
    test.engine.calls.clear();
    window->ToggleMinimized();
    Frame();
    EXPECT_EQ(window->renders, 1);
    EXPECT_EQ(bottomEdges(), 0);
    // A size change reaches Relayout once, at the next draw.
    int before = window->relayouts;
    // The second frame shows that the size change is used up by the first and not laid out again
    // on every draw.
    window->ToggleMinimized();
    Frame();
    Frame();
    EXPECT_EQ(window->relayouts, before + 1);
}

} // namespace
