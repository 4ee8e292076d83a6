/*
 * Checks how GUILinearLayout sizes itself and places its children, as a column (1) or a row (0).
 * Work goes in two passes: CallMeasure works out sizes and entries, then Layout moves the children
 * to them, so the order matters. Children are plain controls of fixed size, and the tests read the
 * resulting coordinates directly.
 */
#include "gui/GUILinearLayout.h"

#include <gtest/gtest.h>

namespace {

GUIControl* Box(int w, int h) {
    auto* box = new GUIControl;
    box->SetSize(w, h);
    return box;
}

// Counts its Layout calls, to see that hidden children are laid out too.
class CountingControl : public GUIControl {
public:
    void Layout() override { ++layouts; }
    int layouts = 0;
};

// Both passes in the order they depend on; Layout without a measure before it leaves the children
// where they are.
void Frame(GUIControl& layout) {
    layout.CallMeasure();
    layout.Layout();
}

TEST(GUILinearLayoutTest, ColumnStacksChildrenWithPaddingAndSpacing) {
    GUILinearLayout column(1);
    column.SetPosition(100, 200);
    column.SetPadding(10, 10, 10, 10);
    column.SetSpacing(2);
    GUIControl* first = Box(50, 14);
    GUIControl* second = Box(80, 14);
    column.AddChild(first, true);
    column.AddChild(second, true);
    Frame(column);
    EXPECT_EQ(first->x, 110);
    EXPECT_EQ(first->y, 210);
    EXPECT_EQ(second->x, 110);
    EXPECT_EQ(second->y, 226);
    EXPECT_EQ(column.width, 100);
    // Spacing follows the last child too: 10 + 14 + 2 + 14 + 2 + 10 = 52.
    EXPECT_EQ(column.height, 52);
}

TEST(GUILinearLayoutTest, RowCountsItsLeftPaddingTwiceAndNotItsTopPadding) {
    GUILinearLayout row(0);
    row.SetPosition(5, 7);
    // The fourth value is the left padding. It moves the child to 5 + 10 = 15 and counts on both
    // sides of the width: 10 + 50 + 10 = 70.
    row.SetPadding(0, 0, 0, 10);
    GUIControl* child = Box(50, 20);
    row.AddChild(child, true);
    Frame(row);
    EXPECT_EQ(child->x, 15);
    EXPECT_EQ(child->y, 7);
    EXPECT_EQ(row.width, 70);
    EXPECT_EQ(row.height, 20);
}

TEST(GUILinearLayoutTest, SpacersShareTheSpaceTheFixedChildrenLeave) {
    GUILinearLayout row(0);
    row.SetSize(300, 0);
    GUIControl* fixed = Box(100, 10);
    row.AddChild(fixed, true);
    // The fixed child leaves 300 - 100 = 200 pixels, shared by weight 1 to 3: 50 and 150.
    row.AddSpacer(1);
    row.AddSpacer(3);
    Frame(row);
    auto children = row.GetChildren();
    auto it = std::next(children.begin());
    GUIControl* small = *it++;
    GUIControl* large = *it;
    EXPECT_EQ(small->width, 50);
    EXPECT_EQ(small->x, 100);
    EXPECT_EQ(large->width, 150);
    EXPECT_EQ(large->x, 150);
}

TEST(GUILinearLayoutTest, HiddenChildTakesNoSpaceButKeepsItsEntryAndIsLaidOut) {
    GUILinearLayout column(1);
    column.SetPosition(0, 0);
    GUIControl* first = Box(20, 10);
    auto* hidden = new CountingControl;
    // This sets the wanted size; width stays 0 until a measure, which a hidden child doesn't get.
    hidden->SetSize(30, 30);
    hidden->AddFlags(GUIControlFlag::Hidden);
    GUIControl* last = Box(20, 10);
    column.AddChild(first, true);
    column.AddChild(hidden, true);
    column.AddChild(last, true);
    Frame(column);
    EXPECT_EQ(hidden->width, 0) << "a hidden child is not measured";
    EXPECT_EQ(hidden->y, 10) << "its entry is the cursor where it stands";
    EXPECT_EQ(hidden->layouts, 1);
    EXPECT_EQ(last->y, 10);
    EXPECT_EQ(column.height, 20);
}

TEST(GUILinearLayoutTest, SizeCodesAreNotInterpreted) {
    GUILinearLayout row(0);
    row.SetSize(-1, 0);
    Frame(row);
    EXPECT_EQ(row.width, -1);
}

TEST(GUILinearLayoutTest, MovesToItsParentWhenEitherCoordinateLiesBeforeIt) {
    struct Case {
        int x;
        int y;
    };
    // The second start lies before the parent in y alone (10 < 40), yet x goes back from 130 to
    // 120 as well. The measure makes the move, so no Layout is needed.
    for (Case start : {Case{0, 0}, Case{130, 10}}) {
        GUIControl parent;
        parent.SetPosition(120, 40);
        auto* layout = new GUILinearLayout(1);
        layout->SetPosition(start.x, start.y);
        parent.AddChild(layout, true);
        layout->CallMeasure();
        EXPECT_EQ(layout->x, 120) << start.x << "," << start.y;
        EXPECT_EQ(layout->y, 40) << start.x << "," << start.y;
    }
}

TEST(GUILinearLayoutTest, LayoutWithoutMeasureMovesNothing) {
    GUILinearLayout column(1);
    GUIControl* child = Box(10, 10);
    child->SetPosition(3, 4);
    column.AddChild(child, true);
    column.Layout();
    EXPECT_EQ(child->x, 3);
    EXPECT_EQ(child->y, 4);
}

} // namespace
