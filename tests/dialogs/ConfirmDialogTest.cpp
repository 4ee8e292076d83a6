/*
 * Checks the question window with "OK" and "Cancel" that the rest of the program reaches through
 * ConfirmDialog::Instance(). Each test opens a question with a title, a text and an action, then
 * presses a button found by its label and looks at what ran and what is still open. Only one such
 * window exists at a time, so a question asked while another is open takes over that window. Most
 * of the tests concern this moment: which action "OK" runs, and what happens when an action asks a
 * question itself.
 */
#include "dialogs/library_social/ConfirmDialog.h"

#include "GuiTestWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The dialog on a 1000 by 700 window of its own.
class ConfirmDialogTest : public testing::Test {
protected:
    // Null when no question is open, which the tests use as the sign that the window is gone.
    GUIDialog* Window() { return static_cast<GUIDialog*>(gui->FindControl(ConfirmDialog::WindowId)); }

    // The dialog's button with that label.
    GUIButton* Button(const std::string& label) {
        for (GUIControl* child : Window()->children) {
            auto* button = dynamic_cast<GUIButton*>(child);
            if (button && button->label == label)
                return button;
        }
        return nullptr;
    }

    // The assertion leaves only this helper when the button is missing; the calling test goes on.
    void Press(const std::string& label) {
        GUIButton* button = Button(label);
        ASSERT_NE(button, nullptr) << label;
        test.Click(*button);
    }

    GuiTestWindow test{1000, 700};
    KGUI* gui = &test.gui;
    // Built on the test's own window before any test body runs, which is what Instance() then
    // hands out.
    ConfirmDialog dialog{test.window};
};

TEST_F(ConfirmDialogTest, HeightFollowsTheLineFeeds) {
    struct Case {
        const char* text;
        int height;
    };
    // One and two lines share the least height of 135, and four lines need 175. The window stays
    // centred on y = 350, with halves rounded down: 350 - 67 = 283 and 350 - 87 = 263.
    for (const Case& c : {Case{"one line", 135}, Case{"two\nlines", 135}, Case{"a\nb\nc\nd", 175}}) {
        ConfirmDialog::Instance()->OpenWindow("Title", c.text, [] {});
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Window()->requestedHeight, c.height) << c.text;
        EXPECT_EQ(Window()->y, 350 - c.height / 2) << c.text;
        EXPECT_EQ(Window()->x, 360);
        Press("Cancel");
        EXPECT_EQ(Window(), nullptr);
    }
}

TEST_F(ConfirmDialogTest, ASecondRequestReplacesTextAndActionButNotTheTitle) {
    std::vector<std::string> done;
    ConfirmDialog::Instance()->OpenWindow("First", "first text", [&] { done.push_back("first"); });
    GUIDialog* window = Window();
    ConfirmDialog::Instance()->OpenWindow("Second", "second text", [&] { done.push_back("second"); });
    // The same window object is used again, which is why the title of the first question remains.
    EXPECT_EQ(Window(), window);
    EXPECT_EQ(window->title, "First");
    Press("OK");
    EXPECT_EQ(done, std::vector<std::string>{"second"});
}

// "OK" held on one question while a second replaces it: the release confirms neither.
TEST_F(ConfirmDialogTest, OkHeldWhenASecondQuestionArrivesDoesNotConfirmIt) {
    std::vector<std::string> done;
    ConfirmDialog::Instance()->OpenWindow("First", "first text", [&] { done.push_back("first"); });
    gui->Draw();
    GUIButton* ok = Button("OK");
    ASSERT_NE(ok, nullptr);
    const int x = ok->x + ok->width / 2;
    const int y = ok->y + ok->height / 2;
    gui->OnMouseMove(x, y);
    gui->Draw();
    // The button is held down here, so the release below completes a click that began on the first
    // question.
    gui->OnMouseDown(x, y, 0);

    ConfirmDialog::Instance()->OpenWindow("Second", "second text", [&] { done.push_back("second"); });
    gui->OnMouseUp(x, y, 0);
    EXPECT_TRUE(done.empty());
    EXPECT_NE(Window(), nullptr) << "the second question waits for its answer";

    Press("OK");
    EXPECT_EQ(done, std::vector<std::string>{"second"});
}

TEST_F(ConfirmDialogTest, OkClosesBeforeTheActionSoTheActionMayAskAgain) {
    std::vector<std::string> done;
    ConfirmDialog::Instance()->OpenWindow("Outer", "text", [&] {
        done.push_back("outer");
        ConfirmDialog::Instance()->OpenWindow("Inner", "text", [&] { done.push_back("inner"); });
    });
    Press("OK");
    // The window found now was opened by the action. Closing after the action instead of before it
    // would have taken the inner question away.
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->title, "Inner");
    Press("Cancel");
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(done, std::vector<std::string>{"outer"});
    // With both questions answered, the focus must not point at a control of a closed window.
    EXPECT_EQ(gui->focus, nullptr);
}

// The action that asks again still has what it carries once the new question is stored.
TEST_F(ConfirmDialogTest, AnActionThatAsksAgainKeepsItsOwnStateWhileItRuns) {
    std::vector<std::string> done;
    const std::string carried = "a note long enough to be kept apart from the action itself";
    // `carried` is captured by copy and lives inside the action. Opening the inner question
    // replaces the stored action, so the running one has to be moved or copied out first, or the
    // push below would read a destroyed string.
    ConfirmDialog::Instance()->OpenWindow("Outer", "text", [&done, carried] {
        ConfirmDialog::Instance()->OpenWindow("Inner", "text", [] {});
        done.push_back(carried);
    });
    Press("OK");
    EXPECT_EQ(done, std::vector<std::string>{carried});
}

} // namespace
