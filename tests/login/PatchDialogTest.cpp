/*
 * Runs the patch dialog on a test window through its whole course: opening, polling while the
 * archive downloads, then handing over, failing or being cancelled. Poll returns true while the
 * dialog still has work and false once the modal loop should end; the outcome is then read from
 * HandedOver, the message box text and the staging folder. The server's controls slow the archive
 * down or damage it, to hold the dialog in a chosen phase. Window removal takes effect with the
 * next drawn frame, so several tests depend on when Draw is called. The last tests cover the
 * download function, the package address and the progress calculation without a window.
 */
#include "login/PatchDialog.h"

#include "gui/GUIText.h"
#include "gui/KGUI.h"
#include "login/ServiceAddress.h"

#include <filesystem>
#include <memory>
#include <set>

#include "ClosedLoopbackPort.h"
#include "GuiTestWindow.h"
#include "MessageBoxRecorder.h"
#include "ScopedEnvironment.h"
#include "ServiceTest.h"
#include "TempFolder.h"
#include "WaitUntil.h"

namespace {

// One above the 811 that the dialog reports as this client's version, so the offer counts as
// newer.
constexpr int OfferedVersion = 812;
constexpr int NoFocus = -1;

// A patch dialog on a test window against the development server, whose download address and
// staging folder are this test's own.
class PatchDialogTest : public ServiceTest {
protected:
    // Both variables are set before a test can build a dialog. dataFolder is declared ahead of
    // them because members are initialised in declaration order and its path is needed here.
    PatchDialogTest() : service("TALVRIN_SERVICE", BaseUrl()), data("XDG_DATA_HOME", dataFolder.Path()) {}

    // Gives an empty string both when no message box is up and when its text is empty, so tests
    // use "" to state that no message was shown.
    std::string ShownText() {
        auto* text = dynamic_cast<GUIText*>(test.gui.FindControl(KGUI::MessageBoxTextId));
        return text ? text->text : "";
    }
    // Polls until the dialog ends the modal loop; the progress values seen on the way.
    std::vector<int> PollToEnd(PatchDialog& dialog) {
        // The package is asked for anew in each round, because the dialog may have none: after a
        // failed download GetPackage returns null. The round that ends the loop can still add a
        // value.
        std::vector<int> seen;
        EXPECT_TRUE(WaitUntil([&] {
            bool going = dialog.Poll();
            if (dialog.GetPackage())
                seen.push_back(dialog.GetPackage()->progress);
            return !going;
        }));
        return seen;
    }
    std::string Staged(const std::string& name) { return dataFolder.File("TalvrinOnline/" + name); }

    TempFolder dataFolder;
    ScopedEnvironment service;
    ScopedEnvironment data;
    GuiTestWindow test;
    MessageBoxRecorder systemBoxes;
};

TEST_F(PatchDialogTest, AVersionNotNewerThanOursIsRefusedWithoutADownload) {
    for (int version : {811, 0}) {
        // The earlier window's removal waits for a frame.
        test.gui.Draw();
        PatchDialog dialog(test.window, version, NoFocus);
        ASSERT_TRUE(dialog.OpenWindow());
        // The very first Poll ends the loop, and the empty request list checked at the end shows
        // that the refusal came before any download.
        EXPECT_FALSE(dialog.Poll());
        std::string shown = version == 0 ? "475" : "811";
        EXPECT_EQ(ShownText(), "Version " + shown +
                                   " is not newer than this client's 811. Download the update from "
                                   "www.talvrinonline.com.");
        EXPECT_FALSE(dialog.HandedOver());
    }
    EXPECT_TRUE(Requests().empty());
}

TEST_F(PatchDialogTest, AMissingArchiveShowsTheResponseCode) {
    PatchDialog dialog(test.window, OfferedVersion, NoFocus);
    ASSERT_TRUE(dialog.OpenWindow());
    PollToEnd(dialog);
    EXPECT_EQ(ShownText(), "Response code 404. Download the update from www.talvrinonline.com.");
    EXPECT_EQ(dialog.GetPackage(), nullptr);
    // Exactly one request: a missing archive is not tried again. The version appears twice in the
    // path, as the folder and in the file name.
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0]["path"], "/downloads/812/talvrin_812_linux.zip");
}

