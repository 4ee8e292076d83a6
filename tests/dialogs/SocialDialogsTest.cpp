/*
 * Drives the ignore list and open channel dialogs inside a test GUI: a test opens a dialog, puts
 * text in its name box, clicks controls by id and reads back the rows, the stored text or the
 * recorded requests. Each fixture builds a new GUI and dialog, so tests share no state. Closing
 * takes effect in two steps: a click asks for it, and the tests draw a frame before they look the
 * window up and expect it gone. The ignore list ends in an IniFile, while the channel dialog
 * reports through callbacks that the fixture records.
 */
#include "dialogs/library_social/IgnoreListDialog.h"
#include "dialogs/library_social/OpenChannelDialog.h"

#include "GuiTestWindow.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"
#include "settings/IniFile.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Gives null for a control of another type as well as for an id that is not found. Several tests
// use the result without a check, so they must open the window first.
template <typename Control> Control* Find(GuiTestWindow& test, int id) {
    return dynamic_cast<Control*>(test.gui.FindControl(id));
}

// A missing list and a list without rows both give an empty vector, so an empty result alone does
// not prove that the window is open.
std::vector<std::string> Rows(GuiTestWindow& test, int id) {
    std::vector<std::string> rows;
    if (auto* list = Find<GUISelect>(test, id))
        for (int i = 0; i < list->GetRowCount(); ++i)
            rows.push_back(list->GetItem(i)->text);
    return rows;
}

class IgnoreListDialogTest : public testing::Test {
protected:
    IgnoreListDialogTest() {
        // The list draws its rows with a font.
        test.UseFixedWidthFont(7);
        // The outer and doubled bars leave empty pieces between the names. The tests expect just
        // "Anna" and "bob" from this text, so empty pieces must be skipped on loading.
        settings.SetString(IgnoreListDialog::Section, IgnoreListDialog::Key, "|Anna||bob|");
        dialog = std::make_unique<IgnoreListDialog>(test.window, settings);
    }
    // Replaces the whole text of the box and needs the window open, since the box is looked up
    // through it.
    void Type(const std::string& text) { Find<GUITextbox>(test, IgnoreListDialog::NameId)->SetText(text); }
    // Reads the settings, not the dialog's own list, so a test can tell an edit from a save.
    std::string Stored() { return settings.GetString(IgnoreListDialog::Section, IgnoreListDialog::Key); }

    GuiTestWindow test{1000, 700};
    IniFile settings;
    // Declared last so that it is destroyed first: its end writes the names to the settings, which
    // must still exist then.
    std::unique_ptr<IgnoreListDialog> dialog;
};

TEST_F(IgnoreListDialogTest, OpensOnceCentredListingTheLoadedNames) {
    dialog->OpenWindow();
    dialog->OpenWindow();
    auto* window = Find<GUIDialog>(test, IgnoreListDialog::WindowId);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title, "Ignore List");
    // Centred in 1000 by 700, margins of 350 and 198 leave a window about 300 wide and 304 high.
    EXPECT_EQ(window->x, 350);
    EXPECT_EQ(window->y, 198);
    // The second OpenWindow call must not stack another window on the first, so the root keeps a
    // single child.
    EXPECT_EQ(test.gui.root->children.size(), 1u);
    EXPECT_EQ(Rows(test, IgnoreListDialog::ListId), (std::vector<std::string>{"Anna", "bob"}));
    // Matching ignores case, although the list keeps the spelling it was given.
    EXPECT_TRUE(dialog->IsIgnored("ANNA"));
}

TEST_F(IgnoreListDialogTest, AddAppendsAsTypedAndEmptiesTheBox) {
    dialog->OpenWindow();
    Type("anna");
    ASSERT_TRUE(test.Click(IgnoreListDialog::AddId));
    EXPECT_EQ(Find<GUITextbox>(test, IgnoreListDialog::NameId)->GetText(), "");
    // "anna" is added beside "Anna": adding does not look for a name that differs just in case.
    EXPECT_EQ(Rows(test, IgnoreListDialog::ListId), (std::vector<std::string>{"Anna", "bob", "anna"}));
    // A frame is drawn first because a requested close shows up at the next draw; the window still
    // being there proves that adding asked for none.
    test.gui.Draw();
    EXPECT_NE(test.gui.FindControl(IgnoreListDialog::WindowId), nullptr);
    // The box is empty after the first add, so this click must leave the count at three.
    ASSERT_TRUE(test.Click(IgnoreListDialog::AddId));
    EXPECT_EQ(dialog->GetNames().GetNames().size(), 3u);
}

