// The login screen as the main loop shows it, through the frame cache, against the same frame
// drawn straight into the window: at rest, after a change and while the slideshow cross-fades.
#include "login/WelcomeScreen.h"

#include "FakeClock.h"
#include "StartedClient.h"
#include "WindowPixels.h"
#include "app/Main.h"
#include "dialogs/library_social/CrashReportingConsentDialog.h"
#include "engine/FrameCache.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t OpaqueBlack = 0xff000000;
// The slideshow holds a picture for 6 seconds, then fades for 0.6.
constexpr int64_t HoldMs = 6000;
constexpr int64_t FadeMs = 600;

class WelcomeScreenFrameTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client.Start());
        window = client.App().GetWindow();
        gui = window->GetGUI();
        if (GUIControl* consent = gui->FindControl(CrashReportingConsentDialog::WindowId))
            gui->RemoveControl(consent, true);
        // No blinking caret: frames at rest are alike however the clock moves.
        gui->focus = nullptr;
        // Every picture of the slideshow is scaled in the first frames.
        for (int frame = 0; frame < 4; ++frame)
            client.RunOneFrame();
    }

    // One pass of the main loop, after which the clock reads what it read while the frame was
    // drawn (the frame limiter's wait moved it on), so that a straight frame shows the same moment.
    void Frame() {
        const int64_t drawnAt = clock.SteadyNanoseconds();
        client.RunOneFrame();
        clock.AdvanceNanoseconds(drawnAt - clock.SteadyNanoseconds());
    }

    // What the window shows now.
    std::vector<uint32_t> Shown() { return WindowPixels(*window); }

    // The frame the main loop draws, drawn straight into the window.
    std::vector<uint32_t> Straight() {
        KGraphics* graphics = window->GetGraphics();
        graphics->Clear(OpaqueBlack);
        client.App().GetWelcomeScreen()->Draw();
        gui->Draw();
        gui->DrawTooltips();
        return Shown();
    }

    FrameCache& Cache() { return window->GetFrameCache(); }

    FakeClock clock;
    StartedClient client;
    KWindow* window = nullptr;
    KGUI* gui = nullptr;
};

TEST_F(WelcomeScreenFrameTest, AtRestTheKeptFrameIsTheStraightOne) {
    Frame();
    EXPECT_EQ(Cache().LastRedrawnPixels(), 0);
    EXPECT_FALSE(Cache().LastCopied()) << "the window still showed the frame";
    const std::vector<uint32_t> shown = Shown();
    EXPECT_EQ(shown, Straight());
}

TEST_F(WelcomeScreenFrameTest, TypedTextShowsInTheNextFrame) {
    const std::vector<uint32_t> before = Shown();
    dynamic_cast<GUITextbox*>(gui->FindControl(WelcomeScreen::LoginNameBoxId))->SetText("demo");
    Frame();
    EXPECT_GT(Cache().LastRedrawnPixels(), 0);
    EXPECT_LT(Cache().LastRedrawnPixels(), window->GetWidth() * window->GetHeight() / 10) << "only the box";
    EXPECT_EQ(Cache().LastCopiedPixels(), Cache().LastRedrawnPixels()) << "the window kept the rest";
    const std::vector<uint32_t> shown = Shown();
    EXPECT_NE(shown, before);
    EXPECT_EQ(shown, Straight());
}

TEST_F(WelcomeScreenFrameTest, TheCrossFadeShowsWhatStraightDrawingShows) {
    // Half way through the first fade, then a little later.
    clock.AdvanceMilliseconds(HoldMs + FadeMs / 2);
    Frame();
    std::vector<uint32_t> shown = Shown();
    EXPECT_LE(FarthestChannel(shown, Straight()), 3);
    clock.AdvanceMilliseconds(FadeMs / 6);
    Frame();
    EXPECT_EQ(Cache().LastLayerPixels(), 0) << "the interface stood still";
    EXPECT_EQ(Cache().LastRedrawnPixels(), 0) << "the kept picture waits";
    shown = Shown();
    EXPECT_LE(FarthestChannel(shown, Straight()), 3);
    // The next picture at rest: exactly the straight frame again.
    clock.AdvanceMilliseconds(FadeMs);
    Frame();
    shown = Shown();
    EXPECT_EQ(shown, Straight());
}

} // namespace
