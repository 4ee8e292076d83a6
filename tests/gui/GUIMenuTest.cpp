/*
 * Checks which menu row a release chooses, and how GUIMenu draws and places itself. The fixture's
 * menu has an enabled row with its own action, a separator, a disabled row and a row without an
 * action. Row actions and the menu-wide callback both append to chosen, with different prefixes,
 * so a test sees which of them ran. The menu is drawn once before each test body starts.
 */
#include "GuiTestWindow.h"
#include "RecordingTheme.h"

#include "gui/GUIMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <string>
#include <vector>

namespace {

class GUIMenuTest : public testing::Test {
protected:
    GUIMenuTest() {
        theme = new RecordingTheme;
        test.gui.SetTheme(theme);
        menu = new GUIMenu;
        // Rows are 20 high and start 4 below the top: "Look" at y 104, the separator at 124, "Use"
        // at 144 and "Trade" at 164, ending at 184.
        menu->SetRect(100, 100, 120, 86);
        auto record = [this](int id) { chosen.push_back("action" + std::to_string(id)); };
        menu->AddItem(1, "Look", true, nullptr, record);
        menu->AddItem(0, "", true, nullptr, nullptr);
        menu->AddItem(2, "Use", false, nullptr, record);
        menu->AddItem(3, "Trade", true, nullptr, nullptr);
        // Takes the rows that have no action of their own. The context carries the vector because
        // a lambda that captures cannot become a plain function pointer.
        menu->menuCallback = [](int id, void* context) {
            static_cast<std::vector<std::string>*>(context)->push_back("callback" + std::to_string(id));
        };
        menu->menuContext = &chosen;
        test.gui.AddControl(menu, true);
        test.gui.Draw();
    }

    GuiTestWindow test;
    RecordingTheme* theme;
    GUIMenu* menu;
    std::vector<std::string> chosen;
};

struct ReleaseCase {
    int x;
    int y;
    const char* chosen; // empty: nothing
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so it
// must stay in the namespace of ReleaseCase.
void PrintTo(const ReleaseCase& c, std::ostream* out) {
    *out << "release at " << c.x << "," << c.y;
}

class GUIMenuRelease : public GUIMenuTest, public testing::WithParamInterface<ReleaseCase> {};

// The cases stand on both sides of each border: y 103 misses and 104 hits, x 216 hits and 217
// misses. An action keeps the callback from running, since chosen must hold exactly one entry, and
// the separator and the disabled row choose nothing.
TEST_P(GUIMenuRelease, ChoosesTheRowUnderThePoint) {
    const ReleaseCase& c = GetParam();
    menu->OnReleaseInternal(c.x, c.y);
    std::vector<std::string> expected;
    if (*c.chosen != '\0') {
        expected.push_back(c.chosen);
    }
    EXPECT_EQ(chosen, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GUIMenuRelease,
                         testing::Values(ReleaseCase{150, 103, ""}, ReleaseCase{150, 104, "action1"},
                                         ReleaseCase{150, 123, "action1"}, ReleaseCase{150, 124, ""},
                                         ReleaseCase{150, 150, ""}, ReleaseCase{150, 170, "callback3"},
                                         ReleaseCase{103, 110, ""}, ReleaseCase{104, 110, "action1"},
                                         ReleaseCase{216, 110, "action1"}, ReleaseCase{217, 110, ""},
                                         ReleaseCase{150, 184, ""}));

TEST_F(GUIMenuTest, RowWithoutActionOrCallbackDoesNothing) {
    menu->menuCallback = nullptr;
    menu->OnReleaseInternal(150, 170);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(menu->GetItemCount(), 4);
}

TEST_F(GUIMenuTest, DrawsFrameHoverBarAndSeparatorInItsColours) {
    menu->SetFrameColors(0xff3c3c3c, 0xff0a0a0a);
    // Points at the disabled row before the records are cleared, so they hold the one draw that
    // follows.
    test.gui.OnMouseMove(150, 150);
    theme->calls.clear();
    test.engine.Reset();
    test.gui.Draw();
    EXPECT_EQ(theme->calls, (std::vector<std::string>{
                                "Frame(100, 100, 120, 86, 0xff3c3c3c, 0xff0a0a0a, 0xff000000, 0x400, 0)"}));
    // The separator is two lines in the middle of its row, 124 + 9 = 133 and 134, inset by 10 on
    // each side: 120 - 20 = 100 wide.
    EXPECT_EQ(test.engine.Texts("FillRect"), (std::vector<std::string>{
                                                 "FillRect(0xff0a0a0a, 110, 133, 100, 1, 0, false)",
                                                 "FillRect(0xff3c3c3c, 110, 134, 100, 1, 0, false)",
                                                 "FillRect(0x60808080, 104, 144, 112, 19, 0, false)",
                                             }))
        << "disabled rows are highlighted too";
}

TEST_F(GUIMenuTest, LongLabelIsCutAndEndsInDots) {
    test.UseFixedWidthFont(6);
    menu->items[0].label = "ABCDEFGHIJKLMNOPQRST";
    test.engine.Reset();
    test.gui.Draw();
    std::vector<RecordingGraphicsEngine::Call> batches;
    std::copy_if(test.engine.calls.begin(), test.engine.calls.end(), std::back_inserter(batches),
                 [](const auto& call) { return call.op == "DrawTextureBatch"; });
    // Stops the test before batches[4] could read past the end.
    ASSERT_GE(batches.size(), 5u);
    const auto& text = batches[4]; // after the four outline passes
    EXPECT_EQ(text.quads.size(), 15u + 3u) << "room 120 - 30 holds 15 glyphs of 6, then the dots";
    EXPECT_EQ(text.quads.front().x, 110.f);
    EXPECT_EQ(text.quads.front().y, 100.f + 5 + 2);
}

TEST_F(GUIMenuTest, EmptyMenuDrawsNothing) {
    auto* empty = new GUIMenu;
    empty->SetRect(10, 10, 50, 50);
    test.gui.AddControl(empty, true);
    theme->calls.clear();
    test.gui.Draw();
    EXPECT_TRUE(theme->calls.empty());
}

TEST_F(GUIMenuTest, OpensUpwardsWhenItWouldLeaveTheWindowAtTheBottom) {
    auto* low = new GUIMenu;
    // The bottom would be 590 + 66 = 656 in a window 600 high, so the draw moves the menu up by
    // its own height to 524. It then ends at 590, which is why a second draw leaves it there.
    // Having no items does not prevent the move.
    low->SetRect(10, 600 - 10, 100, 66);
    test.gui.AddControl(low, true);
    test.gui.Draw();
    EXPECT_EQ(low->y, 600 - 10 - 66);
    test.gui.Draw();
    EXPECT_EQ(low->y, 600 - 10 - 66) << "once inside the window it stays";
}

} // namespace
