// The tutorial's page window queues pages and turns them with its button; the completion window
// opens once and its pictures open the web site's pages.
#include "dialogs/items_economy/TutorialCompleteDialog.h"
#include "dialogs/items_economy/TutorialDialog.h"

#include "GuiTestWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUITextbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both dialogs run against one test window of 1024 by 768. Members are destroyed in reverse order,
// so the dialogs go before the page list and the window they refer to.
class TutorialDialogsTest : public testing::Test {
protected:
    // Gives null when no control has the id or it isn't a button; the tests dereference the result
    // unchecked, so ask only while the window is up.
    GUIButton* Button(int id) { return dynamic_cast<GUIButton*>(test.gui.FindControl(id)); }
    // Draws a frame before looking, because a removed window stays findable until the next frame
    // takes it.
    bool Open(int id) {
        test.gui.Draw();
        return test.gui.FindWindow(id) != nullptr;
    }

    GuiTestWindow test{1024, 768};
    std::vector<std::string> pages;
    TutorialDialog tutorial{test.window};
    TutorialCompleteDialog complete{test.window, [this](const std::string& page) { pages.push_back(page); }};
};

TEST_F(TutorialDialogsTest, PagesQueueAndTheButtonTurnsThem) {
    tutorial.ShowPage(500);
    ASSERT_TRUE(Open(TutorialDialog::WindowId));
    EXPECT_EQ(Button(TutorialDialog::ButtonId)->label, "Okay");
    tutorial.ShowPage(501);
    tutorial.ShowPage(502);
    EXPECT_EQ(tutorial.GetPages(), (std::deque<int>{500, 501, 502})) << "a second page queues";
    EXPECT_EQ(Button(TutorialDialog::ButtonId)->label, "Next >>");
    auto* dialog = test.gui.FindWindow(TutorialDialog::WindowId);
    // The screen's centre, 512 and 384, less 256 and 285 puts the corner at 256, 99.
    EXPECT_EQ(dialog->x, 512 - 256);
    EXPECT_EQ(dialog->y, 384 - 285);
    // Each click drops the front page: 501 and 502 remain after this one, so the label stays, and
    // the next leaves 502 alone, which brings back "Okay".
    test.Click(*Button(TutorialDialog::ButtonId));
    EXPECT_EQ(Button(TutorialDialog::ButtonId)->label, "Next >>");
    test.Click(*Button(TutorialDialog::ButtonId));
    EXPECT_EQ(Button(TutorialDialog::ButtonId)->label, "Okay");
    EXPECT_EQ(tutorial.GetPages().front(), 502);
    // Turning the last page leaves nothing to show, so the window closes.
    test.Click(*Button(TutorialDialog::ButtonId));
    EXPECT_FALSE(Open(TutorialDialog::WindowId));
    tutorial.ShowPage(503);
    ASSERT_TRUE(Open(TutorialDialog::WindowId)) << "opens again";
    EXPECT_EQ(tutorial.GetPages(), std::deque<int>{503});
    // One page is already queued, so these calls overrun the limit whatever its value; the queue
    // must stop at it.
    for (size_t i = 0; i < TutorialDialog::MaxPages + 10; ++i)
        tutorial.ShowPage(600);
    EXPECT_EQ(tutorial.GetPages().size(), TutorialDialog::MaxPages);
    tutorial.Close();
    EXPECT_FALSE(Open(TutorialDialog::WindowId));
    EXPECT_TRUE(tutorial.GetPages().empty());
}

TEST_F(TutorialDialogsTest, CompletionOpensOnceAndItsPicturesOpenTheSitesPages) {
    EXPECT_TRUE(complete.OpenWindow());
    EXPECT_FALSE(complete.OpenWindow()) << "a second message changes nothing";
    auto* dialog = dynamic_cast<GUIDialog*>(test.gui.FindWindow(TutorialCompleteDialog::WindowId));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Congratulations!");
    auto* text = dynamic_cast<GUITextbox*>(test.gui.FindControl(TutorialCompleteDialog::TextId));
    ASSERT_NE(text, nullptr);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text->GetText().rfind("Congratulations! You have completed the Beginner Tutorial.", 0), 0u);
    std::vector<GUIButton*> pictures;
    // Only buttons with a picture count, which leaves out the close button; they are collected in
    // child order, which the page order below relies on.
    for (GUIControl* child : dialog->children)
        if (auto* button = dynamic_cast<GUIButton*>(child); button && button->GetIcon() != 0)
            pictures.push_back(button);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0]->GetIcon(), 6601);
    test.Click(*pictures[0]);
    test.Click(*pictures[1]);
    EXPECT_EQ(pages, (std::vector<std::string>{"https://www.talvrinonline.com/library/fansites",
                                               "https://www.talvrinonline.com/library/map/Dizov"}));
    test.Click(*Button(TutorialCompleteDialog::CloseId));
    // The frame drawn here lets the closed window go, so the next opening succeeds.
    EXPECT_FALSE(Open(TutorialCompleteDialog::WindowId));
    EXPECT_TRUE(complete.OpenWindow());
}

} // namespace
