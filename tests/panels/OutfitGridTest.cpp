// The outfit grid and preview: the cells' places and looks, the scroll range, picking by press
// and release, and the preview's buttons.
#include "GuiTestWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIScrollbar.h"
#include "panels/OutfitGrid.h"
#include "panels/OutfitPreview.h"
#include "world/Outfit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each grid test hands a list of looks to a grid of fixed place and size, draws a frame, and
// compares the grid's entries or the text of the engine's recorded draw calls with numbers worked
// out by hand. The fixture adds the grid to a test window, so drawing the window's GUI lays out
// and paints the cells. Tests that read a cell's position or send the mouse to it draw a frame
// first. The last test builds its own window and checks the preview's button places, click reports
// and zoom the same way.
constexpr int GridX = 10;
constexpr int GridY = 20;
constexpr int GridWidth = 640;
constexpr int GridHeight = 200;

struct OutfitGridTest : ::testing::Test {
    GuiTestWindow test{800, 600};
    OutfitGrid* grid = new OutfitGrid;

    OutfitGridTest() {
        grid->SetRect(GridX, GridY, GridWidth, GridHeight);
        test.gui.AddControl(grid, true);
    }
    // Looks 101, 102, ... with the given lock codes.
    static std::vector<OutfitGridEntry> Looks(const std::vector<int>& locks) {
        std::vector<OutfitGridEntry> looks;
        for (int lock : locks) {
            OutfitGridEntry look;
            // The size is read before the push, so the first look gets 101 and an id tells the
            // look's place in the lock list.
            look.lookId = 101 + static_cast<uint32_t>(looks.size());
            look.lockCode = lock;
            looks.push_back(look);
        }
        return looks;
    }
    std::vector<uint32_t> Ids() const {
        std::vector<uint32_t> ids;
        for (const OutfitGridEntry& entry : grid->GetEntries())
            ids.push_back(entry.lookId);
        return ids;
    }
    // The reference points into the grid's own entries, so fetch it again after a new SetOutfits.
    // An unknown id throws, which fails the test instead of comparing a wrong cell.
    const OutfitGridEntry& Entry(uint32_t id) const {
        for (const OutfitGridEntry& entry : grid->GetEntries())
            if (entry.lookId == id)
                return entry;
        throw std::runtime_error("no such look");
    }
    // The colours of the top edge and of the fills drawn over the cell.
    std::vector<std::string> CellPaint(const OutfitGridEntry& entry, int side) const {
        int left = static_cast<int>(entry.left);
        int top = static_cast<int>(entry.top);
        // An edge is matched as a strip one pixel high across the cell's full width, and a fill as
        // the square inset by one pixel: 98 by 98 for a side of 100. The other three edges match
        // neither text and are left out.
        std::string edge = ", " + std::to_string(left) + ", " + std::to_string(top) + ", " + std::to_string(side) +
                           ", 1, 0, false)";
        std::string inside = ", " + std::to_string(left + 1) + ", " + std::to_string(top + 1) + ", " +
                             std::to_string(side - 2) + ", " + std::to_string(side - 2) + ", 0, false)";
        std::vector<std::string> paint;
        for (const std::string& call : test.engine.Texts("FillRect")) {
            size_t colourEnd = call.find(',');
            std::string rest = call.substr(colourEnd);
            // "FillRect(" is nine characters long, so the colour runs from index 9 to the first
            // comma. Colours are kept in drawing order, which the expected lists rely on.
            if (rest == edge || rest == inside)
                paint.push_back(call.substr(9, colourEnd - 9));
        }
        return paint;
    }
    void Frame() {
        // Resetting first keeps the calls of earlier frames out of what a test reads next.
        test.engine.Reset();
        test.gui.Draw();
    }
};

TEST_F(OutfitGridTest, UnlockedLooksComeFirstAndNoneIsDropped) {
    grid->SetOutfits(Looks({3, 0, 1, 0, 2}), 0);
    std::vector<uint32_t> ids = Ids();
    ASSERT_EQ(ids.size(), 5u);
    // Each group is sorted on its own, so the test fixes the border between unlocked and locked
    // looks but not the order within either group.
    std::sort(ids.begin(), ids.begin() + 2);
    std::sort(ids.begin() + 2, ids.end());
    EXPECT_EQ(ids, (std::vector<uint32_t>{102, 104, 101, 103, 105}));
    // With no unlocked look at all, both locked ones must still be there, and the five earlier
    // entries must be gone.
    grid->SetOutfits(Looks({1, 4}), 0);
    EXPECT_EQ(grid->GetEntries().size(), 2u);
}

