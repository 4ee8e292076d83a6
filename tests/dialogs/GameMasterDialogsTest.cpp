// The game masters' online list and GM window, and the "No Guild" dialog: what opens them, what
// the server's rows do to an open list, and the requests and chat lines their buttons send.
#include "dialogs/library_social/GMWindow.h"
#include "dialogs/library_social/NoGuildDialog.h"
#include "dialogs/library_social/OnlineListDialog.h"

#include "DrawnFrame.h"
#include "GuiTestWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"
#include "world/Map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the online list, the GM window and the "No Guild" dialog through a test GUI and compares
// what they show and send with what is expected. Each fixture passes callbacks that record
// requests in its own vectors and counters, so a test opens a window, feeds it rows as the server
// would, clicks controls by id or label, and reads the records. A close is completed by the GUI's
// next draw, so tests draw before they expect a window to be gone; reopening before that draw is a
// case of its own. The lookup helpers give null for a control that is absent or of another type.
template <typename Control> Control* Find(GuiTestWindow& test, int id) {
    return dynamic_cast<Control*>(test.gui.FindControl(id));
}

// The button of that text among the window's children, or null.
GUIButton* FindButton(GuiTestWindow& test, int windowId, const std::string& text) {
    // Looks only at direct children and returns the first match, so a button nested in another
    // control is not found.
    if (GUIControl* window = test.gui.FindControl(windowId))
        for (GUIControl* child : window->children)
            if (auto* button = dynamic_cast<GUIButton*>(child); button && button->label == text)
                return button;
    return nullptr;
}

// The fixed values are level 8, 30 seconds idle and 42 minutes online; tests that use this care
// only about names and their order.
OnlineListRow Row(const std::string& name) {
    return OnlineListRow{name, 8, 30, 42};
}

class OnlineListDialogTest : public testing::Test {
protected:
    OnlineListDialogTest() { test.UseFixedWidthFont(7); }
    OnlineListDialog::Requests Recording() {
        OnlineListDialog::Requests requests;
        requests.onlineList = [this] { ++listRequests; };
        requests.talk = [this](const std::string& text) { said.push_back(text); };
        return requests;
    }
    GUISelect* List() { return Find<GUISelect>(test, OnlineListDialog::ListId); }
    // A closed window and an open list without rows both give an empty vector, so a test that must
    // tell them apart also checks List().
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        if (GUISelect* list = List())
            for (int i = 0; i < list->GetRowCount(); ++i)
                names.push_back(list->GetItem(i)->text);
        return names;
    }
    // One message of the server.
    void Receive(bool clear, const std::vector<std::string>& names) {
        std::vector<OnlineListRow> rows;
        for (const std::string& name : names)
            rows.push_back(Row(name));
        dialog.Update(clear, rows);
    }

    GuiTestWindow test{1000, 700};
    int listRequests = 0;
    std::vector<std::string> said;
    // Comes after the counter and the vector that its callbacks write to, so those exist before
    // the dialog does and are destroyed after it.
    OnlineListDialog dialog{test.window, Recording()};
};

} // namespace

TEST_F(OnlineListDialogTest, OpensOnceCentredAskingForTheRowsAndFocusingTheList) {
    dialog.OpenWindow();
    dialog.OpenWindow();
    // Two openings but one request: the second finds the window already there. Only Refresh asks
    // again, which brings the count to 2 below.
    EXPECT_EQ(listRequests, 1) << "an open window asks no more";
    auto* window = Find<GUIDialog>(test, OnlineListDialog::WindowId);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title, "Online List");
    EXPECT_EQ(window->x, 275);
    EXPECT_EQ(window->y, 150);
    EXPECT_EQ(test.gui.focus, List());
    EXPECT_EQ(List()->rowHeight, OnlineListDialog::RowHeight);
    ASSERT_TRUE(test.Click(OnlineListDialog::RefreshId));
    EXPECT_EQ(listRequests, 2);
}

TEST_F(OnlineListDialogTest, ARowShowsNameLevelIdleTimeAndTimeOnline) {
    dialog.OpenWindow();
    // The idle time is the largest 32-bit unsigned value; formatted as a signed int it would read
    // -1.
    dialog.Update(true, {OnlineListRow{"Ann", 31, 4294967295u, 95}});
    GUISelectOption* row = List()->GetItem(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text, "Ann");
    EXPECT_EQ(row->rightText, "Level 31");
    EXPECT_EQ(row->detail, "4294967295 seconds idle");
    EXPECT_EQ(row->detailRight, "95 minutes online");
}