TEST_F(IgnoreListDialogTest, ANameTheStoredTextCannotHoldStaysInTheBox) {
    dialog->OpenWindow();
    // The bar separates names in the stored text, so "a|b" would come back as two names. The text
    // stays in the box and no row is added.
    Type("a|b");
    ASSERT_TRUE(test.Click(IgnoreListDialog::AddId));
    EXPECT_EQ(Find<GUITextbox>(test, IgnoreListDialog::NameId)->GetText(), "a|b");
    EXPECT_EQ(Rows(test, IgnoreListDialog::ListId), (std::vector<std::string>{"Anna", "bob"}));
}

// The list starts on its first row, as a list does.
TEST_F(IgnoreListDialogTest, RemoveTakesTheSelectedNameFromTheFirstOn) {
    dialog->OpenWindow();
    Type("Rat");
    ASSERT_TRUE(test.Click(IgnoreListDialog::AddId));
    // No row was selected by the test, so this takes row 0, "Anna", and the others move up.
    ASSERT_TRUE(test.Click(IgnoreListDialog::RemoveId));
    EXPECT_EQ(Rows(test, IgnoreListDialog::ListId), (std::vector<std::string>{"bob", "Rat"}));
    EXPECT_FALSE(dialog->IsIgnored("Anna"));
    // Row 1 is now "Rat", so removing it leaves "bob".
    Find<GUISelect>(test, IgnoreListDialog::ListId)->SetSelected(1);
    ASSERT_TRUE(test.Click(IgnoreListDialog::RemoveId));
    EXPECT_EQ(Rows(test, IgnoreListDialog::ListId), (std::vector<std::string>{"bob"}));
}

TEST_F(IgnoreListDialogTest, NamesReachTheSettingsOnlyWhenTheDialogGoes) {
    dialog->OpenWindow();
    Type("Rat");
    ASSERT_TRUE(test.Click(IgnoreListDialog::AddId));
    // The text is still exactly what the fixture stored, extra bars included, so neither opening
    // nor adding has written to it.
    EXPECT_EQ(Stored(), "|Anna||bob|");
    dialog.reset();
    // Saving puts one bar after each name, which drops the empty pieces the loaded text had.
    EXPECT_EQ(Stored(), "Anna|bob|Rat|");
    test.gui.Draw();
    EXPECT_EQ(test.gui.FindControl(IgnoreListDialog::WindowId), nullptr);
}

TEST_F(IgnoreListDialogTest, CloseRemovesTheWindow) {
    dialog->OpenWindow();
    ASSERT_TRUE(test.Click(IgnoreListDialog::CloseId));
    test.gui.Draw();
    EXPECT_EQ(test.gui.FindControl(IgnoreListDialog::WindowId), nullptr);
}

class OpenChannelDialogTest : public testing::Test {
protected:
    OpenChannelDialogTest() { test.UseFixedWidthFont(7); }
    // Builds callbacks that count and record through this fixture. It runs while the fixture's
    // members are being initialised, so the members it writes to are declared before the dialog.
    OpenChannelDialog::Requests Recording() {
        OpenChannelDialog::Requests requests;
        requests.channelList = [this] { ++listRequests; };
        requests.openChannel = [this](int kind, const std::string& name) { opened.emplace_back(kind, name); };
        return requests;
    }
    // True until a frame is drawn after the closing click, so draw before expecting false.
    bool IsOpen() { return test.gui.FindControl(OpenChannelDialog::WindowId) != nullptr; }
    void ShowChannels() {
        dialog.SetChannels({"Trade", "Help", "Polish"});
    }

    GuiTestWindow test{1000, 700};
    int listRequests = 0;
    std::vector<std::pair<int, std::string>> opened;
    OpenChannelDialog dialog{test.window, Recording()};
};

TEST_F(OpenChannelDialogTest, OpeningAsksForTheListOnceAndFocusesTheName) {
    dialog.OpenWindow();
    dialog.OpenWindow();
    // Opening an open window sends no second request.
    EXPECT_EQ(listRequests, 1);
    auto* window = Find<GUIDialog>(test, OpenChannelDialog::WindowId);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title, "Open Channel");
    EXPECT_EQ(window->x, 365);
    EXPECT_EQ(window->y, 220);
    EXPECT_EQ(test.gui.focus, test.gui.FindControl(OpenChannelDialog::NameId));
    EXPECT_EQ(test.gui.defaultButtonId, OpenChannelDialog::OpenId);
}

