/*
 * Exercises a tab strip by calling its handlers directly and reading back the positions, order and
 * flags of its tabs. Adding or scrolling tabs changes the strip's state and Measure turns that
 * into coordinates, so the tests measure before they read a position or press a tab. A drag runs
 * through OnPress, OnMouseMove and OnReleaseInternal, and a changed tab order is read after the
 * next Measure. The last test draws a single tab with a fixed-width font and compares the recorded
 * texts.
 */
#include "DrawnText.h"
#include "GuiTestWindow.h"

#include "gui/GUIButton.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TabgroupTest : public testing::Test {
protected:
    static constexpr int gx = 10;
    static constexpr int gy = 20;

    TabgroupTest() { group.SetRect(gx, gy, 400, 24); }

    // Numbering runs on through the counter in the fixture, so a second call continues the titles:
    // after three tabs the next one is "Tab 4".
    std::vector<GUITab*> AddTabs(int count) {
        std::vector<GUITab*> tabs;
        for (int i = 0; i < count; ++i) {
            auto* tab = new GUITab;
            tab->title = "Tab " + std::to_string(++made);
            group.AddTab(tab);
            tabs.push_back(tab);
        }
        return tabs;
    }

    // Left edges of the shown tabs, relative to the group, in child-list order.
    std::vector<int> ShownOffsets() const {
        std::vector<int> offsets;
        for (GUITab* tab : group.GetTabs()) {
            if (!tab->HasFlag(GUIControlFlag::Hidden))
                offsets.push_back(tab->x - gx);
        }
        return offsets;
    }

    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (GUITab* tab : group.GetTabs())
            titles.push_back(tab->title);
        return titles;
    }

    // Grabs the tab 5 units inside its left edge and moves the mouse to offset + 5, so that the
    // edge lands at offset from the group. The tab must have been measured first, and the drag
    // stays open until the caller releases it.
    void DragTo(GUITab* tab, int offset) {
        group.OnPress(tab->x + 5, gy + 5);
        group.OnMouseMove(gx + offset + 5, gy + 5);
    }

    GUITabgroup group;
    int made = 0;
};

using Offsets = std::vector<int>;
using TitleList = std::vector<std::string>;

} // namespace

TEST_F(TabgroupTest, ArrowsAppearWhenTabsOverflowAndScroll) {
    std::vector<GUITab*> tabs = AddTabs(3);
    group.Measure();
    EXPECT_FALSE(group.arrowsPresent);
    EXPECT_EQ(ShownOffsets(), (Offsets{1, 101, 201}));
    EXPECT_EQ(tabs[0]->y, gy + 1);
    EXPECT_EQ(tabs[0]->width, 100);
    EXPECT_EQ(tabs[0]->height, 22);
    EXPECT_TRUE(tabs[0]->active);

    // Three tabs need 300 of the 400 units; a fourth makes 400, which no longer fits between the
    // borders. With arrows the tabs start at 16, so the fourth would end at 416, past the next
    // arrow at 384.
    tabs.push_back(AddTabs(1)[0]);
    group.Measure();
    ASSERT_TRUE(group.arrowsPresent);
    EXPECT_EQ(ShownOffsets(), (Offsets{16, 116, 216}));
    EXPECT_TRUE(tabs[3]->HasFlag(GUIControlFlag::Hidden));
    EXPECT_EQ(group.previousArrow->x, gx + 1);
    EXPECT_EQ(group.nextArrow->x, gx + 400 - 16);
    EXPECT_EQ(group.nextArrow->width, 15);
    EXPECT_EQ(group.nextArrow->height, 22);

    group.nextArrow->clickCallback(group.nextArrow->clickContext);
    group.Measure();
    EXPECT_EQ(group.firstShown, 1);
    EXPECT_EQ(ShownOffsets(), (Offsets{16, 116, 216}));
    EXPECT_TRUE(tabs[0]->HasFlag(GUIControlFlag::Hidden));
    // A tab scrolled out of view also gets a position far to the left, here -700, which does not
    // include the group's own x.
    EXPECT_EQ(tabs[0]->x, (0 - 6 - 1) * 100);
    EXPECT_EQ(Titles(), (TitleList{"Tab 1", "Tab 2", "Tab 3", "Tab 4"}));

    group.previousArrow->clickCallback(group.previousArrow->clickContext);
    group.Measure();
    EXPECT_EQ(group.firstShown, 0);
    EXPECT_EQ(ShownOffsets(), (Offsets{16, 116, 216}));
}