TEST_F(OnlineListDialogTest, RowsForAClosedWindowAreDropped) {
    // Covers a dialog that was never opened; the second half covers one opened and closed again.
    // In both, rows must not be stored and turn up at the next opening.
    Receive(true, {"Ann", "Bob"});
    dialog.OpenWindow();
    EXPECT_TRUE(Names().empty());
    ASSERT_TRUE(test.Click(OnlineListDialog::CloseId));
    // Completes the closing, so that the rows received next really meet a closed window.
    test.gui.Draw();
    EXPECT_EQ(List(), nullptr);
    Receive(true, {"Ann"});
    dialog.OpenWindow();
    EXPECT_TRUE(Names().empty());
}

// The name becomes part of the test's name through the generator at the instantiation, so it must
// be unique and hold only letters, digits and underscores.
struct RefreshCase {
    const char* name;
    int selectedBefore;
    std::vector<std::string> rows;
    int selectedAfter;
};

class OnlineListRefresh : public OnlineListDialogTest, public testing::WithParamInterface<RefreshCase> {};

// A refresh keeps the selected place, not the name: rows that shift leave the place as it was.
TEST_P(OnlineListRefresh, KeepsTheSelectedPlace) {
    dialog.OpenWindow();
    Receive(true, {"Ann", "Bob", "Cy", "Dee"});
    // Set directly to put the list in the state before the refresh; -1 means that no row is
    // selected.
    List()->selected = GetParam().selectedBefore;
    Receive(true, GetParam().rows);
    EXPECT_EQ(Names(), GetParam().rows);
    EXPECT_EQ(List()->selected, GetParam().selectedAfter);
}

// Four rows come first, then the case's rows. Place 2 held Cy and holds Dee after the shift, yet
// stays 2; place 3 does not exist among two rows, so the selection becomes 0. An empty list also
// ends at 0, so a selected index does not prove that there is a row behind it.
INSTANTIATE_TEST_SUITE_P(
    Refreshes, OnlineListRefresh,
    testing::Values(RefreshCase{"SamePlaceWhenRowsShift", 2, {"Bob", "Cy", "Dee", "Eve"}, 2},
                    RefreshCase{"FirstRowWhenThePlaceIsGone", 3, {"Ann", "Bob"}, 0},
                    RefreshCase{"FirstRowWhenNoneWasSelected", -1, {"Ann", "Bob"}, 0},
                    RefreshCase{"FirstRowOfAnEmptyList", 1, {}, 0}),
    [](const testing::TestParamInfo<RefreshCase>& info) { return info.param.name; });

