/*
 * Feeds landing data and a fixed clock to the news dialog and reads back its list rows, the pages
 * it opens and its position. The fixture fills a LandingData, SetNews turns it into rows, and Rows
 * flattens each row to one string, so order, wording and row limits are compared together. Each
 * time is an offset from Now, so the results do not depend on the real clock. The page addresses
 * come from a recorder that has to exist before rows or buttons are activated.
 */
#include "dialogs/library_social/GameNewsDialog.h"

#include "GuiTestWindow.h"
#include "WebPageRecorder.h"
#include "gui/GUIButton.h"
#include "gui/GUISelect.h"
#include "login/LoginServiceRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int64_t Now = 1800000000;

class GameNewsDialogTest : public testing::Test {
protected:
    GameNewsDialogTest() {
        test.UseFixedWidthFont(6);
        test.gui.AddControl(dialog, true);
        landing.loaded = true;
    }

    // Each row as "text | right-hand text".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        GUISelect* list = dialog->GetList();
        for (int i = 0; i < list->GetRowCount(); ++i)
            rows.push_back(list->GetItem(i)->text + " | " + list->GetItem(i)->rightText);
        return rows;
    }

    GuiTestWindow test;
    GameNewsDialog* dialog = new GameNewsDialog;
    LandingData landing;
};

TEST_F(GameNewsDialogTest, ShowsLoadingUntilTheLandingDataArrive) {
    landing.loaded = false;
    // This item must not appear: while loaded is false, the single "Loading..." row stands in for
    // whatever news is already there.
    landing.news.push_back({1, "ignored", "d"});
    dialog->SetNews(landing, Now);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Loading... | "});
}

TEST_F(GameNewsDialogTest, EventsReadLiveUpcomingOrNothing) {
    // An event is live from its start up to, but not including, its end, so the one ending exactly
    // at Now shows no text. "Soon" starts 5400 seconds ahead, which reads as 1 hour 30 minutes.
    landing.events = {{"Running", Now - 10, Now + 10},
                      {"Ended", Now - 20, Now - 10},
                      {"Soon", Now + 90 * 60, Now + 3 * 60 * 60},
                      {"Ends now", Now - 10, Now}};
    dialog->SetNews(landing, Now);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Latest News | ", "Event Calendar | ", "Running | Live now!",
                                                "Ended | ", "Soon | in 1 hour 30 minutes", "Ends now | "}));
}

TEST_F(GameNewsDialogTest, TheCountdownLeadsAndTheRowLimitsHold) {
    landing.countdown = LandingCountdown{"Save in %s (%s)", "Saved", Now + 61};
    for (int i = 1; i <= 8; ++i)
        landing.news.push_back({i, "News " + std::to_string(i), "2026-01-0" + std::to_string(i)});
    for (int i = 1; i <= 10; ++i)
        landing.events.push_back({"Event " + std::to_string(i), Now + 1000, Now + 2000});
    dialog->SetNews(landing, Now);
    std::vector<std::string> rows = Rows();
    // One countdown row, the "Latest News" heading and four of the eight news items make six rows.
    // The calendar heading and five of the ten events make the other six.
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0], "Save in 1 minute 1 second (1 minute 1 second) | ");
    EXPECT_EQ(dialog->GetList()->GetItem(0)->color, 0xff007ee6u);
    EXPECT_EQ(dialog->GetList()->selected, 1) << "the countdown row is not shown selected";
    EXPECT_EQ(rows[5], "News 4 | 2026-01-04") << "six rows before the calendar";
    EXPECT_EQ(rows[6], "Event Calendar | ");
    EXPECT_EQ(rows[11], "Event 5 | in 16 minutes 40 seconds");

    dialog->SetNews(landing, Now + 61);
    EXPECT_EQ(Rows()[0], "Saved | ") << "at the countdown's second the message after";
}

TEST_F(GameNewsDialogTest, OnlyNumberedRowsAndTheButtonsOpenPages) {
    WebPageRecorder pages;
    // A negative id still opens its article, here -7, while id 0 adds no article page.
    landing.news = {{-7, "Old", "d"}, {0, "Zero", "d"}};
    dialog->SetNews(landing, Now);
    GUISelect* list = dialog->GetList();
    for (int i = 0; i < list->GetRowCount(); ++i)
        list->onActivate(*list->GetItem(i));
    for (GUIControl* child : dialog->children)
        if (auto* button = dynamic_cast<GUIButton*>(child))
            button->Click(-1, -1);
    const std::string tag = "?utm_campaign=client&utm_source=client&utm_medium=Linux";
    const std::string site = "https://www.talvrinonline.com";
    EXPECT_EQ(pages.Pages(), (std::vector<std::string>{
                                 site + "/news/article/-7" + tag,
                                 site + "/" + tag,
                                 site + "/community/events" + tag,
                                 site + "/community/discord" + tag,
                                 site + "/community" + tag,
                             }));
}

TEST_F(GameNewsDialogTest, ItCannotBeDragged) {
    test.gui.Draw();
    int x = dialog->x;
    // The press lands five pixels below the top edge and the pointer then travels 50 to the right,
    // so a dialog that followed it would end at x + 50.
    test.gui.OnMouseDown(x + 100, dialog->y + 5, 0);
    test.gui.OnMouseMove(x + 150, dialog->y + 50);
    test.gui.OnMouseUp(x + 150, dialog->y + 50, 0);
    EXPECT_EQ(dialog->x, x);
}

} // namespace