TEST_F(TabgroupTest, ScrollTabsStaysWithinTheTabs) {
    AddTabs(3);
    group.ScrollTabs(-1);
    EXPECT_EQ(group.firstShown, 0);
    group.ScrollTabs(2);
    EXPECT_EQ(group.firstShown, 2);
    group.ScrollTabs(1);
    EXPECT_EQ(group.firstShown, 2);
}

TEST_F(TabgroupTest, DraggingPastTheMiddleOfANeighbourReorders) {
    std::vector<GUITab*> tabs = AddTabs(3);
    group.Measure();
    // Tab 2 covers 101 to 201 with its middle at 151; a left edge dragged to 140 has passed it, so
    // the two swap.
    DragTo(tabs[2], 140);
    EXPECT_EQ(group.activeTab, tabs[2]);
    EXPECT_TRUE(group.dragging);
    group.Measure();
    EXPECT_EQ(Titles(), (TitleList{"Tab 1", "Tab 3", "Tab 2"}));
    EXPECT_EQ(tabs[2]->x, gx + 140); // still under the mouse
    EXPECT_EQ(tabs[1]->x, gx + 201);
    group.OnReleaseInternal(0, 0);
    EXPECT_FALSE(group.dragging);
    group.Measure();
    EXPECT_EQ(ShownOffsets(), (Offsets{1, 101, 201}));
    EXPECT_EQ(group.GetActiveTabIndex(), 1);

    // An edge at 160 has not reached the neighbour's middle at 151, so the order stays.
    DragTo(tabs[1], 160);
    group.OnReleaseInternal(0, 0);
    group.Measure();
    EXPECT_EQ(Titles(), (TitleList{"Tab 1", "Tab 3", "Tab 2"}));
}

// The server may close the channel whose tab the player drags; a tab added before the release
// becomes active and must not follow the mouse.
TEST_F(TabgroupTest, RemovingTheDraggedTabEndsTheDrag) {
    std::vector<GUITab*> tabs = AddTabs(3);
    group.Measure();
    DragTo(tabs[2], 140);
    ASSERT_TRUE(group.dragging);
    group.RemoveTab(tabs[2]);
    EXPECT_FALSE(group.dragging);
    GUITab* added = AddTabs(1).front();
    group.Measure();
    const int placed = added->x;
    group.OnMouseMove(gx + 20, gy + 5);
    group.Measure();
    EXPECT_EQ(added->x, placed);
}

TEST_F(TabgroupTest, DragIsClampedToTheStrip) {
    // Without arrows the left edge may go from 0 to 400 - 100 - 1 = 299. Arrows narrow this to 15
    // and 400 - 100 - 16 = 284, and the end reserve comes off the right limit: 299 - 54 = 245.
    struct Case {
        int tabs, endReserve, target, expected;
    } cases[] = {
        {3, 0, -50, 0},   {3, 0, 500, 299},  {4, 0, -50, 15},
        {4, 0, 500, 284}, {3, 54, 500, 245}, {4, 54, 500, 230},
    };
    for (const Case& c : cases) {
        GUITabgroup strip;
        strip.SetRect(gx, gy, 400, 24);
        strip.SetEndReserve(c.endReserve);
        for (int i = 0; i < c.tabs; ++i)
            strip.AddTab(new GUITab);
        strip.Measure();
        GUITab* first = strip.GetTabs().front();
        strip.OnPress(first->x + 5, gy + 5);
        strip.OnMouseMove(gx + c.target + 5, gy + 5);
        EXPECT_EQ(first->x - gx, c.expected)
            << c.tabs << " tabs, reserve " << c.endReserve << ", to " << c.target;
    }
}