TEST_F(OutfitGridTest, CellsFillRowsByKindAndTheScrollRangeCoversTheRows) {
    struct Case {
        int kind;
        int looks;
        int side;
        int step;
        int perRow;
        int scrollMax;
    };
    // Left of the rows: (640 - 596) / 2 = 22 for outfits, (640 - 40 - 596) / 2 = 2 for hair.
    // Scroll range: rows x step / 6 + 1 - (200 - 32) / 6.
    const Case cases[] = {
        {0, 6, 100, 120, 5, 2 * 20 + 1 - 28},
        // 2 x 80 / 6 + 1 - 28 = -0.33, truncated to 0.
        {OutfitGrid::SmallKind, 9, 60, 80, 8, 0},
        {OutfitGrid::SmallKind, 17, 60, 80, 8, 3 * 80 / 6 + 1 - 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.looks);
        grid->SetOutfits(Looks(std::vector<int>(static_cast<size_t>(c.looks), 0)), c.kind);
        Frame();
        int left = GridX + (c.kind == OutfitGrid::SmallKind ? 2 : 22);
        for (int k = 0; k < c.looks; ++k) {
            const OutfitGridEntry& entry = grid->GetEntries()[static_cast<size_t>(k)];
            // Look k sits in column k % perRow and row k / perRow. For hair, k = 9 is column 1 of
            // row 1: left 12 + 80 = 92, top 36 + 80 = 116.
            EXPECT_EQ(entry.left, left + k % c.perRow * c.step) << k;
            EXPECT_EQ(entry.top, GridY + 16 + k / c.perRow * c.step) << k;
            EXPECT_EQ(entry.right - entry.left, c.side);
        }
        ASSERT_NE(grid->GetScrollbar(), nullptr);
        EXPECT_EQ(grid->GetScrollbar()->GetMax(), c.scrollMax);
        EXPECT_EQ(grid->GetScrollbar()->x, GridX + GridWidth - 15);
    }
    // Scrolled down, the rows move up six pixels a step.
    grid->GetScrollbar()->SetValue(5);
    Frame();
    EXPECT_EQ(grid->GetEntries()[0].top, GridY + 16 - 30);
}

