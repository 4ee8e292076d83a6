/*
 * Runs GUIGrid inside a test window whose theme and engine calls are recorded, checking which cell
 * a point hits, when a scrollbar comes, how presses and releases act, and what is drawn. The
 * fixture places the grid at (10, 20), and most points are written as offsets from that corner.
 * Presses select at once, while a double release posts its activation, and the handler runs in the
 * next ProcessEvents. Several tests therefore change or delete the grid between those two steps.
 */
#include "DrawnText.h"
#include "FakeClock.h"
#include "GuiTestWindow.h"
#include "HeldKey.h"
#include "RecordingTheme.h"

#include "gui/GUIGrid.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUITooltip.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The fixture deletes neither the theme nor the grid: both pointers serve to look inside, and grid
// dangles once a test has removed it with deletion.
class GridTest : public testing::Test {
protected:
    static constexpr int gx = 10;
    static constexpr int gy = 20;

    GridTest() {
        theme = new RecordingTheme;
        test.gui.SetTheme(theme);
        grid = new GUIGrid;
        grid->SetRect(gx, gy, 200, 300);
        test.gui.AddControl(grid, true);
    }

    void AddItems(int count) {
        for (int i = 0; i < count; ++i)
            grid->AddItem(GUIGridItem("Item " + std::to_string(i), "", 0, nullptr, nullptr));
    }

    int IndexAt(int px, int py) {
        GUIGridItem* item = grid->ItemAt(px, py);
        return item != nullptr ? item->index : -1;
    }

    // Drops the theme calls of earlier draws, so positions in theme->calls count from this draw.
    // The engine's own record is not cleared here.
    void Frame() {
        theme->calls.clear();
        test.gui.Draw();
    }

    // Pumps the events too, so a posted activation has run on return. Tests that act between the
    // two steps call them separately.
    void Release(int px, int py) {
        grid->OnReleaseInternal(px, py);
        test.window.ProcessEvents();
    }

    GuiTestWindow test;
    RecordingTheme* theme;
    GUIGrid* grid;
};

} // namespace

