// The crash-report question and the About window as the login screen opens them.
#include "StartedClient.h"
#include "app/Main.h"
#include "dialogs/library_social/AboutDialog.h"
#include "dialogs/library_social/CrashReportingConsentDialog.h"
#include "engine/KWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIText.h"
#include "gui/KGUI.h"
#include "login/WelcomeScreen.h"
#include "settings/Options.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LoginScreenDialogs : public testing::Test {
protected:
    // A failed ASSERT_TRUE in SetUp keeps the test body from running, so no test goes on with the
    // null gui pointer.
    void SetUp() override {
        ASSERT_TRUE(client.Start());
        gui = client.App().GetWindow()->GetGUI();
    }

    // Looks at the direct children of the root, not through FindControl, so a window opened twice
    // under one id counts as 2.
    int Count(int id) {
        int count = 0;
        for (GUIControl* control : gui->root->children)
            count += control->id == id;
        return count;
    }

    // Finds a button by its label or a text by its content, first match in child order. A missing
    // window or label gives nullptr, which the callers dereference, so the window must be open and
    // the label exact.
    GUIControl* Child(int windowId, const std::string& label) {
        GUIControl* window = gui->FindControl(windowId);
        for (GUIControl* child : window ? window->children : std::list<GUIControl*>{}) {
            auto* button = dynamic_cast<GUIButton*>(child);
            auto* text = dynamic_cast<GUIText*>(child);
            if ((button && button->label == label) || (text && text->text == label))
                return child;
        }
        return nullptr;
    }

    StartedClient client;
    KGUI* gui = nullptr;
};

TEST_F(LoginScreenDialogs, AFreshConfigurationAsksOnceAndStoresTheAnswer) {
    ASSERT_EQ(Count(CrashReportingConsentDialog::WindowId), 1);
    // Starting the client has already put one consent window up. A separate dialog object with the
    // same window id must find that one and add none.
    CrashReportingConsentDialog another(*client.App().GetWindow(), [](bool) {});
    another.OpenWindow();
    EXPECT_EQ(Count(CrashReportingConsentDialog::WindowId), 1) << "no second window";

    client.RunOneFrame();
    client.Click(*Child(CrashReportingConsentDialog::WindowId, "Privacy Policy"));
    ASSERT_EQ(client.Pages().Pages().size(), 1u);
    EXPECT_EQ(client.Pages().Pages()[0], "https://www.talvrinonline.com/home/legal"
                                         "?utm_campaign=client&utm_source=client&utm_medium=Linux#crashreporting");
    client.RunOneFrame();
    EXPECT_EQ(Count(CrashReportingConsentDialog::WindowId), 1) << "the link leaves it open";

    client.Click(*Child(CrashReportingConsentDialog::WindowId, "Don't send bug reports"));
    client.RunOneFrame();
    EXPECT_EQ(Count(CrashReportingConsentDialog::WindowId), 0);
    Options* options = client.App().GetOptions();
    // A stored key with the value false is a different state from no key at all: the player has
    // answered, and the answer was no.
    EXPECT_TRUE(options->HasCrashReportingKey());
    EXPECT_FALSE(options->GetCrashReporting());
}

TEST_F(LoginScreenDialogs, AboutOpensOnceAndItsCloseButtonTakesItAway) {
    client.Click(WelcomeScreen::AboutButtonId);
    client.Click(WelcomeScreen::AboutButtonId);
    client.RunOneFrame();
    EXPECT_EQ(Count(AboutDialog::WindowId), 1);
    EXPECT_EQ(gui->defaultButtonId, AboutDialog::CloseButtonId);
    client.Click(AboutDialog::CloseButtonId);
    client.RunOneFrame();
    EXPECT_EQ(Count(AboutDialog::WindowId), 0);
}

TEST(AboutDialogText, TheYearNeverGoesBelowTheFirstOne) {
    EXPECT_EQ(AboutDialog::CopyrightLine(2031), "Copyright (c) Talvrin Online 2020-2031");
    // 1999 gives 2025 as the closing year, so the floor is not the 2020 that opens the range.
    EXPECT_EQ(AboutDialog::CopyrightLine(1999), "Copyright (c) Talvrin Online 2020-2025");
}

TEST(AboutDialogText, TheThanksMoveAPixelEveryFifteenMillisecondsAndStartOver) {
    // A line 100 wide in a window 342 wide travels 422 pixels before it starts again.
    struct Case {
        uint64_t elapsed;
        int offset;
    };
    // Whole steps of 15 ms count: 14 ms gives 0, 15 ms gives 1, 421 steps give the last offset
    // 421, and step 422 is 0 again. Another 30 ms after that restart gives 2.
    for (const Case& c : {Case{0, 0}, Case{14, 0}, Case{15, 1}, Case{421 * 15, 421}, Case{422 * 15, 0},
                          Case{422 * 15 + 30, 2}})
        EXPECT_EQ(AboutDialog::CreditsOffset(c.elapsed, 100, 342), c.offset) << c.elapsed;
    // The negative width of -500 outweighs the window's 342, so the span to travel is not positive
    // and the offset stays 0.
    EXPECT_EQ(AboutDialog::CreditsOffset(1000, -500, 342), 0) << "no division by a span of zero or less";
}

} // namespace
