// "Prove you're a human": the puzzle and language shown, the close lock counting down on a fake
// clock, and that a second check while the window is open changes nothing.
#include "dialogs/library_social/HumanCheckDialog.h"

#include "GuiTestWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITextbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the human check dialog by moving a fake clock and reading the controls it builds. Each
// test opens the dialog with a puzzle number, draws frames so the countdown catches up with the
// clock, and then looks at the title, text, tabs or close button. Controls are found afresh by id
// for each check, because a closed window is replaced by a new one. Expected countdown labels are
// this text plus the seconds left in brackets.
constexpr const char* CloseText = "Close and complete challenge";

class HumanCheckDialogTest : public testing::Test {
protected:
    GUIDialog* Window() { return dynamic_cast<GUIDialog*>(test.gui.FindWindow(HumanCheckDialog::WindowId)); }
    // A missing text control gives an empty string, so a comparison fails with a readable message
    // instead of crashing on null.
    std::string Text() {
        auto* text = dynamic_cast<GUITextbox*>(test.gui.FindControl(HumanCheckDialog::TextId));
        return text ? text->GetText() : std::string();
    }
    GUIButton* CloseButton() {
        return dynamic_cast<GUIButton*>(test.gui.FindControl(HumanCheckDialog::CloseId));
    }
    // Answers from the first tab group among the window's children. The window must be open, since
    // its pointer is used unchecked.
    GUITab* Tab(int index) {
        for (GUIControl* child : Window()->children)
            if (auto* tabs = dynamic_cast<GUITabgroup*>(child))
                return tabs->GetTab(index);
        return nullptr;
    }

    // Declared ahead of the dialog because members are built in this order and the dialog's
    // constructor takes test.window.
    GuiTestWindow test{1000, 700};
    int64_t now = 1'700'000'000;
    // The lambda reads the member on each call, so a test that changes now moves the dialog's time
    // without telling it.
    HumanCheckDialog dialog{test.window, [this] { return now; }};
};

} // namespace

TEST_F(HumanCheckDialogTest, OpensCentredInEnglishWithFourLanguageTabs) {
    dialog.OpenWindow(0);
    GUIDialog* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title, "Prove you're a human");
    // Centring a width of 401 in 1000 leaves 299.5 on each side, expected as 300; a height of 260
    // in 700 leaves exactly 220.
    EXPECT_EQ(window->x, 300);
    EXPECT_EQ(window->y, 220);
    EXPECT_EQ(window->requestedWidth, 401);
    EXPECT_EQ(window->requestedHeight, 260);
    EXPECT_EQ(
        Text(),
        "Drag all stones on the white marble tiles. Flip the switch on the wall. Walk to the portal and use "
        "it to finish verification.\r\nYou have 90 seconds to complete this task, or you will be banned.");
    // The third last letter is the single byte 0xEA, the Latin-1 e with circumflex. The escape
    // ends there because s is no hex digit.
    const char* titles[] = {"English", "Portugu\xeas", "Espanol", "Polski"};
    for (int i = 0; i < HumanCheckDialog::Languages; ++i) {
        ASSERT_NE(Tab(i), nullptr) << i;
        EXPECT_EQ(Tab(i)->title, titles[i]);
    }
}

TEST_F(HumanCheckDialogTest, EachTabShowsThePuzzleInItsLanguage) {
    for (int puzzle = 0; puzzle < HumanCheckDialog::Puzzles; ++puzzle) {
        dialog.OpenWindow(puzzle);
        test.gui.Draw();
        // Runs backwards because a new window starts on tab 0: each click then really changes the
        // language, and English is shown again last.
        for (int language = HumanCheckDialog::Languages - 1; language >= 0; --language) {
            test.Click(*Tab(language));
            EXPECT_EQ(Text(), HumanCheckDialog::Instructions(puzzle, language)) << puzzle << " " << language;
            EXPECT_NE(Text().find("90"), std::string::npos) << "the time limit in every language";
        }
        now += HumanCheckDialog::CloseLockSeconds;
        ASSERT_TRUE(test.Click(HumanCheckDialog::CloseId));
        test.gui.Draw();
        ASSERT_EQ(Window(), nullptr);
    }
    // The loop compares the text with Instructions itself, so it would pass if both puzzles shared
    // one text; this rules that out. The std::string makes it compare characters, not pointers.
    EXPECT_NE(std::string(HumanCheckDialog::Instructions(0, 0)), HumanCheckDialog::Instructions(1, 0));
}