TEST_F(OpenChannelDialogTest, AListForAClosedWindowIsDroppedAndReopeningAsksAgain) {
    // The window is closed, so these channels are not kept for later: the list is still empty
    // after opening.
    ShowChannels();
    dialog.OpenWindow();
    EXPECT_TRUE(Rows(test, OpenChannelDialog::ListId).empty());
    ShowChannels();
    // The same list twice must still give three rows, since a new list replaces the rows instead
    // of adding to them.
    ShowChannels();
    EXPECT_EQ(Rows(test, OpenChannelDialog::ListId), (std::vector<std::string>{"Trade", "Help", "Polish"}));
    ASSERT_TRUE(test.Click(OpenChannelDialog::CancelId));
    test.gui.Draw();
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(opened.empty());
    dialog.OpenWindow();
    EXPECT_EQ(listRequests, 2);
}

// One way to press Open: what the window holds before the click, and the kind and name expected in
// the request.
struct OpenCase {
    // Becomes part of the test's name, where googletest accepts just letters, digits and
    // underscores.
    const char* name;
    bool listed;
    const char* typed;
    // -1: as the list starts.
    int selectedRow;
    int kind;
    const char* sent;
};

class OpenChannelChoice : public OpenChannelDialogTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenChannelChoice, SendsOneRequestAndCloses) {
    dialog.OpenWindow();
    if (GetParam().listed)
        ShowChannels();
    Find<GUITextbox>(test, OpenChannelDialog::NameId)->SetText(GetParam().typed);
    if (GetParam().selectedRow >= 0)
        Find<GUISelect>(test, OpenChannelDialog::ListId)->SetSelected(GetParam().selectedRow);
    ASSERT_TRUE(test.Click(OpenChannelDialog::OpenId));
    // Compares the whole record, so a second request for one click would fail as well.
    EXPECT_EQ(opened, (std::vector<std::pair<int, std::string>>{{GetParam().kind, GetParam().sent}}));
    test.gui.Draw();
    EXPECT_FALSE(IsOpen());
}

// A typed name is sent as PrivateKind even with row 1, "Help", selected. With the box empty the
// selected row goes out as ChannelKind, and with no rows at all a request is still sent, with an
// empty name.
INSTANTIATE_TEST_SUITE_P(Choices, OpenChannelChoice,
                         testing::Values(
                             OpenCase{"TypedNameWins", true, "Bob", 1, OpenChannelDialog::PrivateKind, "Bob"},
                             OpenCase{"SelectedChannel", true, "", 1, OpenChannelDialog::ChannelKind, "Help"},
                             OpenCase{"FirstChannelAtStart", true, "", -1, OpenChannelDialog::ChannelKind, "Trade"},
                             OpenCase{"NoChannels", false, "", -1, OpenChannelDialog::ChannelKind, ""}),
                         [](const testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

TEST_F(OpenChannelDialogTest, EnterInTheNameBoxOpens) {
    dialog.OpenWindow();
    ShowChannels();
    Find<GUITextbox>(test, OpenChannelDialog::NameId)->SetText("Bob");
    test.gui.OnKeyDown(SDLK_RETURN, SDLK_RETURN, false, false);
    test.gui.Draw();
    // The reopened window starts with an empty name box, so the second Enter sends the first
    // channel and not "Bob" again.
    dialog.OpenWindow();
    ShowChannels();
    test.gui.OnKeyDown(SDLK_RETURN, SDLK_RETURN, false, false);
    EXPECT_EQ(opened, (std::vector<std::pair<int, std::string>>{{OpenChannelDialog::PrivateKind, "Bob"},
                                                                {OpenChannelDialog::ChannelKind, "Trade"}}));
}

// Enter belongs to the window only while it is open; a window opened over it keeps its own.
TEST_F(OpenChannelDialogTest, ClosingGivesUpTheEnterButtonUnlessAnotherWindowTookIt) {
    // No control has to carry this id, since the test just compares the number.
    constexpr int OtherButton = 999;
    struct Case {
        const char* name;
        int pressed;
        bool otherTookEnter;
        int enterAfter;
    } cases[] = {
        {"Cancel", OpenChannelDialog::CancelId, false, 0},
        {"Open", OpenChannelDialog::OpenId, false, 0},
        {"Cancel under another window", OpenChannelDialog::CancelId, true, OtherButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one GUI and the last leaves OtherButton behind, so each starts from no
        // default button.
        test.gui.defaultButtonId = 0;
        dialog.OpenWindow();
        // Imitates a window opened on top that claimed Enter. Closing may clear the default button
        // just when it is still this dialog's own, so 999 must survive the Cancel.
        if (c.otherTookEnter)
            test.gui.defaultButtonId = OtherButton;
        ASSERT_TRUE(test.Click(c.pressed));
        test.gui.Draw();
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(test.gui.defaultButtonId, c.enterAfter);
    }
}

} // namespace
