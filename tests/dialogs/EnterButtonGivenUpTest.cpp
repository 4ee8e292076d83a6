// A window that names its button for Enter gives it up as it closes: a later Enter presses no
// namesake of that button in another window, only the button of another window that named the
// same one and stays open.
#include "dialogs/items_economy/ItemEditDialog.h"
#include "dialogs/items_economy/OutfitWindow.h"
#include "dialogs/items_economy/SummonMonsterDialog.h"
#include "dialogs/items_economy/TutorialDialog.h"
#include "dialogs/library_social/AboutDialog.h"
#include "dialogs/library_social/PetEditDialog.h"
#include "dialogs/library_social/QuitDialog.h"
#include "dialogs/library_social/ReportDialog.h"

#include "GuiTestWindow.h"
#include "ScopedItemTypes.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks that a closing window takes its claim on the Enter key with it. The fixture holds one
// GUI, the dialogs that are built on its window, and a count of presses on a decoy button. Each
// test opens windows, draws a frame, clicks the button that closes one of them, draws again so
// that the closing is carried out, and then sends Return. The first test closes the window that
// named its button while a decoy with the same id stays on screen; the second leaves open another
// window that named that id.
class EnterButtonGivenUpTest : public testing::Test {
protected:
    EnterButtonGivenUpTest() {
        test.OpenNativeWindow();
        test.UseFixedWidthFont(7);
    }

    void Frame() {
        test.window.ProcessEvents();
        test.gui.Draw();
    }

    // A window in a corner with a button of that id, counting its presses.
    GUIDialog& Namesake(int id) {
        auto* dialog = new GUIDialog;
        dialog->id = NamesakeWindowId;
        dialog->SetRect(0, 0, 60, 60);
        auto* button = new GUIButton;
        button->id = id;
        button->SetRect(5, 25, 50, 25);
        button->onClick = [this](int, int) { ++namesakePresses; };
        dialog->AddChild(button, true);
        test.gui.AddControl(dialog, false);
        return *dialog;
    }

    static constexpr int NamesakeWindowId = 900;
    // Declared before the dialogs because they are constructed with its window: members are built
    // in this order and destroyed in reverse, so the GUI outlives them. The dialogs are also
    // constructed before the constructor's body opens the native window and sets the font.
    GuiTestWindow test{1024, 768};
    ScopedItemTypes items;
    int namesakePresses = 0;
    SummonMonsterDialog summon{test.window, {}};
    TutorialDialog tutorial{test.window};
    QuitDialog quit{test.window, [] {}};
    ReportDialog report{test.window, {}};
    OutfitWindow outfit{test.window, {}};
};