TEST_F(HumanCheckDialogTest, TheCloseButtonCountsTenSecondsDownBeforeItCloses) {
    dialog.OpenWindow(1);
    for (int left = 10; left >= 1; --left) {
        test.gui.Draw();
        EXPECT_EQ(CloseButton()->label, std::string(CloseText) + " (" + std::to_string(left) + ")");
        EXPECT_TRUE(CloseButton()->HasFlag(GUIControlFlag::Disabled));
        // Called directly, past the disabled button, so the refusal has to come from Close and not
        // just from the button's flag.
        dialog.Close();
        test.gui.Draw();
        ASSERT_NE(Window(), nullptr) << "locked with " << left << " seconds left";
        ++now;
    }
    test.gui.Draw();
    EXPECT_EQ(CloseButton()->label, CloseText);
    EXPECT_FALSE(CloseButton()->HasFlag(GUIControlFlag::Disabled));
    ASSERT_TRUE(test.Click(HumanCheckDialog::CloseId));
    test.gui.Draw();
    EXPECT_EQ(Window(), nullptr);

    dialog.OpenWindow(0);
    test.gui.Draw();
    EXPECT_EQ(CloseButton()->label, std::string(CloseText) + " (10)") << "a new window locks again";
}

TEST_F(HumanCheckDialogTest, AClockSetBackShowsMoreThanTenAndDelaysTheClose) {
    dialog.OpenWindow(0);
    now -= 5;
    test.gui.Draw();
    EXPECT_EQ(CloseButton()->label, std::string(CloseText) + " (15)");
    // Now nine seconds after opening (-5 + 14), one short of the ten the lock needs, so Close must
    // still refuse.
    now += 14;
    dialog.Close();
    test.gui.Draw();
    EXPECT_NE(Window(), nullptr);
}

TEST_F(HumanCheckDialogTest, ASecondCheckWhileOpenChangesNothingAndOtherPuzzlesOpenNothing) {
    dialog.OpenWindow(2);
    dialog.OpenWindow(-1);
    EXPECT_EQ(Window(), nullptr);
    dialog.OpenWindow(0);
    GUIDialog* window = Window();
    test.gui.Draw();
    test.Click(*Tab(3));
    now += 3;
    // Three seconds in, puzzle 1 is refused: the window keeps its address, puzzle 0 and the fourth
    // language, and the lock shows 10 - 3 = 7.
    dialog.OpenWindow(1);
    EXPECT_EQ(Window(), window);
    EXPECT_EQ(Text(), HumanCheckDialog::Instructions(0, 3));
    test.gui.Draw();
    EXPECT_EQ(CloseButton()->label, std::string(CloseText) + " (7)") << "the lock keeps counting";
}

TEST_F(HumanCheckDialogTest, ACheckWhileTheWindowIsClosingBuildsItAnew) {
    dialog.OpenWindow(0);
    test.gui.Draw();
    test.Click(*Tab(3));
    now += HumanCheckDialog::CloseLockSeconds;
    dialog.Close();
    // No frame runs between Close and this call, so the old window has not been cleared by drawing
    // yet. It must not count as open, or the new check would be dropped.
    dialog.OpenWindow(1);
    GUIDialog* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(), HumanCheckDialog::Instructions(1, 0)) << "the new puzzle, in English";
    test.gui.Draw();
    // The frame that finishes the old window's closing must leave the new one in place.
    EXPECT_EQ(Window(), window);
    EXPECT_EQ(CloseButton()->label, std::string(CloseText) + " (10)") << "a new window locks again";
    dialog.OpenWindow(0);
    EXPECT_EQ(Text(), HumanCheckDialog::Instructions(1, 0)) << "open again, it stays as it is";
}
