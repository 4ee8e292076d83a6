// The game masters' "Banish Player" window: its controls, the throttled status query while a name
// is typed, the record's effect on the button and fields, and what "Ban/warn" and "Unban" send.
#include "dialogs/library_social/GmBanWindow.h"

#include "DrawnText.h"
#include "GuiTestWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One recorded banish request. The defaulted comparison covers all five fields, so a single
// EXPECT_EQ checks the whole request.
struct Ban {
    std::string name;
    int days;
    std::string comment;
    bool warning;
    std::string rule;
    bool operator==(const Ban&) const = default;
};

// Takes days before comment, the reverse of the record's own field order: Banned("3", "Botting")
// builds {"Botting", "3", "Grimbold, level 31", true}.
BanRecord Banned(const std::string& days, const std::string& comment) {
    return BanRecord{comment, days, "Grimbold, level 31", true};
}

class GmBanWindowTest : public testing::Test {
protected:
    GmBanWindowTest() { test.UseFixedWidthFont(7); }
    // The callbacks only append to the fixture's vectors, so a test sees both what was sent and in
    // what order. They capture this, and so must not outlive the fixture.
    GmBanWindow::Requests Recording() {
        GmBanWindow::Requests requests;
        requests.banStatus = [this](const std::string& name) { queries.push_back(name); };
        requests.banish = [this](const std::string& name, int days, const std::string& comment, bool warning,
                                 const std::string& rule) {
            bans.push_back({name, days, comment, warning, rule});
        };
        requests.unban = [this](const std::string& name) { unbans.push_back(name); };
        return requests;
    }
    GUITextbox* Box(int id) { return dynamic_cast<GUITextbox*>(test.gui.FindControl(id)); }
    // The same control serves for banning and unbanning. Only its label and the window's current
    // record tell the two apart.
    GUIButton* Button() { return dynamic_cast<GUIButton*>(test.gui.FindControl(GmBanWindow::BanButtonId)); }
    GUISelect* Rules() { return dynamic_cast<GUISelect*>(test.gui.FindControl(GmBanWindow::RulesId)); }
    // One frame at that time.
    void Frame(uint32_t at) {
        // The clock moves before the draw because the window reads it through the callback given
        // to its constructor, and the typed name is looked at as a frame is drawn.
        now = at;
        test.gui.Draw();
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const DrawnText& drawn : DrawnTextsWithoutOutline(test.engine))
            texts.push_back(drawn.text);
        return texts;
    }
    bool Drawn(const std::string& text) {
        std::vector<std::string> texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    GuiTestWindow test{1000, 700};
    uint32_t now = 1000;
    std::vector<std::string> queries;
    std::vector<Ban> bans;
    std::vector<std::string> unbans;
    // Declared last, so the vectors and the clock that its callbacks use are built before it and
    // destroyed after it.
    GmBanWindow window{test.window, Recording(), [this] { return now; }};
};

} // namespace

TEST_F(GmBanWindowTest, OpensCentredWithTheNineRulesNoneChosenAndTheKeyboardWhereItWas) {
    // The line the player was typing in keeps the keyboard when the server opens the window.
    auto* typing = new GUITextbox;
    test.gui.AddControl(typing, true);
    test.gui.focus = typing;
    window.OpenWindow();
    auto* dialog = dynamic_cast<GUIDialog*>(test.gui.FindWindow(GmBanWindow::WindowId));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Banish Player");
    // Centred in 1000 by 700: a left edge of 275 leaves a width of 450, and a top edge of 150
    // leaves a height of 400.
    EXPECT_EQ(dialog->x, 275);
    EXPECT_EQ(dialog->y, 150);
    EXPECT_EQ(test.gui.focus, typing);
    EXPECT_EQ(Box(GmBanWindow::NameId)->x, 275 + 105);
    EXPECT_EQ(Box(GmBanWindow::CommentId)->y, 150 + 140);
    ASSERT_EQ(Rules()->GetRowCount(), 9);
    EXPECT_EQ(Rules()->GetItem(0)->text, "1) Invalid name (namelocks, autowarning)");
    EXPECT_EQ(Rules()->GetItem(8)->text, "9) Invalid payment chargeback (permaban)");
    EXPECT_EQ(Rules()->GetSelectedItem(), nullptr);
    EXPECT_NE(test.gui.FindControl(GmBanWindow::WarningId), nullptr);
    EXPECT_EQ(Button()->label, "Ban/warn");
    GUIControl* built = test.gui.FindWindow(GmBanWindow::WindowId);
    // Opening it while it is already open keeps the same control rather than building a second
    // one.
    window.OpenWindow();
    EXPECT_EQ(test.gui.FindWindow(GmBanWindow::WindowId), built);
}