TEST_F(TabgroupTest, PressOutsideEveryTabOnlyMovesTheGrabOffset) {
    std::vector<GUITab*> tabs = AddTabs(2);
    group.Measure();
    group.OnPress(gx + 300, gy + 5);
    EXPECT_FALSE(group.dragging);
    EXPECT_EQ(group.activeTab, tabs[0]);
    // The offset is taken from the left edge of the active tab, at 1, although the press lies
    // right of both tabs, which end at 201.
    EXPECT_EQ(group.grabOffset, 300 - 1);
}

TEST_F(TabgroupTest, ActiveIndexLookupsAndRemoval) {
    EXPECT_EQ(group.GetActiveTabIndex(), 0);
    std::vector<GUITab*> tabs = AddTabs(4);
    group.Measure();
    ASSERT_TRUE(group.arrowsPresent);
    EXPECT_EQ(group.FindTab("Tab 3"), tabs[2]);
    EXPECT_EQ(group.FindTab("tab 3"), nullptr);
    EXPECT_EQ(group.GetTab(0), nullptr); // the previous arrow sorts first
    EXPECT_EQ(group.GetTab(1), tabs[0]);
    EXPECT_EQ(group.GetTab(99), nullptr);
    EXPECT_EQ(group.GetTab(-1), nullptr);

    group.SetActiveTab(tabs[3]);
    EXPECT_FALSE(tabs[0]->active);
    EXPECT_EQ(group.GetActiveTabIndex(), 3);
    // Removing the active tab activates no other. The index then equals the number of tabs left,
    // 3, just as an empty group answers 0. The arrows leave the child list at once, without
    // another Measure.
    group.RemoveTab(tabs[3]);
    EXPECT_EQ(group.activeTab, nullptr);
    EXPECT_EQ(group.GetActiveTabIndex(), 3);
    EXPECT_FALSE(group.arrowsPresent);
    EXPECT_EQ(group.GetTabs().size(), 3u);
    EXPECT_EQ(group.children.size(), 3u);
}

TEST_F(TabgroupTest, VerticalStripStacksTabs) {
    GUITabgroup column;
    column.SetRect(gx, gy, 80, 250);
    column.SetVertical(true);
    // Three tabs of 60 take 180 of the 250 units, so the arrows checked below come from
    // SetAlwaysArrows and not from lack of room.
    column.SetTabSize(60);
    for (int i = 0; i < 3; ++i)
        column.AddTab(new GUITab);
    column.Measure();
    std::vector<int> tops;
    for (GUITab* tab : column.GetTabs())
        tops.push_back(tab->y - gy);
    EXPECT_EQ(tops, (std::vector<int>{1, 61, 121}));
    EXPECT_EQ(column.GetTabs().front()->x, gx + 1);
    EXPECT_EQ(column.GetTabs().front()->width, 78);

    column.SetAlwaysArrows(true);
    column.Measure();
    ASSERT_TRUE(column.arrowsPresent);
    EXPECT_EQ(column.nextArrow->y, gy + 250 - 14);
    EXPECT_EQ(column.nextArrow->width, 78);
    EXPECT_EQ(column.GetTabs().front()->y, gy + 16);
}

TEST(GUITab, LongTitleIsCutWithDotsAndCentred) {
    GuiTestWindow test;
    InstallFixedFont(test.window);
    auto* tab = new GUITab;
    tab->SetRect(10, 20, 100, 22);
    tab->title = "ABCDEFGHIJKLMNOP";
    test.gui.AddControl(tab, true);
    tab->active = true;
    // Half of 105 rounds down to 52, so the cut title starts at x = 8, slightly left of the tab's
    // own edge at 10.
    test.gui.Draw();
    // 12 letters (84 pixels) fit in 100 - 15; the dots make it 105 wide.
    EXPECT_EQ(DrawnTextsWithoutOutline(test.engine),
              (std::vector<DrawnText>{{"ABCDEFGHIJKL...", 10 - 52 + 50, 23}}));

    // Drops the calls recorded for the first frame, so that the comparison below sees only the
    // second title.
    test.engine.Reset();
    tab->title = "Chat";
    test.gui.Draw();
    EXPECT_EQ(DrawnTextsWithoutOutline(test.engine), (std::vector<DrawnText>{{"Chat", 10 - 14 + 50, 23}}));
}
