// The reward window: pages queue and the button turns them, the window's size follows the page
// in front, default texts, the bound of queued pages, cells that never light up under the
// pointer, and it closes and opens again.
#include "dialogs/items_economy/RewardWindow.h"

#include "DrawnFrame.h"
#include "GuiTestWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Every value follows from the index, so an entry can be recognised later: index 6 has the id
// 3106, a count of 7 and the name "item 6".
std::vector<LootReward> Rewards(int n) {
    std::vector<LootReward> rewards;
    for (int i = 0; i < n; ++i)
        rewards.push_back({static_cast<uint32_t>(3100 + i), static_cast<uint16_t>(i + 1), "item " + std::to_string(i)});
    return rewards;
}

class RewardWindowTest : public testing::Test {
protected:
    RewardWindowTest() { test.UseFixedWidthFont(7); }
    GUIDialog* Dialog() { return dynamic_cast<GUIDialog*>(test.gui.FindWindow(RewardWindow::WindowId)); }
    GUIButton* Button() { return dynamic_cast<GUIButton*>(test.gui.FindControl(RewardWindow::ButtonId)); }
    void Frame() { test.gui.Draw(); }

    GuiTestWindow test{1000, 700};
    RewardWindow window{test.window};
};

TEST_F(RewardWindowTest, TheWindowIsSizedForThePageInFront) {
    struct Case {
        int entries;
        int width, height;
    };
    // Four entries fit in a row and each row adds 48 to a height of 116: none gives 116, four give
    // 164 and five need a second row, 212. Without entries the width drops to 64. The empty page
    // follows the largest one, so the window also has to shrink.
    for (const Case& c : {Case{5, 256, 212}, Case{0, 64, 116}, Case{4, 256, 164}}) {
        SCOPED_TRACE(c.entries);
        window.OpenWindow(Rewards(c.entries), "", "");
        Frame();
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(Dialog()->width, c.width);
        EXPECT_EQ(Dialog()->height, c.height);
        EXPECT_EQ(Dialog()->x, (1000 - c.width) / 2);
        EXPECT_EQ(Dialog()->y, (700 - c.height) / 2);
        EXPECT_EQ(Button()->x, Dialog()->x + c.width / 2 - 40);
        EXPECT_EQ(Button()->y, Dialog()->y + c.height - 36);
        // Without closing here the next case would queue as a second page behind this one, and the
        // window would keep the old size.
        window.Close();
        Frame();
    }
}

TEST_F(RewardWindowTest, MessagesQueueAsPagesThatTheButtonTurnsThenCloses) {
    // The empty title and text are there to bring out the defaults, "Quest" and "You got these
    // items:".
    window.OpenWindow(Rewards(1), "", "");
    window.OpenWindow(Rewards(5), "Rat Hunter", "The meadow thanks you:");
    window.OpenWindow(Rewards(2), "Last", "");
    Frame();
    EXPECT_EQ(Dialog()->title, "Quest");
    EXPECT_EQ(window.ShownText(), "You got these items:");
    EXPECT_EQ(Button()->label, "Next");
    EXPECT_EQ(Dialog()->height, 164) << "sized for the page in front";

    // Turning a page drops the one in front, so the front of the queue is always the page shown.
    // The button says "Next" while another page waits behind it and "Close" on the last.
    ASSERT_TRUE(test.Click(RewardWindow::ButtonId));
    Frame();
    EXPECT_EQ(Dialog()->title, "Rat Hunter");
    EXPECT_EQ(window.ShownText(), "The meadow thanks you:");
    EXPECT_EQ(window.GetPages().front().entries.size(), 5u);
    EXPECT_EQ(Dialog()->height, 212) << "a page of more rows stays inside";
    EXPECT_EQ(Button()->label, "Next");
    ASSERT_TRUE(test.Click(RewardWindow::ButtonId));
    Frame();
    EXPECT_EQ(Button()->label, "Close");
    ASSERT_TRUE(test.Click(RewardWindow::ButtonId));
    Frame();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_TRUE(window.GetPages().empty());

    window.OpenWindow(Rewards(3), "Again", "");
    Frame();
    EXPECT_TRUE(window.IsOpen());
    EXPECT_EQ(Dialog()->title, "Again");
    EXPECT_EQ(window.GetPages().size(), 1u);

    ASSERT_TRUE(test.Click(RewardWindow::ButtonId));
    // No frame is drawn between the click that closes the last page and this call, so the new
    // reward meets a window that is still on its way out.
    window.OpenWindow(Rewards(2), "Right after", "");
    Frame();
    ASSERT_TRUE(window.IsOpen()) << "a reward that comes in the frame the last one closed in is shown";
    EXPECT_EQ(Dialog()->title, "Right after");
}

TEST_F(RewardWindowTest, EntriesGetHoverTextsAndTheQueueKeepsItsBound) {
    // Four more pages are sent than the queue may hold, and the surplus must be dropped.
    for (size_t i = 0; i < RewardWindow::MaxPages + 4; ++i)
        window.OpenWindow(Rewards(255), "", "");
    EXPECT_EQ(window.GetPages().size(), RewardWindow::MaxPages);
    Frame();
    const RewardWindow::Entry& entry = window.GetPages().front().entries[6];
    EXPECT_EQ(entry.hoverText, "item 6");
    EXPECT_EQ(entry.item->GetCount(), 7);
}

TEST_F(RewardWindowTest, ACellUnderThePointerDrawsAsOneAwayFromIt) {
    window.OpenWindow(Rewards(5), "", "");
    Frame();
    // The cells begin 32 to the right of the window's corner and 62 below it.
    const int left = Dialog()->x + 32;
    const int top = Dialog()->y + 62;
    // The point 5, 5 lies outside the centred window, so the frame drawn now shows all cells
    // without the pointer and serves as the pattern for the others.
    test.gui.OnMouseMove(5, 5);
    const std::vector<std::string> away = DrawnFrame(test);
    // The first cell, then the fifth, which starts the second row.
    for (auto [x, y] : {std::pair{left + 21, top + 21}, std::pair{left + 1, top + 48 + 41}}) {
        // The whole frame is compared, so any highlight or other change under the pointer would
        // show. The fifth cell starts 48 further down, the height of one row.
        test.gui.OnMouseMove(x, y);
        EXPECT_EQ(DrawnFrame(test), away) << x << ", " << y;
    }
}

} // namespace