TEST_F(GmBanWindowTest, TypingAsksAtMostTwiceASecondAndAlwaysForTheRestingName) {
    window.OpenWindow();
    GUITextbox* name = Box(GmBanWindow::NameId);
    Frame(1000);
    EXPECT_TRUE(queries.empty()) << "an empty box equal to the last name asked asks nothing";
    std::string typed;
    for (char c : std::string("Grimbold")) {
        typed += c;
        name->SetText(typed);
        // Eight letters give frames at 1150, 1300 and so on to 2200. At 1600 only 450 ms have
        // passed since the first query, so the next goes out at 1750, when five letters stand in
        // the box.
        Frame(now + 150);
    }
    // Typed at 1150 .. 2200: asked at 1150, then once more than 500 ms had passed (1750).
    EXPECT_EQ(queries, (std::vector<std::string>{"G", "Grimb"}));
    // This is 2250, exactly 500 ms after the query at 1750. The wait must be exceeded, so the full
    // name goes out only at the next frame, at 2550.
    Frame(now + 50);
    EXPECT_EQ(queries.size(), 2u) << "500 ms, not more, have passed";
    Frame(now + 300);
    EXPECT_EQ(queries.back(), "Grimbold");
    Frame(now + 1000);
    EXPECT_EQ(queries.size(), 3u) << "a resting name is asked once";
    name->SetText("");
    Frame(now + 1000);
    EXPECT_EQ(queries.back(), "") << "emptying the box asks for the empty name";
    name->SetText("Grimbold");
    Frame(now + 1000);
    // The five are "G", "Grimb", "Grimbold", the empty name and "Grimbold" again. A name is
    // compared with the last one asked, not with all earlier ones, so coming back to it asks
    // again.
    EXPECT_EQ(queries.size(), 5u);
}

TEST_F(GmBanWindowTest, TheStatusLineShowsUpdatingThenTheAnswer) {
    window.OpenWindow();
    Box(GmBanWindow::NameId)->SetText("Grimbold");
    // The engine is reset before each frame so that Drawn looks at the texts of that frame alone.
    // Otherwise "Currently banned" from an earlier frame could still be found at the end.
    test.engine.Reset();
    Frame(2000);
    test.engine.Reset();
    Frame(2001);
    EXPECT_TRUE(Drawn("Updating..."));
    window.SetRecord(Banned("3", "Botting"));
    test.engine.Reset();
    Frame(2002);
    EXPECT_TRUE(Drawn("Grimbold, level 31"));
    EXPECT_TRUE(Drawn("Currently banned"));
    window.SetRecord({"", "", "Grimbold, level 31", false});
    test.engine.Reset();
    Frame(2003);
    EXPECT_TRUE(Drawn("Not banned"));
    EXPECT_FALSE(Drawn("Currently banned"));
}

TEST_F(GmBanWindowTest, ABannedRecordTurnsTheButtonIntoUnbanAndLocksTheFields) {
    window.OpenWindow();
    // The name box is not among these.
    const int locked[] = {GmBanWindow::DaysId, GmBanWindow::CommentId, GmBanWindow::WarningId,
                          GmBanWindow::RulesId};
    window.SetRecord(Banned("14", "Insults in World"));
    Frame(1001);
    EXPECT_EQ(Button()->label, "Unban");
    EXPECT_EQ(Box(GmBanWindow::DaysId)->GetText(), "14");
    EXPECT_EQ(Box(GmBanWindow::CommentId)->GetText(), "Insults in World");
    for (int id : locked)
        EXPECT_TRUE(test.gui.FindControl(id)->HasFlag(GUIControlFlag::Disabled)) << id;

    // The unbanned record carries empty days and comment, and these replace the "14" and the text
    // that the banned record had put in the boxes.
    window.SetRecord({"", "", "Grimbold, level 31", false});
    Frame(1002);
    EXPECT_EQ(Button()->label, "Ban/warn");
    EXPECT_EQ(Box(GmBanWindow::DaysId)->GetText(), "");
    EXPECT_EQ(Box(GmBanWindow::CommentId)->GetText(), "");
    for (int id : locked)
        EXPECT_FALSE(test.gui.FindControl(id)->HasFlag(GUIControlFlag::Disabled)) << id;
}

struct DaysCase {
    const char* typed;
    int sent;
};