TEST_F(OnlineListDialogTest, APartWithoutTheFlagAppends) {
    dialog.OpenWindow();
    Receive(true, {"Ann", "Bob"});
    List()->selected = 1;
    // This refresh keeps place 1, as two rows still cover it. The part that follows must neither
    // clear those rows nor move the selection.
    Receive(true, {"Ann", "Bob"});
    Receive(false, {"Cy"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(List()->selected, 1);
}

TEST_F(OnlineListDialogTest, TheListKeepsItsBound) {
    dialog.OpenWindow();
    std::vector<OnlineListRow> rows;
    // Five rows over the bound arrive in a single update, so the limit has to hold within one
    // message too.
    for (int i = 0; i < MaxOnlineListRows + 5; ++i)
        rows.push_back(Row("P" + std::to_string(i)));
    dialog.Update(true, rows);
    EXPECT_EQ(List()->GetRowCount(), MaxOnlineListRows);
}

TEST_F(OnlineListDialogTest, TeleportNextWalksTheListAndWrapsToTheFirstRow) {
    dialog.OpenWindow();
    Receive(true, {"Ann", "Bob Smith", "Cy"});
    // Each click sends the selected row's name and then moves the selection on: row 0 sends Ann
    // and selects 1, row 1 sends Bob Smith and selects 2, row 2 sends Cy and wraps to 0. The name
    // with a space goes out whole.
    ASSERT_TRUE(test.Click(OnlineListDialog::TeleportNextId));
    ASSERT_TRUE(test.Click(OnlineListDialog::TeleportNextId));
    ASSERT_TRUE(test.Click(OnlineListDialog::TeleportNextId));
    EXPECT_EQ(said, (std::vector<std::string>{"!t Ann", "!t Bob Smith", "!t Cy"}));
    EXPECT_EQ(List()->selected, 0) << "after the last row comes the first";
    List()->selected = -1;
    ASSERT_TRUE(test.Click(OnlineListDialog::TeleportNextId));
    EXPECT_EQ(said.size(), 3u) << "no selection sends nothing";
}

namespace {

class GMWindowTest : public testing::Test {
protected:
    GMWindowTest() {
        test.UseFixedWidthFont(7);
        // The callbacks are only prepared here; each test passes them to a GMWindow of its own, a
        // local that is destroyed before the fixture members it refers to.
        requests.talk = [this](const std::string& text) { said.push_back(text); };
        requests.openOnlineList = [this] { ++onlineListsOpened; };
    }
    void Press(const std::string& text) {
        GUIButton* button = FindButton(test, GMWindow::WindowId, text);
        // A failed ASSERT leaves only this helper, not the test that called it. It does prevent
        // the null button from being dereferenced.
        ASSERT_NE(button, nullptr) << text;
        test.Click(*button);
    }

    GuiTestWindow test{1000, 700};
    Map map;
    std::vector<std::string> said;
    int onlineListsOpened = 0;
    GMWindow::Requests requests;
};

} // namespace

TEST_F(GMWindowTest, NameCommandsSendTheTypedNameAfterTheirPrefix) {
    GMWindow window(test.window, map, requests);
    window.OpenWindow();
    auto* dialog = Find<GUIDialog>(test, GMWindow::WindowId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "GM Window");
    EXPECT_EQ(dialog->x, 302);
    EXPECT_EQ(dialog->y, 220);
    for (const char* button : {"Teleport", "Rescue", "Kick", "Bot Check", "Heal Check"})
        Press(button);
    EXPECT_TRUE(said.empty()) << "an empty name sends nothing";
    // The two spaces are deliberate: the name must reach every command exactly as typed, not
    // trimmed to one space. The commands also leave the text in the box, so several can be used on
    // the same name.
    Find<GUITextbox>(test, GMWindow::TextId)->SetText("Bob  Smith");
    for (const char* button : {"Teleport", "Rescue", "Kick", "Bot Check", "Heal Check"})
        Press(button);
    EXPECT_EQ(said, (std::vector<std::string>{"!t Bob  Smith", "!rescue Bob  Smith", "!k Bob  Smith",
                                              "!bot Bob  Smith", "!healtest Bob  Smith"}));
    EXPECT_EQ(Find<GUITextbox>(test, GMWindow::TextId)->GetText(), "Bob  Smith");
}

TEST_F(GMWindowTest, ReportAndOnlineListButtonsNeedNoName) {
    GMWindow window(test.window, map, requests);
    window.OpenWindow();
    ASSERT_TRUE(test.Click(GMWindow::ReportButtonId));
    ASSERT_TRUE(test.Click(GMWindow::OnlineListButtonId));
    // The name box is still empty here, so Report must not share the check that holds back the
    // name commands. The single entry also shows that the online list button uses its own callback
    // and sends no chat line.
    EXPECT_EQ(said, (std::vector<std::string>{"!report"}));
    EXPECT_EQ(onlineListsOpened, 1);
}

namespace {

class NoGuildDialogTest : public testing::Test {
protected:
    NoGuildDialogTest() { test.UseFixedWidthFont(7); }
    NoGuildDialog::Requests Recording() {
        NoGuildDialog::Requests requests;
        requests.create = [this](const std::string& name) { created.push_back(name); };
        requests.join = [this](uint32_t guild) { joined.push_back(guild); };
        requests.closeGuildWindow = [this] { ++guildWindowsClosed; };
        return requests;
    }
    // Plays a whole guild list from the server: the stored guilds are replaced first, then the
    // window is opened. If it is already open, only the store changes and the rows on screen stay.
    void Receive(const std::vector<GuildListEntry>& guilds) {
        dialog.ClearGuilds();
        for (const GuildListEntry& guild : guilds)
            dialog.AddGuild(guild);
        dialog.OpenWindow();
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        if (auto* list = Find<GUISelect>(test, NoGuildDialog::ListId))
            for (int i = 0; i < list->GetRowCount(); ++i)
                rows.push_back(list->GetItem(i)->text);
        return rows;
    }

    GuiTestWindow test{1000, 700};
    std::vector<std::string> created;
    std::vector<uint32_t> joined;
    int guildWindowsClosed = 0;
    // Last of the members, since its callbacks write to the records above.
    NoGuildDialog dialog{test.window, Recording()};
};

} // namespace

TEST_F(NoGuildDialogTest, OpensWithTheGuildsAndClosesTheGuildWindow) {
    Receive({{7, "Ferrymen"}, {9, "Rivermen"}});
    auto* window = Find<GUIDialog>(test, NoGuildDialog::WindowId);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title, "No Guild");
    EXPECT_EQ(window->x, 290);
    EXPECT_EQ(window->y, 175);
    EXPECT_EQ(guildWindowsClosed, 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ferrymen", "Rivermen"}));
}

TEST_F(NoGuildDialogTest, ASecondListUpdatesTheStoredGuildsNotTheShownRows) {
    Receive({{7, "Ferrymen"}, {9, "Rivermen"}});
    // Now store and screen differ on purpose: the dialog holds one guild while the window still
    // lists two. The new list shows only after the window has been closed and opened again.
    Receive({{3, "Owls"}});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ferrymen", "Rivermen"}));
    ASSERT_EQ(dialog.GetGuilds().size(), 1u);
    ASSERT_TRUE(test.Click(NoGuildDialog::CloseId));
    // Lets the closing finish, so the next opening builds a new window instead of taking back one
    // that is still closing.
    test.gui.Draw();
    EXPECT_EQ(test.gui.FindControl(NoGuildDialog::WindowId), nullptr);
    Receive({{3, "Owls"}});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Owls"}));
}

// Shut by a guild message and opened again by a guild list before the next frame, the window is
// kept rather than built again: it must look and act as one just built, with the new guilds.
TEST_F(NoGuildDialogTest, AWindowOpenedAgainWhileClosingLooksAsOneJustBuilt) {
    Receive({{7, "Ferrymen"}, {9, "Rivermen"}, {11, "Hawks"}});
    GUIControl* kept = test.gui.FindWindow(NoGuildDialog::WindowId);
    ASSERT_NE(kept, nullptr);
    // Copied as a value, because the pointer would dangle if the window were destroyed and built
    // again.
    const int32_t keptSerial = kept->serial;
    // The position, the typed name and the selected row are all changed, so anything the reopening
    // fails to reset shows up in the comparison below.
    kept->MoveBy(45, -20);
    Find<GUITextbox>(test, NoGuildDialog::NameId)->SetText("Owls of Dusk");
    Find<GUISelect>(test, NoGuildDialog::ListId)->SetSelected(2);
    // No draw comes between this and the next list, so the window is still in the GUI, waiting to
    // be removed, when it is opened again.
    dialog.Close();
    Receive({{3, "Owls"}, {9, "Rivermen"}});
    ASSERT_NE(test.gui.FindWindow(NoGuildDialog::WindowId), nullptr);
    EXPECT_EQ(test.gui.FindWindow(NoGuildDialog::WindowId)->serial, keptSerial) << "kept, not built again";
    // This draw would carry out the pending removal if the reopening had not cancelled it.
    test.gui.Draw();
    ASSERT_NE(test.gui.FindWindow(NoGuildDialog::WindowId), nullptr);
    EXPECT_EQ(test.gui.FindWindow(NoGuildDialog::WindowId)->serial, keptSerial)
        << "its removal was called off";

    // A second GUI with the same size and font shows a dialog that never had the old guilds, which
    // makes its drawn frame the reference for the kept window.
    GuiTestWindow other{1000, 700};
    other.UseFixedWidthFont(7);
    NoGuildDialog built{other.window, Recording()};
    built.AddGuild({3, "Owls"});
    built.AddGuild({9, "Rivermen"});
    built.OpenWindow();
    EXPECT_EQ(DrawnFrame(test), DrawnFrame(other));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Owls", "Rivermen"}));
    EXPECT_EQ(Find<GUISelect>(test, NoGuildDialog::ListId)->selected, 0);
    EXPECT_EQ(Find<GUITextbox>(test, NoGuildDialog::NameId)->GetText(), "");
    // Row 0 stood for guild 7 before the closing and stands for guild 3 now, so this catches a
    // window that took the new names but kept the old ids.
    ASSERT_TRUE(test.Click(NoGuildDialog::JoinId));
    EXPECT_EQ(joined, (std::vector<uint32_t>{3})) << "the kept window joins what it shows";
}

TEST_F(NoGuildDialogTest, JoinTakesTheGuildItsRowShowsAfterAListArrivesWhileOpen) {
    Receive({{7, "Ferrymen"}, {9, "Rivermen"}});
    Receive({{3, "Owls"}});
    // The rows still show guilds 7 and 9 while the store holds only guild 3. Using the row as an
    // index into the store would join 3 for row 0 and find nothing for row 1; each row must
    // therefore keep the id it was shown with.
    for (int row : {0, 1}) {
        Find<GUISelect>(test, NoGuildDialog::ListId)->SetSelected(row);
        ASSERT_TRUE(test.Click(NoGuildDialog::JoinId));
    }
    EXPECT_EQ(joined, (std::vector<uint32_t>{7, 9}));
}

TEST_F(NoGuildDialogTest, CreateSendsTheTypedNameAndJoinTheSelectedGuild) {
    Receive({{7, "Ferrymen"}, {9, "Rivermen"}});
    ASSERT_TRUE(test.Click(NoGuildDialog::CreateId));
    // Join does not depend on the name box: it sends guild 7 although Create has just sent nothing
    // for want of a name.
    ASSERT_TRUE(test.Click(NoGuildDialog::JoinId));
    EXPECT_TRUE(created.empty()) << "an empty name is not sent";
    EXPECT_EQ(joined, (std::vector<uint32_t>{7})) << "the list starts on its first row";
    Find<GUITextbox>(test, NoGuildDialog::NameId)->SetText("Owls of Dusk");
    ASSERT_TRUE(test.Click(NoGuildDialog::CreateId));
    Find<GUISelect>(test, NoGuildDialog::ListId)->SetSelected(1);
    ASSERT_TRUE(test.Click(NoGuildDialog::JoinId));
    EXPECT_EQ(created, (std::vector<std::string>{"Owls of Dusk"}));
    EXPECT_EQ(joined, (std::vector<uint32_t>{7, 9}));
    EXPECT_NE(test.gui.FindControl(NoGuildDialog::WindowId), nullptr) << "the window stays open";
    EXPECT_EQ(Find<GUITextbox>(test, NoGuildDialog::NameId)->GetText(), "Owls of Dusk");
}

TEST_F(NoGuildDialogTest, AnEmptyListShowsNoRowsAndJoinsNothing) {
    Receive({});
    EXPECT_TRUE(Rows().empty());
    // Selecting row 0 of an empty list tests that Join looks for an actual row and does not rely
    // on the selected index alone.
    Find<GUISelect>(test, NoGuildDialog::ListId)->SetSelected(0);
    ASSERT_TRUE(test.Click(NoGuildDialog::JoinId));
    EXPECT_TRUE(joined.empty());
}

// Closing skips the GUI once the window is closed; it must still close every window built since.
TEST_F(NoGuildDialogTest, CloseRemovesTheWindowWhateverCameBefore) {
    struct Case {
        const char* name;
        const char* steps; // o open, c close, f a frame, r the GUI removes the window
        bool shown;
    } cases[] = {
        {"opened and closed", "ocf", false},
        // The closing window stays, so that the new opening is not lost.
        {"opened again in the closing frame", "ocof", true},
        {"closed, then opened and closed again", "ocfocf", false},
        {"opened twice, then closed", "oocf", false},
        {"closed twice, then opened", "occfof", true},
        {"removed by the GUI, then opened and closed", "orfocf", false},
        {"closed after a frame", "ofcf", false},
        {"opened after a close", "ocfof", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so none inherits what an earlier one remembered about its
        // window. The fixture's own dialog stays unopened here, and a window found by this id
        // belongs to the one under test.
        NoGuildDialog tested{test.window, Recording()};
        // Plays one letter at a time. For "ocof" the window opens, starts to close, is opened
        // again before any frame, and so survives the draw; for "ocf" the draw removes it.
        for (const char* step = c.steps; *step; ++step) {
            switch (*step) {
            case 'o':
                tested.OpenWindow();
                break;
            case 'c':
                tested.Close();
                break;
            case 'f':
                test.gui.Draw();
                break;
            case 'r':
                // Removes the window without telling the dialog through Close. The dialog must
                // still be able to open a new one afterwards and close that too.
                test.gui.RemoveControl(test.gui.FindWindow(NoGuildDialog::WindowId), true);
                break;
            }
        }
        EXPECT_EQ(test.gui.FindWindow(NoGuildDialog::WindowId) != nullptr, c.shown);
        // The GUI is shared by the cases, so a window that is meant to be left showing is closed
        // and drawn away before the next case starts.
        tested.Close();
        test.gui.Draw();
    }
}