TEST_F(PatchDialogTest, TheProgressRisesWhileTheArchiveComesAndItIsStagedForTheUpdater) {
    // Stretches the download so that polling can catch it half way: 200000 in pieces of 16384
    // makes at least 13 pieces, 20 milliseconds apart.
    Server().Control("web/update", R"({"padding": 200000, "chunk": 16384, "delay_ms": 20})");
    PatchDialog dialog(test.window, OfferedVersion, NoFocus);
    ASSERT_TRUE(dialog.OpenWindow());
    std::vector<int> seen = PollToEnd(dialog);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // A value strictly between 0 and 100 is required, since a jump from 0 straight to 100 would
    // pass the sorting check as well.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](int percent) { return percent > 0 && percent < 100; }));
    EXPECT_TRUE(dialog.HandedOver());
    EXPECT_TRUE(std::filesystem::exists(Staged("Talvrin")));
    EXPECT_TRUE(std::filesystem::exists(Staged("talvrin.gfx")));
    EXPECT_FALSE(std::filesystem::exists(Staged("patch")));
    // No updater lies next to the test program: the player is asked to run it by hand.
    ASSERT_EQ(systemBoxes.Boxes().size(), 1u);
    EXPECT_EQ(systemBoxes.Boxes()[0].title, "Patching");
    EXPECT_EQ(systemBoxes.Boxes()[0].text,
              "Patch files downloaded - please run patch manually with admin privileges.");
}

TEST_F(PatchDialogTest, ADamagedArchiveIsRefusedAndTheClientStays) {
    Server().Control("web/update", R"({"damage": "traversal"})");
    PatchDialog dialog(test.window, OfferedVersion, NoFocus);
    ASSERT_TRUE(dialog.OpenWindow());
    PollToEnd(dialog);
    EXPECT_EQ(ShownText(), "The update archive names a path instead of a file: ../talvrin.gfx. Download the "
                           "update from www.talvrinonline.com.");
    EXPECT_FALSE(dialog.HandedOver());
    // The bad name belongs to another entry, yet this file must not be staged either: one refused
    // name refuses the archive as a whole.
    EXPECT_FALSE(std::filesystem::exists(Staged("Talvrin")));
}

TEST_F(PatchDialogTest, CancelClosesTheWindowAndEndsTheLoop) {
    // Pieces of 1024 at 50 milliseconds each make nearly 200 pieces and about ten seconds, so the
    // download is still running when Cancel is clicked.
    Server().Control("web/update", R"({"padding": 200000, "chunk": 1024, "delay_ms": 50})");
    PatchDialog dialog(test.window, OfferedVersion, NoFocus);
    ASSERT_TRUE(dialog.OpenWindow());
    EXPECT_FALSE(dialog.OpenWindow()) << "one window at a time";
    EXPECT_TRUE(dialog.Poll());
    ASSERT_TRUE(test.Click(PatchDialog::CancelButtonId));
    EXPECT_FALSE(dialog.Poll());
    // The closed window leaves the GUI only with the next frame, so one is drawn before looking
    // for it.
    test.gui.Draw();
    EXPECT_EQ(test.gui.FindControl(PatchDialog::WindowId), nullptr);
    EXPECT_FALSE(dialog.HandedOver());
    EXPECT_EQ(ShownText(), "");
}