TEST_F(GmBanWindowTest, BanSendsTheFieldsAndTheRuleDigitThenAsksAgain) {
    window.OpenWindow();
    Box(GmBanWindow::NameId)->SetText("Grimbold");
    Box(GmBanWindow::CommentId)->SetText("Botting at the pond");
    test.Click(*test.gui.FindControl(GmBanWindow::WarningId));
    // Row 4 is the fifth rule, whose text begins with "5", and that digit is what the request
    // carries as its rule.
    Rules()->SetSelected(4);
    // Days are read as far as the leading digits go, and text without any gives 0. The number is
    // then cut to 16 bits, so 70000 goes out as 4464.
    const DaysCase cases[] = {{"7", 7}, {"12 days", 12}, {"none", 0}, {"", 0}, {"70000", 70000 - 65536}};
    for (const DaysCase& c : cases) {
        Box(GmBanWindow::DaysId)->SetText(c.typed);
        // Emptied for each case, so the query found after the click belongs to that click and not
        // to an earlier one.
        queries.clear();
        ASSERT_TRUE(test.Click(GmBanWindow::BanButtonId));
        ASSERT_FALSE(bans.empty());
        EXPECT_EQ(bans.back(), (Ban{"Grimbold", c.sent, "Botting at the pond", true, "5"})) << c.typed;
        EXPECT_EQ(queries.back(), "Grimbold") << "the record is asked for again";
    }
    EXPECT_TRUE(unbans.empty());
}

TEST_F(GmBanWindowTest, BanWithoutAChosenRuleSendsNothing) {
    window.OpenWindow();
    Box(GmBanWindow::NameId)->SetText("Grimbold");
    // Lets the query for the typed name go out first. Once the list is cleared, any query left in
    // it would have to come from the button press.
    Frame(2000);
    queries.clear();
    window.PressBanButton();
    EXPECT_TRUE(bans.empty());
    EXPECT_TRUE(queries.empty());
}

TEST_F(GmBanWindowTest, UnbanLiftsTheBanThenAsksAgain) {
    window.OpenWindow();
    Box(GmBanWindow::NameId)->SetText("Grimbold");
    // The banned record is what makes the next press lift the ban. Without it the same button
    // would take the banning path.
    window.SetRecord(Banned("3", "Botting"));
    Frame(2000);
    queries.clear();
    ASSERT_TRUE(test.Click(GmBanWindow::BanButtonId));
    EXPECT_EQ(unbans, (std::vector<std::string>{"Grimbold"}));
    EXPECT_EQ(queries, (std::vector<std::string>{"Grimbold"}));
    EXPECT_TRUE(bans.empty());
}

TEST_F(GmBanWindowTest, CloseClosesAndReopeningEmptiesOnlyTheStatus) {
    window.OpenWindow();
    window.SetRecord(Banned("3", "Botting"));
    ASSERT_TRUE(test.Click(GmBanWindow::CloseId));
    // The closed window is gone from the gui after this frame, which the lookup below relies on.
    test.gui.Draw();
    EXPECT_EQ(test.gui.FindWindow(GmBanWindow::WindowId), nullptr);
    window.PressBanButton();
    EXPECT_TRUE(unbans.empty()) << "nothing is sent without the window";
    window.OpenWindow();
    EXPECT_NE(test.gui.FindWindow(GmBanWindow::WindowId), nullptr);
    // The record outlives the window: reopening blanks its status, but the days and the banned
    // flag from before the close remain.
    EXPECT_EQ(window.GetRecord().status, "");
    EXPECT_EQ(window.GetRecord().days, "3");
    EXPECT_TRUE(window.GetRecord().banned);
}

TEST_F(GmBanWindowTest, ARecordsTextsStopAtTheBound) {
    std::string longText(GmBanWindow::MaxRecordText + 100, 'x');
    window.SetRecord({longText, longText, longText, true});
    EXPECT_EQ(window.GetRecord().comment.size(), GmBanWindow::MaxRecordText);
    EXPECT_EQ(window.GetRecord().days.size(), GmBanWindow::MaxRecordText);
    EXPECT_EQ(window.GetRecord().status.size(), GmBanWindow::MaxRecordText);
    // A text of exactly the bound is kept whole. The comment box has to hold that length too,
    // which is checked once the window is open.
    std::string atBound(GmBanWindow::MaxRecordText, 'y');
    window.SetRecord({atBound, "1", atBound, true});
    EXPECT_EQ(window.GetRecord().comment, atBound);
    window.OpenWindow();
    window.SetRecord({atBound, "1", atBound, true});
    Frame(1001);
    EXPECT_EQ(Box(GmBanWindow::CommentId)->GetText(), atBound);
}

TEST_F(GmBanWindowTest, AClickOnARuleChoosesIt) {
    window.OpenWindow();
    Frame(1001);
    int x = Rules()->x + 40;
    // Four full rows down plus half a row is the middle of the fifth row, clear of both its edges.
    int y = Rules()->y + 4 * Rules()->rowHeight + Rules()->rowHeight / 2;
    test.gui.OnMouseMove(x, y);
    test.gui.Draw();
    test.gui.OnMouseDown(x, y, 0);
    test.gui.OnMouseUp(x, y, 0);
    EXPECT_EQ(Rules()->GetSelectedText().substr(0, 1), "5");
}