TEST_F(OutfitGridTest, EdgesShowSelectionHoverAndLocks) {
    grid->SetOutfits(Looks({0, 0, 0, 2, 2}), 0);
    grid->selectedLookId = 105;
    Frame();
    // The first frame gives the cell its position for the mouse to hit; the second paints the
    // hover.
    grid->OnMouseMove(static_cast<int>(Entry(102).left) + 5, static_cast<int>(Entry(102).top) + 5);
    Frame();
    const std::string Plain = HexColor(0x50ffffff), Hovered = HexColor(0xb4ffffff),
                      Selected = HexColor(0xffffffff), Locked = HexColor(0x1effffff);
    // HoverFill and Dark are the same colour, so only their place in the list tells them apart: a
    // hover replaces CellFill, while a lock adds a second edge and fill after it.
    const std::string CellFill = HexColor(0x32000000), HoverFill = HexColor(0x64000000),
                      Dark = HexColor(0x64000000);
    struct Case {
        uint32_t look;
        std::vector<std::string> paint;
    };
    const Case cases[] = {
        {101, {Plain, CellFill}},
        {102, {Hovered, HoverFill}},
        {104, {Locked, CellFill, Locked, Dark}},
        // Selected and locked: full edges, still darkened.
        {105, {Selected, CellFill, Selected, Dark}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellPaint(Entry(c.look), 100), c.paint) << c.look;
}

TEST_F(OutfitGridTest, ADisabledGridIsDimmedByItsOwnCoverThenTheToolkitsOverlay) {
    grid->SetOutfits(Looks({0, 0}), 0);
    grid->AddFlags(GUIControlFlag::Disabled);
    Frame();
    // Only fills covering the grid's exact rectangle count, which leaves the cells' own fills out.
    // The list also fixes the order of the two covers.
    std::string whole = ", " + std::to_string(grid->x) + ", " + std::to_string(grid->y) + ", " +
                        std::to_string(grid->width) + ", " + std::to_string(grid->height) + ", 0, false)";
    std::vector<std::string> covers;
    for (const std::string& call : test.engine.Texts("FillRect"))
        if (call.ends_with(whole))
            covers.push_back(call.substr(9, call.find(',') - 9));
    EXPECT_EQ(covers, (std::vector<std::string>{HexColor(0x64000000), HexColor(0x80808080)}));
}

TEST_F(OutfitGridTest, AReleaseAfterAPressOnTheGridPicksTheLookUnderTheRelease) {
    grid->SetOutfits(Looks({0, 0, 0}), 0);
    Frame();
    std::vector<uint32_t> picked;
    grid->onPick = [&](uint32_t look) { picked.push_back(look); };
    auto middle = [&](uint32_t look) {
        const OutfitGridEntry& entry = Entry(look);
        return std::pair<int, int>{static_cast<int>(entry.left) + 50, static_cast<int>(entry.top) + 50};
    };
    auto [x1, y1] = middle(101);
    auto [x3, y3] = middle(103);
    // Press and release fall on different cells, so the result shows which of the two decides the
    // pick.
    grid->OnPress(x1, y1);
    grid->OnReleaseInternal(x3, y3);
    EXPECT_EQ(picked, std::vector<uint32_t>{103});
    // Nothing pressed: the release picks nothing; so does a press between the cells.
    grid->OnReleaseInternal(x1, y1);
    // The middle plus 60 is 110 pixels from the cell's left edge: past its side of 100 and short
    // of the next cell at 120.
    grid->OnPress(x1 + 60, y1);
    grid->OnReleaseInternal(x1, y1);
    // A disabled grid takes no press.
    grid->AddFlags(GUIControlFlag::Disabled);
    grid->OnPress(x1, y1);
    grid->OnReleaseInternal(x1, y1);
    // The three later releases added nothing to the single pick.
    EXPECT_EQ(picked, std::vector<uint32_t>{103});
}

TEST(OutfitPreview, ArrowsReportTheirSideAndTheZoomButtonToggles) {
    GuiTestWindow test;
    auto* preview = new OutfitPreview;
    preview->SetRect(100, 50, 400, 0);
    test.gui.AddControl(preview, true);
    Outfit look;
    look.look = 4780;
    preview->SetOutfit(look);
    test.gui.Draw();
    // The height was set to 0, so the preview has put in its own preferred height by the time it
    // is drawn.
    EXPECT_EQ(preview->height, OutfitPreview::PreferredHeight);
    EXPECT_EQ(preview->leftArrow->x, 100);
    EXPECT_EQ(preview->rightArrow->x, 500 - 16);
    EXPECT_EQ(preview->zoomButton->x, 500 - 16 - 5 - 40);
    EXPECT_EQ(preview->zoomButton->y, 55);

    std::vector<bool> arrows;
    // Clicking before a callback is set must do no harm and leave no report, so the list below
    // holds just the two later clicks, with false for left and true for right.
    preview->leftArrow->Click(0, 0);
    preview->SetArrowCallback([&](bool right) { arrows.push_back(right); });
    preview->leftArrow->Click(0, 0);
    preview->rightArrow->Click(0, 0);
    EXPECT_EQ(arrows, (std::vector<bool>{false, true}));

    preview->zoomButton->Click(0, 0);
    EXPECT_TRUE(preview->IsZoomed());
    EXPECT_EQ(preview->zoomButton->label, "1.5x");
    test.engine.Reset();
    test.gui.Draw();
    std::vector<std::string> captures = test.engine.Texts("DrawCapture");
    ASSERT_EQ(captures.size(), 1u);
    // The zoomed size follows from the label: 512 x 1.5 = 768. The reset above makes this frame's
    // capture the only one recorded.
    EXPECT_NE(captures[0].find(", 768, 768, 0, 0, 512, 512)"), std::string::npos) << captures[0];
    preview->zoomButton->Click(0, 0);
    EXPECT_EQ(preview->zoomButton->label, "1x");

    // Without arrows the zoom button takes the right arrow's room.
    preview->SetArrowsVisible(false);
    // The new place is read after another draw; the button moves right by the arrow's 16 pixels,
    // from 439 to 455.
    test.gui.Draw();
    EXPECT_EQ(preview->zoomButton->x, 500 - 5 - 40);
}

} // namespace
