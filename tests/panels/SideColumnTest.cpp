// The side columns: which windows they take, the stable order a drag changes, stacking without
// gaps at the column's width, and what they paint.
#include "panels/SideColumn.h"

#include "GuiTestWindow.h"
#include "gui/GUIDialog.h"
#include "panels/SideWindow.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int ScreenWidth = 1000;
constexpr int ScreenHeight = 700;

struct SideColumnTest : ::testing::Test {
    GuiTestWindow test{ScreenWidth, ScreenHeight};
    std::list<std::unique_ptr<SideWindow>> windows;

    // A window of that title and height standing at (x, y); ids count up from 300.
    GUIDialog* Add(const std::string& title, int x, int y, int height) {
        auto window = std::make_unique<SideWindow>(300 + static_cast<int>(windows.size()));
        window->Create(test.gui, title, 170, height, x, y, false);
        GUIDialog* dialog = window->GetDialog();
        windows.push_back(std::move(window));
        return dialog;
    }
    std::vector<std::string> Order(const SideColumn& column) const {
        std::vector<std::string> titles;
        for (const SideWindow* window : column.GetWindows())
            titles.push_back(window->GetFullTitle());
        return titles;
    }
    int Frame(SideColumn& column, bool takeLeftEdge = false) {
        column.Collect(windows, test.gui, ScreenWidth, takeLeftEdge);
        return column.Stack(ScreenWidth);
    }
};

TEST_F(SideColumnTest, WindowsStackFromTheTopInTheOrderOfTheirTopsAtTheColumnsWidth) {
    SideColumn right(false);
    GUIDialog* battle = Add("Battle", 900, 400, 200);
    GUIDialog* skills = Add("Skills", 850, 10, 100);
    GUIDialog* pet = Add("Pet", 840, 200, 90);
    GUIDialog* middle = Add("Loose", 400, 0, 90);
    // The pet window is minimised to its title bar.
    std::next(windows.begin(), 2)->get()->ToggleMinimized();
    EXPECT_EQ(Frame(right), 100 + 19 + 200);
    EXPECT_EQ(Order(right), (std::vector<std::string>{"Skills", "Pet", "Battle"}));
    for (GUIDialog* dialog : {skills, pet, battle}) {
        EXPECT_EQ(dialog->x, ScreenWidth - 165);
        EXPECT_EQ(dialog->requestedWidth, 165);
    }
    EXPECT_EQ(std::vector<int>({skills->y, pet->y, battle->y}), (std::vector<int>{0, 100, 119}));
    EXPECT_EQ(middle->x, 400);

    // A hidden window takes no room.
    pet->AddFlags(GUIControlFlag::Hidden);
    EXPECT_EQ(Frame(right), 300);
    EXPECT_EQ(battle->y, 100);
}

TEST_F(SideColumnTest, ADraggedWindowPassesAnotherOnceItsTopCrossesThatOnesMiddle) {
    SideColumn left(true);
    GUIDialog* a = Add("A", 0, 0, 100);
    GUIDialog* b = Add("B", 0, 100, 100);
    GUIDialog* c = Add("C", 0, 200, 100);
    Frame(left);
    a->dragging = true;
    struct Step {
        int top;
        std::vector<std::string> order;
    };
    // B's middle is at 150 and C's at 250 while A is dragged.
    const Step steps[] = {
        {149, {"A", "B", "C"}},
        {151, {"B", "A", "C"}},
        {251, {"B", "C", "A"}},
        {120, {"B", "A", "C"}},
    };
    for (const Step& step : steps) {
        a->MoveBy(0, step.top - a->y);
        Frame(left);
        EXPECT_EQ(Order(left), step.order) << step.top;
        // The dragged window stays under the pointer and is drawn above the others.
        EXPECT_EQ(a->y, step.top);
        EXPECT_EQ(test.gui.root->children.back(), a);
    }
    a->dragging = false;
    Frame(left);
    EXPECT_EQ(std::vector<int>({b->y, a->y, c->y}), (std::vector<int>{0, 100, 200}));
    // Windows of equal tops keep the screen's order.
    Frame(left);
    EXPECT_EQ(Order(left), (std::vector<std::string>{"B", "A", "C"}));
}