// Cancelling and patching again before the next frame: the new window is built, not taken for
// the old one on its way out, and it stays after the old one is gone.
TEST_F(PatchDialogTest, ACancelledWindowOnItsWayOutDoesNotHoldBackTheNextOne) {
    Server().Control("web/update", R"({"padding": 200000, "chunk": 1024, "delay_ms": 50})");
    auto first = std::make_unique<PatchDialog>(test.window, OfferedVersion, NoFocus);
    ASSERT_TRUE(first->OpenWindow());
    ASSERT_TRUE(test.Click(PatchDialog::CancelButtonId));
    EXPECT_FALSE(first->Poll());
    // Destroyed by hand, with no Draw since the click, so the first window is still waiting for
    // its removal when the second dialog opens.
    first.reset();
    PatchDialog second(test.window, OfferedVersion, NoFocus);
    EXPECT_TRUE(second.OpenWindow());
    // This frame takes the old window away, so a window found under the same id afterwards must be
    // the second dialog's.
    test.gui.Draw();
    EXPECT_NE(test.gui.FindControl(PatchDialog::WindowId), nullptr);
    EXPECT_TRUE(second.Poll());
}

// "Patch" pressed again (Enter on the offer's box) while the archive comes: the second dialog finds
// the window at work and goes, leaving the download running.
TEST_F(PatchDialogTest, ASecondPatchWhileOneDownloadsLeavesItRunning) {
    Server().Control("web/update", R"({"padding": 200000, "chunk": 1024, "delay_ms": 50})");
    PatchDialog running(test.window, OfferedVersion, NoFocus);
    ASSERT_TRUE(running.OpenWindow());
    {
        // The inner scope destroys this dialog before the checks below, so its destructor has to
        // leave alone a window that it did not open.
        PatchDialog again(test.window, OfferedVersion, NoFocus);
        EXPECT_FALSE(again.OpenWindow());
    }
    test.gui.Draw();
    EXPECT_NE(test.gui.FindControl(PatchDialog::WindowId), nullptr);
    EXPECT_TRUE(running.Poll());
}

TEST(WebServiceDownload, PlainHttpOutsideTheMachineIsRefusedAndTransportFailuresKeepLibcurlsText) {
    struct Case {
        std::string address;
        const char* error;
    };
    // The first two rows fail before anything is sent, one for plain http to another host and one
    // for its scheme. The third is http to this machine, so it passes that check and fails only
    // when connecting, with libcurl's own text.
    const std::vector<Case> cases = {
        {"http://download.example.com/812/talvrin_812_linux.zip", "The request was refused before it was sent"},
        {"ftp://127.0.0.1/talvrin_812_linux.zip", "The request was refused before it was sent"},
        {"http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/x.zip", "Couldn't connect to server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        WebTransfers transfers;
        UpdatePackage package;
        package.address = c.address;
        WebService::Download(transfers, package);
        // Nothing arrives without Poll, so the wait drives the transfer itself and ends on either
        // outcome; failure is asserted afterwards.
        EXPECT_TRUE(WaitUntil([&] {
            transfers.Poll();
            return package.failed || package.done;
        }));
        EXPECT_TRUE(package.failed);
        EXPECT_EQ(package.error, c.error);
        EXPECT_TRUE(package.data.empty());
    }
}

TEST(UpdatePackageAddress, NamesTheVersionAndThisPlatform) {
    ScopedEnvironment service("TALVRIN_SERVICE", std::nullopt);
    EXPECT_EQ(UpdatePackageAddress(812), "https://download.talvrinonline.com/812/talvrin_812_linux.zip");
}

TEST(DownloadProgress, IsTheFlooredShareAndZeroWhileTheLengthIsUnknown) {
    struct Case {
        double total, now;
        int percent;
    };
    // A total of -1 or 0 must give 0 rather than divide by it. Shares are rounded down: 5 of 1000
    // is 0.5 percent and gives 0, 999 of 1000 is 99.9 and gives 99, so 100 appears only when all
    // has come.
    for (Case c : std::vector<Case>{{-1, 500, 0}, {0, 0, 0}, {1000, 5, 0}, {1000, 10, 1}, {1000, 999, 99},
                                    {1000, 1000, 100}}) {
        // Starts at a value that no row expects, so a callback that wrote nothing would be
        // noticed. The callback's return value of 0 tells libcurl to carry on with the transfer.
        int percent = -7;
        EXPECT_EQ(WebService::ProgressCallback(&percent, c.total, c.now), 0);
        EXPECT_EQ(percent, c.percent) << c.now << " of " << c.total;
    }
}

} // namespace