TEST_F(EnterButtonGivenUpTest, ClosingAWindowLeavesEnterWithNoButton) {
    struct Case {
        const char* name;
        int windowId;
        int enterId;
        // Equal to enterId where the button named for Enter is also the one that closes the
        // window, as for the tutorial; different where Enter would confirm and the click cancels,
        // as for Summon Monster.
        int closeId;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"Summon Monster, Cancel", SummonMonsterDialog::WindowId, SummonMonsterDialog::SummonId,
         SummonMonsterDialog::CancelId, [this] { summon.OpenWindow({{"Rat", 20}}); }},
        {"tutorial, Okay", TutorialDialog::WindowId, TutorialDialog::ButtonId, TutorialDialog::ButtonId,
         [this] { tutorial.ShowPage(500); }},
        {"Quit Client, Cancel", QuitDialog::WindowId, QuitDialog::CancelId, QuitDialog::CancelId,
         [this] { quit.OpenWindow(); }},
        {"About, Close", AboutDialog::WindowId, AboutDialog::CloseButtonId, AboutDialog::CloseButtonId,
         [this] { (new AboutDialog(test.window))->OpenWindow(); }},
        {"Report, Cancel", ReportDialog::WindowId, ReportDialog::ReportId, ReportDialog::CancelId,
         [this] { report.OpenWindow(); }},
        {"Character Builder, Close", OutfitWindow::WindowId, OutfitWindow::SaveId, OutfitWindow::CloseId,
         [this] {
             outfit.AddOutfit({4780});
             outfit.OpenWindow();
         }},
        {"Edit Item, Save", ItemEditDialog::WindowId, ItemEditDialog::SaveId, ItemEditDialog::SaveId,
         [this] { test.gui.AddControl(new ItemEditDialog({0xFFFF, 0, 3}, "herbs", 0, "", {}), true); }},
        {"Edit Pet, Save", PetEditDialog::WindowId, PetEditDialog::SaveId, PetEditDialog::SaveId,
         [this] { test.gui.AddControl(new PetEditDialog("Fang", {}), true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The decoy goes in before the window under test and carries the id that window will name.
        // If the id stayed set after the closing, Enter could find this button by it and the count
        // would rise.
        GUIDialog& namesake = Namesake(c.enterId);
        c.open();
        Frame();
        // Without this the later check for 0 would prove nothing, since a window that never named
        // a button also leaves 0.
        ASSERT_EQ(test.gui.defaultButtonId, c.enterId);
        // Looked up inside its own window, because the decoy has the same id whenever closeId
        // equals enterId.
        GUIControl* close = test.gui.FindIn(c.windowId, c.closeId);
        ASSERT_NE(close, nullptr);
        test.Click(*close);
        Frame();
        ASSERT_EQ(test.gui.FindWindow(c.windowId), nullptr);
        EXPECT_EQ(test.gui.defaultButtonId, 0);
        test.gui.OnKeyDown(SDLK_RETURN, SDLK_RETURN, false, false);
        EXPECT_EQ(namesakePresses, 0);
        // All cases share one fixture, so the decoy and its count are cleared before the next case
        // adds another under the same window id.
        test.gui.RemoveControl(&namesake, true);
        namesakePresses = 0;
    }
}

// Edit Item and Edit Pet both name their Save (the same id) for Enter: saving one leaves Enter
// saving the other, whichever was opened first.
TEST_F(EnterButtonGivenUpTest, ClosingOneOfTwoWindowsNamingTheSameButtonLeavesEnterToTheOther) {
    int itemSaves = 0;
    int petSaves = 0;
    auto openItem = [&] {
        test.gui.AddControl(new ItemEditDialog({0xFFFF, 0, 3}, "herbs", 0, "",
                                               [&](Position, const std::string&, const std::string&) { ++itemSaves; }),
                            true);
        Frame();
    };
    auto openPet = [&] {
        test.gui.AddControl(new PetEditDialog("Fang", [&](const std::string&) { ++petSaves; }), true);
        Frame();
    };
    struct Case {
        const char* name;
        bool petFirst;
        int closedWindowId;
        int closedSaveId;
        int staysOpenId;
    };
    // In both cases the window opened last is the one saved by a click. In the first, Edit Item
    // opens, then Edit Pet; the click makes petSaves 1, and Enter must then reach Edit Item and
    // make itemSaves 1.
    const Case cases[] = {
        {"Edit Pet saved, Edit Item behind it stays", false, PetEditDialog::WindowId, PetEditDialog::SaveId,
         ItemEditDialog::WindowId},
        {"Edit Item saved, Edit Pet behind it stays", true, ItemEditDialog::WindowId, ItemEditDialog::SaveId,
         PetEditDialog::WindowId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        itemSaves = 0;
        petSaves = 0;
        if (c.petFirst) {
            openPet();
            openItem();
        } else {
            openItem();
            openPet();
        }
        // The two Save buttons share an id, so the window id decides which one is clicked.
        GUIControl* save = test.gui.FindIn(c.closedWindowId, c.closedSaveId);
        ASSERT_NE(save, nullptr);
        test.Click(*save);
        Frame();
        ASSERT_EQ(test.gui.FindWindow(c.closedWindowId), nullptr);
        ASSERT_NE(test.gui.FindWindow(c.staysOpenId), nullptr);
        EXPECT_TRUE(test.gui.OnKeyDown(SDLK_RETURN, SDLK_RETURN, false, false));
        Frame();
        // One save each: one from the click, the other from Enter. A 2 beside a 0 would mean that
        // Enter went to the wrong window.
        EXPECT_EQ(itemSaves, 1);
        EXPECT_EQ(petSaves, 1);
        EXPECT_EQ(test.gui.FindWindow(c.staysOpenId), nullptr) << "Enter saved and closed it";
        EXPECT_EQ(test.gui.defaultButtonId, 0);
        // Reached with a window still open only when the expectation above failed; removing it
        // keeps that failure from spilling into the next case.
        if (GUIDialog* left = test.gui.FindWindow(c.staysOpenId))
            test.gui.RemoveControl(left, true);
    }
}

} // namespace