TEST_F(SideColumnTest, WithTheLeftColumnHiddenWindowsAtTheLeftEdgeMoveToTheRight) {
    SideColumn left(true);
    SideColumn right(false);
    left.SetWidth(200, ScreenWidth);
    Add("Docked left", 0, 0, 100);
    Frame(left);
    ASSERT_EQ(Order(left).size(), 1u);
    // Hidden, the column docks none of the windows it held: it is collected no more.
    left.SetWidth(0, ScreenWidth);
    EXPECT_TRUE(left.GetWindows().empty());
    windows.clear();
    GUIDialog* inventory = Add("Inventory", 0, 0, 238);
    GUIDialog* status = Add("Status", 835, 0, 119);
    GUIDialog* floating = Add("Floating", 10, 0, 50);
    Frame(right, true);
    EXPECT_EQ(Order(right), (std::vector<std::string>{"Inventory", "Status"}));
    EXPECT_EQ(inventory->x, ScreenWidth - 165);
    EXPECT_EQ(status->y, 238);
    EXPECT_EQ(floating->x, 10);
    // One being dragged along the left edge is not taken.
    floating->MoveBy(-10, 0);
    floating->dragging = true;
    Frame(right, true);
    EXPECT_EQ(Order(right).size(), 2u);
}

// The first-run layout on a 700-pixel screen: the left column holds more than fits.
TEST_F(SideColumnTest, WindowsThatDoNotFitGoToTheOtherColumnOrAreMinimised) {
    struct Case {
        const char* name;
        bool rightShown;
        int rightTaken;   // height of a window already in the right column
        bool dragging;    // the inventory is being dragged
        std::vector<std::string> left;
        std::vector<std::string> right;
        std::vector<bool> minimised;  // fishing, pet
    };
    const std::vector<std::string> all{"Minimap", "Actions", "Inventory", "Fishing", "Pet"};
    const Case cases[] = {
        {"room on the right", true, 226, false, {"Minimap", "Actions", "Inventory", "Pet"}, {"Right", "Fishing"},
         {false, false}},
        {"right column full", true, 650, false, all, {"Right"}, {true, true}},
        {"right column hidden", false, 226, false, all, {"Right"}, {true, true}},
        // The dragged inventory, high up, is taken before the others.
        {"a window of the column is dragged", true, 226, true, {"Inventory", "Minimap", "Actions", "Fishing", "Pet"},
         {"Right"}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windows.clear();
        SideColumn left(true);
        SideColumn right(false);
        Add("Minimap", 0, 0, 175);
        Add("Actions", 0, 1, 189);
        GUIDialog* inventory = Add("Inventory", 0, 2, 238);
        Add("Fishing", 0, 3, 100);
        Add("Pet", 0, 4, 90);
        Add("Right", 900, 0, c.rightTaken);
        for (auto& window : windows)
            window->AddMinimizeButton();
        inventory->dragging = c.dragging;
        Frame(left);
        Frame(right);
        SideColumn* other = c.rightShown ? &right : nullptr;
        bool changed = left.SpillOver(other, ScreenWidth, ScreenHeight);
        EXPECT_EQ(changed, !c.dragging);
        Frame(left);
        Frame(right);
        EXPECT_EQ(Order(left), c.left);
        if (c.rightShown)
            EXPECT_EQ(Order(right), c.right);
        EXPECT_EQ(std::next(windows.begin(), 3)->get()->IsMinimized(), c.minimised[0]);
        EXPECT_EQ(std::next(windows.begin(), 4)->get()->IsMinimized(), c.minimised[1]);
        if (!c.dragging) {
            EXPECT_LE(left.StackedHeight(), ScreenHeight);
            EXPECT_LE(right.StackedHeight(), ScreenHeight);
            // Settled: the next frame moves nothing.
            EXPECT_FALSE(left.SpillOver(other, ScreenWidth, ScreenHeight));
            EXPECT_FALSE(right.SpillOver(&left, ScreenWidth, ScreenHeight));
        }
    }
}

TEST_F(SideColumnTest, TheFirstWindowAndWindowsWithoutMinimiseButtonStayEvenWhenTheyDoNotFit) {
    SideColumn right(false);
    Add("Battle", 900, 0, 800);
    Add("Bag", 900, 1, 90);
    Frame(right);
    EXPECT_FALSE(right.SpillOver(nullptr, ScreenWidth, ScreenHeight));
    EXPECT_EQ(Order(right), (std::vector<std::string>{"Battle", "Bag"}));
    EXPECT_FALSE(std::next(windows.begin())->get()->IsMinimized());
}

TEST_F(SideColumnTest, DrawingPaintsBlackBehindTheWindowsAndThePanelBelow) {
    SideColumn right(false);
    right.SetWidth(200, ScreenWidth);
    Add("Skills", 900, 0, 120);
    Frame(right);
    test.engine.calls.clear();
    right.Draw(*test.window.GetGraphics(), test.gui, ScreenWidth, ScreenHeight, 0);
    std::vector<std::string> fills = test.engine.Texts("FillRect");
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front(), "FillRect(" + HexColor(0xff000000) + ", 800, 0, 200, 120, 0, false)");

    right.MoveTo(900);
    EXPECT_EQ(windows.front()->GetDialog()->x, 700);
}

} // namespace