TEST_F(GridTest, PointsMapToCellsAndGaps) {
    AddItems(7);
    Frame();
    // Cells of 50 with gaps of 5 repeat every 55 pixels, three to a row. Column 1 spans offsets 60
    // to 110, both ends included, so 111 is a gap. (60, 60) lies in row 1, column 1: 1 * 3 + 1 =
    // 4. (60, 115) would be item 7, one past the seven added.
    struct Case {
        int dx, dy, index;
    } cases[] = {
        {60, 60, 4}, {110, 60, 4}, {111, 60, -1}, {110, 110, 4}, {110, 111, -1}, {5, 5, 0},
        {4, 5, -1},  {5, 4, -1},   {165, 5, 2},   {5, 115, 6},   {60, 115, -1},  {171, 5, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IndexAt(gx + c.dx, gy + c.dy), c.index) << c.dx << "," << c.dy;
}

TEST_F(GridTest, ScrollbarAppearsWhenRowsOverflow) {
    grid->SetRect(gx, gy, 200, 150);
    AddItems(6);
    EXPECT_EQ(grid->scrollbar, nullptr);
    // The seventh item starts a third row: 3 * 55 + 5 = 170 pixels against a view of 150 - 2 = 148
    // leave 22 to scroll.
    AddItems(1);
    ASSERT_NE(grid->scrollbar, nullptr);
    EXPECT_EQ(grid->scrollbar->GetMax(), 22);
    EXPECT_EQ(grid->scrollbar->x, gx + 200 - 16);
    EXPECT_EQ(grid->scrollbar->requestedHeight, 148);
    grid->OnScroll(1);
    EXPECT_EQ(grid->scrollbar->value, 22);
    grid->scrollbar->SetValue(10);
    Frame();
    // Scrolled by 10 the first row starts 5 pixels above the grid; the strip is not a cell.
    EXPECT_EQ(IndexAt(gx + 5, gy + 1), 0);
    EXPECT_EQ(IndexAt(gx + 5, gy + 51), 3);
    // The scrollbar strip starts at offset 200 - 16 = 184, so 190 hits no cell.
    EXPECT_EQ(IndexAt(gx + 190, gy + 5), -1);
}

// Column counts below 1 become 1. With cell size and gap both 0 the step from cell to cell is 0 as
// well; a point must then hit nothing, and the closing OnScroll passes by returning at all.
TEST_F(GridTest, SetColumnsAndEmptyCellsGuardTheirDivisions) {
    grid->SetColumns(0);
    EXPECT_EQ(grid->columns, 1);
    grid->SetColumns(-3);
    EXPECT_EQ(grid->columns, 1);
    AddItems(3);
    grid->SetCellSize(0, 0);
    grid->SetGap(0);
    Frame();
    EXPECT_EQ(IndexAt(gx + 5, gy + 5), -1);
    grid->OnScroll(1);
}

TEST_F(GridTest, PressSelectsKeepsForDisabledAndClearsBetweenCells) {
    AddItems(4);
    grid->items[1].disabled = true;
    Frame();
    grid->OnPress(gx + 5, gy + 5);
    EXPECT_EQ(grid->GetSelectedIndex(), 0);
    // Item 1 spans offsets 60 to 110 and is disabled, so the selection stays on item 0. Offset 57
    // below lies between two cells and clears it.
    grid->OnPress(gx + 65, gy + 5);
    EXPECT_EQ(grid->GetSelectedIndex(), 0);
    grid->OnPress(gx + 57, gy + 5);
    EXPECT_EQ(grid->GetSelectedIndex(), -1);

    test.OpenNativeWindow();
    // Selects item 2 before the key goes down, so the next press shows what the key changes: item
    // 3 goes to alternateIndex and the selection stays.
    grid->OnPress(gx + 120, gy + 5);
    HeldKey ctrl(SDL_SCANCODE_LCTRL);
    grid->OnPress(gx + 5, gy + 60);
    EXPECT_EQ(grid->GetSelectedIndex(), 2);
    EXPECT_EQ(grid->alternateIndex, 3);
}

TEST_F(GridTest, DoubleReleasePostsOneActivationAndRenewsTheTime) {
    FakeClock clock(int64_t{1} << 62);
    test.OpenNativeWindow();
    AddItems(3);
    Frame();
    std::vector<int> activated;
    grid->activateHandler = [&](GUIGridItem& item) { activated.push_back(item.index); };
    Release(gx + 10, gy + 10);
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(test.gui.focus, grid);
    // 555 milliseconds and 10 pixels along each axis are the most that still make a double
    // release.
    clock.AdvanceMilliseconds(555);
    Release(gx + 20, gy + 20);
    EXPECT_EQ(activated, (std::vector<int>{0}));
    // The release that activated also counts as the first of a new pair, so a third one soon after
    // activates again.
    clock.AdvanceMilliseconds(100);
    Release(gx + 15, gy + 15);
    EXPECT_EQ(activated, (std::vector<int>{0, 0}));
    clock.AdvanceMilliseconds(556);
    Release(gx + 15, gy + 15);
    EXPECT_EQ(activated.size(), 2u);

    // Another item, a gap or a move of more than 10 pixels starts over.
    Release(gx + 65, gy + 10);
    // The clock stands still from here on, so item and distance alone decide: this release changes
    // the item, the next moves 11 pixels.
    Release(gx + 10, gy + 10);
    Release(gx + 10, gy + 10 + 11);
    EXPECT_EQ(activated.size(), 2u);
    Release(gx + 57, gy + 10);
    EXPECT_EQ(grid->lastClickIndex, -1);
}

// Both releases come without a pump, so the activation is still waiting when the grid is deleted,
// and the pump has to drop it.
TEST_F(GridTest, ActivationPostedForADeletedGridDoesNothing) {
    test.OpenNativeWindow();
    AddItems(1);
    Frame();
    int activations = 0;
    grid->activateHandler = [&](GUIGridItem&) { ++activations; };
    grid->OnReleaseInternal(gx + 10, gy + 10);
    grid->OnReleaseInternal(gx + 10, gy + 10);
    test.gui.RemoveControl(grid, true);
    test.window.ProcessEvents();
    EXPECT_EQ(activations, 0);
}

// The activation acts after the event pump on the item double-clicked, as it was: rows rebuilt
// later in the same pump, or by the handler itself, hand it no other item and no freed one.
TEST_F(GridTest, ActivationActsOnlyOnTheItemItWasMadeOn) {
    test.OpenNativeWindow();
    auto* page = new GUIControl;
    page->SetRect(0, 0, 400, 400);
    test.gui.AddControl(page, true);
    // Passing false keeps the grid alive while it changes parents.
    test.gui.root->RemoveChild(grid, false);
    page->AddChild(grid, true);
    auto rebuild = [this](const std::string& name, int count) {
        grid->Clear();
        for (int i = 0; i < count; ++i)
            grid->AddItem(GUIGridItem(name + " " + std::to_string(i), "", 0, nullptr, nullptr));
    };
    std::vector<std::string> activated;
    // The change runs after the second release and before the pump; expected lists the titles the
    // handler saw. The handler that adds 64 rows reads its item afterwards, so that item must
    // outlast both the Clear and the refill. The last case leaves the page hidden, so a case added
    // after it would start hidden.
    struct Case {
        const char* name;
        std::function<void()> betweenClickAndPump;
        std::function<void(GUIGridItem&)> handler;
        std::vector<std::string> expected;
    } cases[] = {
        {"rows rebuilt in the pump", [&] { rebuild("Other", 3); },
         [&](GUIGridItem& item) { activated.push_back(item.title); }, {}},
        {"handler rebuilds the rows", [] {},
         [&](GUIGridItem& item) {
             rebuild("Other", 64);
             activated.push_back(item.title);
         },
         {"Item 0"}},
        {"nothing in between", [] {}, [&](GUIGridItem& item) { activated.push_back(item.title); }, {"Item 0"}},
        // Every left release reaches every control: one away from the items is not the grid's.
        {"a release off the items later in the pump", [&] { grid->OnReleaseInternal(gx + 57, gy + 10); },
         [&](GUIGridItem& item) { activated.push_back(item.title); }, {"Item 0"}},
        // Its page put away (another tab pressed): the handler would act on a page not seen.
        {"its page hidden later in the pump", [&] { grid->parent->AddFlags(GUIControlFlag::Hidden); },
         [&](GUIGridItem& item) { activated.push_back(item.title); }, {}},
    };
    for (const Case& c : cases) {
        rebuild("Item", 3);
        Frame();
        activated.clear();
        grid->activateHandler = c.handler;
        grid->OnReleaseInternal(gx + 10, gy + 10);
        grid->OnReleaseInternal(gx + 10, gy + 10);
        c.betweenClickAndPump();
        test.window.ProcessEvents();
        EXPECT_EQ(activated, c.expected) << c.name;
    }
}

// visibleItems holds indices into items and follows a changed filter at the next AddItem, which
// goes over the earlier items too: with the filter emptied it keeps 1 entry until "Shield"
// arrives, then "Axe" returns as well, making 3. Matching ignores case.
TEST_F(GridTest, FilterAppliesAtTheNextAddition) {
    grid->filter = "sw";
    grid->AddItem(GUIGridItem("Long Sword", "", 0, nullptr, nullptr));
    grid->AddItem(GUIGridItem("Axe", "", 0, nullptr, nullptr));
    ASSERT_EQ(grid->visibleItems.size(), 1u);
    EXPECT_EQ(grid->items[grid->visibleItems[0]].title, "Long Sword");
    grid->filter = "";
    EXPECT_EQ(grid->visibleItems.size(), 1u);
    grid->AddItem(GUIGridItem("Shield", "", 0, nullptr, nullptr));
    EXPECT_EQ(grid->visibleItems.size(), 3u);
}

TEST_F(GridTest, HoverShowsItemTooltipsWithoutDeletingThem) {
    auto* first = new GUITooltip;
    auto* second = new GUITooltip;
    grid->AddItem(GUIGridItem("A", "", 0, nullptr, first));
    grid->AddItem(GUIGridItem("B", "", 0, nullptr, second));
    grid->AddItem(GUIGridItem("C", "", 0, nullptr, nullptr));
    Frame();
    grid->OnMouseMove(gx + 10, gy + 10);
    EXPECT_EQ(grid->tooltip, first);
    grid->OnMouseMove(gx + 65, gy + 10);
    EXPECT_EQ(grid->tooltip, second);
    grid->OnMouseMove(gx + 10, gy + 10);
    EXPECT_EQ(grid->tooltip, first);
    grid->OnMouseMove(gx + 120, gy + 10);
    EXPECT_EQ(grid->tooltip, nullptr);
    // Leaves the second item's tooltip showing, so teardown meets one that both the grid and an
    // item point to.
    grid->OnMouseMove(gx + 65, gy + 10);
    // Deleting the grid deletes each item tooltip once (checked by the address sanitizer).
}

TEST_F(GridTest, CellsDrawWithHoverAndSelectionStates) {
    AddItems(3);
    grid->selectedIndex = 1;
    grid->items[2].hoverFrameColor = 0xff00ff00;
    test.gui.OnMouseMove(gx + 120, gy + 10);
    Frame();
    // The first call is not a cell; the cells follow at x 15, 70 and 125. Their last argument is 0
    // for plain, 2 for selected and 1 for hovered, and the hovered cell uses its own colour for
    // both edges.
    ASSERT_EQ(theme->calls.size(), 4u);
    EXPECT_EQ(theme->calls[1], "Frame(15, 25, 50, 50, 0xff000000, 0xff000000, 0x00000000, 0x2000, 0)");
    EXPECT_EQ(theme->calls[2], "Frame(70, 25, 50, 50, 0xff000000, 0xff000000, 0x00000000, 0x2000, 2)");
    EXPECT_EQ(theme->calls[3], "Frame(125, 25, 50, 50, 0xff00ff00, 0xff00ff00, 0x00000000, 0x2000, 1)");
    std::vector<std::string> clips = test.engine.Texts("SetClip");
    // The last two numbers are edges, not sizes: 10 + 200 - 2 = 208 and 20 + 300 - 2 = 318.
    EXPECT_EQ(clips, (std::vector<std::string>{"SetClip(11, 21, 208, 318)"}));
}

TEST(GUIGridDraw, TitlesAreCutKeepingOneCharacterAndDotsOnlyWhenRoomy) {
    struct Case {
        int cellWidth;
        std::string title, shown;
    } cases[] = {
        {50, "Longsword", "Lon..."},
        {50, "Shield", "Shield"},
        {25, "Abcd", "Abc"},
        {10, "Abcd", "A"},
    };
    for (const Case& c : cases) {
        // A new window for each case keeps the texts of earlier cases out of the engine's record.
        GuiTestWindow test;
        InstallFixedFont(test.window);
        auto* grid = new GUIGrid;
        grid->SetRect(10, 20, 200, 300);
        grid->SetCellSize(c.cellWidth, 50);
        test.gui.AddControl(grid, true);
        grid->AddItem(GUIGridItem(c.title, "", 0, nullptr, nullptr));
        test.gui.Draw();
        int width = static_cast<int>(c.shown.size()) * fixedGlyphWidth;
        EXPECT_EQ(DrawnTextsWithoutOutline(test.engine),
                  (std::vector<DrawnText>{{c.shown, 15 + (c.cellWidth - width) / 2, 25 + 19}}))
            << c.title;
    }
}

TEST(GUIGridDraw, SubtitleSitsInTheTopRightCorner) {
    GuiTestWindow test;
    InstallFixedFont(test.window);
    auto* grid = new GUIGrid;
    grid->SetRect(10, 20, 200, 300);
    test.gui.AddControl(grid, true);
    grid->AddItem(GUIGridItem("", "12", 0, nullptr, nullptr));
    test.gui.Draw();
    // The two glyphs take 14 pixels; the text ends 2 short of the cell's right edge at 65 and
    // starts 2 below its top at 25.
    EXPECT_EQ(DrawnTextsWithoutOutline(test.engine), (std::vector<DrawnText>{{"12", 15 + 50 - 14 - 2, 27}}));
}
