// The "Report" window: what it shows, what its buttons and Enter send, and that it closes each
// way and opens again.
#include "dialogs/library_social/ReportDialog.h"

#include "DrawnText.h"
#include "GuiTestWindow.h"
#include "gui/GUIDialog.h"
#include "gui/GUITextbox.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ReportDialogTest : public testing::Test {
protected:
    ReportDialogTest() { test.UseFixedWidthFont(7); }
    // Runs while the dialog member is being built, so the list its callback writes to is declared
    // before the dialog.
    ReportDialog::Requests Recording() {
        ReportDialog::Requests requests;
        requests.report = [this](const std::string& text) { sent.push_back(text); };
        return requests;
    }
    GUITextbox* Box() { return dynamic_cast<GUITextbox*>(test.gui.FindControl(ReportDialog::TextId)); }
    // Tells whether the window is open and does not open it. A frame is drawn first, so a window
    // closed just before has gone by the time it is looked up.
    bool Open() {
        test.gui.Draw();
        return test.gui.FindWindow(ReportDialog::WindowId) != nullptr;
    }

    GuiTestWindow test{1000, 700};
    std::vector<std::string> sent;
    ReportDialog dialog{test.window, Recording()};
};

} // namespace

TEST_F(ReportDialogTest, OpensCentredWithTheKeyboardOnItsTextAndEnterOnReport) {
    dialog.OpenWindow();
    auto* window = dynamic_cast<GUIDialog*>(test.gui.FindWindow(ReportDialog::WindowId));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title, "Report");
    // Centred at 300 and 240, the window measures 1000 - 2 * 300 = 400 by 700 - 2 * 240 = 220.
    EXPECT_EQ(window->x, 300);
    EXPECT_EQ(window->y, 240);
    EXPECT_EQ(window->requestedWidth, ReportDialog::Width);
    EXPECT_EQ(window->requestedHeight, ReportDialog::Height);
    ASSERT_NE(Box(), nullptr);
    // The box lies 20 to the right of the window's corner and 130 below it; the explanation drawn
    // above it starts at 20 and 40.
    EXPECT_EQ(Box()->x, 320);
    EXPECT_EQ(Box()->y, 370);
    EXPECT_EQ(test.gui.focus, Box());
    EXPECT_EQ(test.gui.defaultButtonId, ReportDialog::ReportId);

    test.engine.Reset();
    test.gui.Draw();
    std::vector<DrawnText> texts = DrawnTextsWithoutOutline(test.engine);
    // A result of 0 from find means the text starts with these words, so the rest of the
    // explanation may change without breaking the test.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const DrawnText& drawn) {
        return drawn.text.find("Report game bugs") == 0 && drawn.x == 320 && drawn.y == 280;
    }));
}

TEST_F(ReportDialogTest, OpeningAnOpenWindowLeavesItAsItIs) {
    dialog.OpenWindow();
    GUIControl* window = test.gui.FindWindow(ReportDialog::WindowId);
    // The typed text would be lost if the second call built the window anew or cleared its box.
    Box()->SetText("half typed");
    dialog.OpenWindow();
    EXPECT_EQ(test.gui.FindWindow(ReportDialog::WindowId), window);
    EXPECT_EQ(Box()->GetText(), "half typed");
}

struct ReportCase {
    const char* name;
    std::string text;
    // The button clicked, or Return pressed with 0.
    int button;
    // The texts that one round is expected to send; empty when nothing may be sent.
    std::vector<std::string> sent;
};

class ReportClosing : public ReportDialogTest, public testing::WithParamInterface<ReportCase> {};

// Every way out closes the window; only a report of a text sends; the window opens again after.
TEST_P(ReportClosing, ClosesAndSendsOnlyATypedReport) {
    const ReportCase& c = GetParam();
    // The second round proves that the window opens and works again after each way of closing it.
    // The text is set anew in both rounds.
    for (int round = 0; round < 2; ++round) {
        dialog.OpenWindow();
        ASSERT_TRUE(Open()) << "round " << round;
        Box()->SetText(c.text);
        if (c.button)
            ASSERT_TRUE(test.Click(c.button));
        else
            test.gui.OnKeyDown(SDLK_RETURN, SDLK_RETURN, false, false);
        EXPECT_FALSE(Open()) << "round " << round;
    }
    // Both rounds write to the same list, so the expected texts are doubled; for a case that sends
    // nothing the list stays empty.
    std::vector<std::string> twice = c.sent;
    twice.insert(twice.end(), c.sent.begin(), c.sent.end());
    EXPECT_EQ(sent, twice);
}

// The case's name becomes part of the test's name, so it must be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, ReportClosing,
    testing::Values(ReportCase{"ReportSendsTheText",
                               "Bot at the harbour: Grimbold",
                               ReportDialog::ReportId,
                               {"Bot at the harbour: Grimbold"}},
                    ReportCase{
                        "EnterSendsTheText", "Wall bug north of the pond", 0, {"Wall bug north of the pond"}},
                    ReportCase{"AnEmptyReportSendsNothing", "", ReportDialog::ReportId, {}},
                    ReportCase{"CancelSendsNothing", "never mind", ReportDialog::CancelId, {}}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });
