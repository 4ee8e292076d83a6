#include "panels/Friends.h"
#include "panels/Party.h"
#include "panels/PartyInvite.h"
#include "panels/PlayerStatusProgressBar.h"

#include "GuiTestWindow.h"
#include "engine/Color.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIMenu.h"
#include "gui/GUIProgressBar.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUITextbox.h"
#include "gui/StatusBars.h"
#include "settings/IniFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> Names(const std::vector<Friends::Entry>& entries) {
    std::vector<std::string> names;
    for (const Friends::Entry& entry : entries)
        names.push_back(entry.name);
    return names;
}

template <typename Row> std::vector<std::string> Labels(const std::vector<Row>& rows) {
    std::vector<std::string> labels;
    for (const Row& row : rows)
        labels.push_back(std::to_string(row.id) + " " + row.label);
    return labels;
}

struct ShownCase {
    const char* name;
    std::vector<FriendEntry> entries;
    int tab;
    bool hideOffline;
    std::vector<std::string> shown;
};

void PrintTo(const ShownCase& given, std::ostream* out) {
    *out << given.name;
}

class FriendsShown : public testing::TestWithParam<ShownCase> {};

TEST_P(FriendsShown, SortsOnlineFirstThenByTheFirstByteAndFilters) {
    IniFile settings;
    settings.SetBool(Friends::HideOfflineSection, Friends::HideOfflineKey, GetParam().hideOffline);
    Friends friends(72, settings, nullptr, nullptr);
    for (const FriendEntry& entry : GetParam().entries)
        friends.AddOrUpdate(entry);
    friends.SelectTab(GetParam().tab);
    EXPECT_EQ(Names(friends.GetShown()), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, FriendsShown,
    testing::Values(
        ShownCase{"OnlineFirstCapitalsFirst", {{"bob", false, 0}, {"Anna", true, 0}, {"alice", true, 0}}, 0, false,
                  {"Anna", "alice", "bob"}},
        ShownCase{"OnlyTheFirstByteCounts", {{"Bz", true, 1}, {"Ba", true, 1}, {"Bm", true, 1}}, 1, false,
                  {"Bz", "Ba", "Bm"}},
        ShownCase{"HighBytesSortFirst", {{"bob", true, 0}, {"\xc4rn", true, 0}}, 0, false, {"\xc4rn", "bob"}},
        ShownCase{"HiddenOffline", {{"bob", false, 0}, {"Anna", true, 0}}, 0, true, {"Anna"}},
        ShownCase{"GuildNeverShowsOffline", {{"bob", false, 2}, {"Anna", true, 2}}, 2, false, {"Anna"}},
        ShownCase{"UpdateOnlyChangesTheFirstGroupHoldingTheName",
                  {{"bob", false, 1}, {"bob", false, 0}, {"bob", true, 10}, {"zed", true, 10}}, 0, true, {"bob"}},
        ShownCase{"AKnownNameIsUpdatedInPlace", {{"bob", false, 0}, {"Cy", true, 0}, {"bob", true, 0}}, 0, true,
                  {"Cy", "bob"}},
        ShownCase{"OtherGroupsAreIgnored", {{"bob", true, 3}, {"cy", true, 11}, {"dan", true, 255}}, 0, false, {}}),
    [](const testing::TestParamInfo<ShownCase>& info) { return info.param.name; });

class FriendsWindowTest : public testing::Test {
protected:
    FriendsWindowTest() {
        test.UseFixedWidthFont(7);
        friends.Create(test.gui, "People", 165, 107, 10, 10, false);
    }
    GUIDialog& Dialog() { return *friends.GetDialog(); }

    GuiTestWindow test{1000, 700};
    IniFile settings;
    Party party{93, nullptr, [] { return std::string("Me"); }};
    Friends friends{72, settings, nullptr, &party};
};

TEST_F(FriendsWindowTest, TheWindowGrowsWithItsRowsUpToTheirHeight) {
    EXPECT_EQ(Dialog().maxHeight, 107);
    for (int i = 0; i < 10; ++i)
        friends.AddOrUpdate({"n" + std::to_string(i), true, Friends::Allies});
    EXPECT_EQ(Dialog().maxHeight, 227);
    friends.Clear();
    EXPECT_EQ(Dialog().maxHeight, 107);
    EXPECT_FALSE(friends.Contains("n1"));
}

// A whole message laid out once must leave the window as a refresh after each of its steps
// would: the same rows, height limit and scroll bar, whose value each step's range may pull back.
TEST_F(FriendsWindowTest, AMessageLeavesTheWindowAsItsStepsOneByOneWould) {
    auto many = [](int count, bool online) {
        std::vector<FriendEntry> entries;
        for (int i = 0; i < count; ++i)
            entries.push_back({"n" + std::to_string(i), online, Friends::Allies});
        return entries;
    };
    struct Case {
        const char* name;
        bool hideOffline;
        int scrolledTo;
        bool clear;
        std::vector<FriendEntry> entries;
    } cases[] = {
        {"a clear and one entry", false, 60, true, many(1, true)},
        {"a clear and many entries", false, 60, true, many(30, true)},
        {"entries without a clear", false, 60, false, many(25, false)},
        {"going offline while offline ones are hidden", true, 60, false,
         {{"n3", false, Friends::UpdateOnly}, {"n4", false, Friends::Allies}, {"n3", true, Friends::UpdateOnly}}},
        {"ignored groups only", false, 60, false, {{"x", true, 7}, {"y", true, 255}}},
        {"a clear alone", false, 60, true, {}},
        {"nothing", false, 60, false, {}},
        // The groups come back as they were: the window is left as it is laid out.
        {"a clear and the same entries", false, 60, true, many(40, true)},
        {"the same entries without a clear", false, 60, false, many(40, true)},
        {"a clear and the same entries in another order", false, 60, true,
         {{"n5", true, Friends::Allies}, {"n1", true, Friends::Allies}}},
        {"one going offline among the same", true, 60, false,
         {{"n2", true, Friends::Allies}, {"n3", false, Friends::Allies}}},
        // Scrolled to the end (126), a step that hides a row pulls the value back for good.
        {"going offline and back while offline ones are hidden, at the end", true, 126, false,
         {{"n3", false, Friends::UpdateOnly}, {"n3", true, Friends::UpdateOnly}}},
        {"an ally going offline and back among the same, at the end", true, 126, false,
         {{"n3", false, Friends::Allies}, {"n3", true, Friends::Allies}, {"n4", true, Friends::Allies}}},
        {"the same entries without a clear, at the end", true, 126, false, many(40, true)},
        {"a clear and the same entries, at the end", false, 126, true, many(40, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.SetBool(Friends::HideOfflineSection, Friends::HideOfflineKey, c.hideOffline);
        Friends stepped{73, settings, nullptr, &party};
        Friends whole{74, settings, nullptr, &party};
        stepped.Create(test.gui, "People", 165, 107, 10, 10, false);
        whole.Create(test.gui, "People", 165, 107, 200, 10, false);
        for (Friends* window : {&stepped, &whole}) {
            for (const FriendEntry& entry : many(40, true))
                window->AddOrUpdate(entry);
            window->GetDialog()->SetSize(165, 300);
            window->Relayout();
            auto* scrollbar = dynamic_cast<GUIScrollbar*>(window->GetDialog()->FindById(Friends::ScrollbarId));
            ASSERT_NE(scrollbar, nullptr);
            scrollbar->SetValue(c.scrolledTo);
        }
        if (c.clear)
            stepped.Clear();
        for (const FriendEntry& entry : c.entries)
            stepped.AddOrUpdate(entry);
        whole.Apply(c.clear, c.entries);
        EXPECT_EQ(Names(whole.GetShown()), Names(stepped.GetShown()));
        EXPECT_EQ(whole.GetDialog()->maxHeight, stepped.GetDialog()->maxHeight);
        auto* a = dynamic_cast<GUIScrollbar*>(whole.GetDialog()->FindById(Friends::ScrollbarId));
        auto* b = dynamic_cast<GUIScrollbar*>(stepped.GetDialog()->FindById(Friends::ScrollbarId));
        EXPECT_EQ(a->value, b->value);
        EXPECT_EQ(a->GetMax(), b->GetMax());
        EXPECT_EQ(a->GetThumbLength(), b->GetThumbLength());
    }
}

// A message that changes no row still lays out a window made since the last one.
TEST_F(FriendsWindowTest, AKnownRowAgainLaysOutAWindowMadeSince) {
    std::vector<FriendEntry> entries;
    for (int i = 0; i < 10; ++i)
        entries.push_back({"n" + std::to_string(i), true, Friends::Allies});
    Friends later{75, settings, nullptr, &party};
    later.Apply(true, entries);
    later.Create(test.gui, "People", 165, 107, 10, 10, false);
    EXPECT_EQ(later.GetDialog()->maxHeight, 107);
    later.Apply(false, {entries[0]});
    EXPECT_EQ(later.GetDialog()->maxHeight, 227);
}

TEST_F(FriendsWindowTest, TheMenuOffersWhatTheTabAndThePartyAllow) {
    friends.AddOrUpdate({"Ann", true, Friends::Allies});
    EXPECT_EQ(Labels(friends.MenuRows("Ann")),
              (std::vector<std::string>{"1 Message Ann", "2 Remove Ann", "5 Invite to party", "0 ", "3 Add person",
                                        "4 Hide offline", "6 Create party"}));
    EXPECT_EQ(Labels(friends.MenuRows("")),
              (std::vector<std::string>{"3 Add person", "4 Hide offline", "6 Create party"}));
    friends.RunMenuItem(Friends::MenuOffline, "");
    EXPECT_TRUE(settings.GetBool(Friends::HideOfflineSection, Friends::HideOfflineKey));
    EXPECT_EQ(Labels(friends.MenuRows(""))[1], "4 Show offline");

    // A member who does not lead may not invite; the leader may invite people not yet in it.
    party.AddOrUpdateMember({"Bo"});
    party.AddOrUpdateMember({"Me"});
    friends.SelectTab(Friends::Guild);
    EXPECT_EQ(Labels(friends.MenuRows("Ann")), (std::vector<std::string>{"1 Message Ann"}));
    party.Clear();
    party.AddOrUpdateMember({"Me"});
    party.AddOrUpdateMember({"Bo"});
    EXPECT_EQ(Labels(friends.MenuRows("Ann")), (std::vector<std::string>{"1 Message Ann", "5 Invite to party"}));
    EXPECT_EQ(Labels(friends.MenuRows("Bo")), (std::vector<std::string>{"1 Message Bo"}));
}

// A right press names the row under it only where the list shows its rows: a row scrolled up out
// of view lies under the tabs, where the press opens the menu without a name.
TEST_F(FriendsWindowTest, TheMenuNamesOnlyARowTheListShows) {
    for (int i = 0; i < 20; ++i)
        friends.AddOrUpdate({"n" + std::to_string(i), true, Friends::Allies});
    test.gui.Draw();
    ASSERT_NE(friends.scrollbar, nullptr);
    friends.scrollbar->SetValue(10);
    ASSERT_EQ(friends.scrollbar->value, 10);
    test.gui.Draw();
    auto menuLabels = [&](int x, int y) {
        friends.ShowMenu(x, y);
        auto* menu = test.gui.FindWindow<GUIMenu>(Friends::MenuId);
        std::vector<std::string> labels;
        if (menu)
            for (const GUIMenuItem& item : menu->items)
                labels.push_back(item.label);
        if (menu)
            test.gui.RemoveControl(menu, true);
        return labels;
    };
    const GUIDialog& window = Dialog();
    // The first row's top, 30 pixels scrolled up, lies at 25 below the window's: on the tabs.
    std::vector<std::string> onTabs = menuLabels(window.x + 20, window.y + 30);
    ASSERT_FALSE(onTabs.empty());
    EXPECT_EQ(onTabs.front(), "Add person");
    std::vector<std::string> onRow = menuLabels(window.x + 20, window.y + 60);
    ASSERT_FALSE(onRow.empty());
    EXPECT_EQ(onRow.front(), "Message n2");
}

TEST_F(FriendsWindowTest, TheAddPersonDialogOpensOnce) {
    friends.OpenAddPersonDialog();
    friends.OpenAddPersonDialog();
    auto* dialog = dynamic_cast<GUIDialog*>(test.gui.FindControl(Friends::AddDialogId));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Add person");
    EXPECT_EQ(test.gui.defaultButtonId, Friends::AddButtonId);
    EXPECT_EQ(test.gui.focus, test.gui.FindControl(Friends::AddNameId));
    ASSERT_TRUE(test.Click(Friends::AddCancelId));
    test.gui.Draw();
    EXPECT_EQ(test.gui.FindControl(Friends::AddDialogId), nullptr);
    EXPECT_EQ(test.gui.defaultButtonId, 0) << "Enter names no button of a closed dialog";
}

// The game screen may replace the People window while "Add person" is open: Add then reaches no
// window and only closes the dialog.
TEST_F(FriendsWindowTest, AddPersonOutlivingItsWindowOnlyCloses) {
    auto gone = std::make_unique<Friends>(76, settings, nullptr, &party);
    gone->Create(test.gui, "People", 165, 107, 200, 10, false);
    gone->OpenAddPersonDialog();
    gone.reset();
    dynamic_cast<GUITextbox*>(test.gui.FindControl(Friends::AddNameId))->SetText("Cy");
    ASSERT_TRUE(test.Click(Friends::AddButtonId));
    test.gui.Draw();
    EXPECT_EQ(test.gui.FindControl(Friends::AddDialogId), nullptr);
}

struct SharingCase {
    const char* name;
    int members;
    std::vector<PartySharing> given;
    int percent;
    const char* tooltip;
};

void PrintTo(const SharingCase& given, std::ostream* out) {
    *out << given.name;
}

TEST(PartySharingBarTest, IsAStatusBarGreenWhileSharingAndGreyWhileNot) {
    GuiTestWindow test{1000, 700};
    Party party(93, nullptr, {});
    party.Create(test.gui, "Party", 165, 120, 10, 10, false);
    party.SetShown(true);
    party.AddOrUpdateMember({"m0"});
    party.AddOrUpdateMember({"m1"});
    for (bool on : {true, false}) {
        party.SetExperienceSharing({1, 2, on, 1.1f});
        test.engine.Reset();
        test.gui.Draw();
        const PlayerStatusProgressBar& bar = *party.GetSharingBar();
        uint32_t fill =
            on ? PlayerStatusProgressBar::FillColour : PlayerStatusProgressBar::DisabledFillColour;
        std::string filled = "FillRect(" + HexColor(fill) + ", " + std::to_string(bar.x + 1) + ", " +
                             std::to_string(bar.y + 1) + ", " + std::to_string(bar.FilledWidth()) +
                             ", 4, 0, false)";
        std::vector<std::string> fills = test.engine.Texts("FillRect");
        EXPECT_NE(std::find(fills.begin(), fills.end(), filled), fills.end()) << filled;
    }
}

class PartySharingStates : public testing::TestWithParam<SharingCase> {};

TEST_P(PartySharingStates, FillTheBarAndSayTheBonus) {
    Party party(93, nullptr, {});
    for (int i = 0; i < GetParam().members; ++i)
        party.AddOrUpdateMember({"m" + std::to_string(i)});
    for (const PartySharing& sharing : GetParam().given)
        party.SetExperienceSharing(sharing);
    EXPECT_EQ(party.GetSharingPercent(), GetParam().percent);
    EXPECT_EQ(party.GetSharingTooltip(), GetParam().tooltip);
}

INSTANTIATE_TEST_SUITE_P(
    Sharing, PartySharingStates,
    testing::Values(
        SharingCase{"On", 4, {{3, 4, true, 1.2f}}, 75, "Experience Sharing is enabled.\nParty Bonus 3/4: +20% XP"},
        SharingCase{"HalfFilled", 4, {{2, 4, true, 1.5f}}, 50,
                    "Experience Sharing is enabled.\nParty Bonus 2/4: +50% XP"},
        SharingCase{"OffInATwoMemberPartyKeepsTheLastText", 2, {{1, 2, true, 1.1f}, {1, 2, false, 1.0f}}, 50,
                    "Experience Sharing is enabled.\nParty Bonus 1/2: +10% XP"},
        SharingCase{"OffInAPartyOfOne", 1, {{1, 2, true, 1.1f}, {1, 1, false, 1.0f}}, 100,
                    "Experience Sharing is disabled."},
        SharingCase{"NoSizeFillsNothing", 1, {{3, 0, false, 1.0f}}, 0, "Experience Sharing is disabled."},
        SharingCase{"HugeFiguresAreHeld", 2, {{2000000000, 1, true, 1e19f}}, 2147483647,
                    "Experience Sharing is enabled.\nParty Bonus 2000000000/1: +2147483647% XP"},
        SharingCase{"ABonusThatIsNoNumberShowsZero", 2, {{1, 2, true, std::numeric_limits<float>::quiet_NaN()}}, 50,
                    "Experience Sharing is enabled.\nParty Bonus 1/2: +0% XP"},
        SharingCase{"TheSameFiguresAgain", 4, {{3, 4, true, 1.2f}, {3, 4, true, 1.2f}}, 75,
                    "Experience Sharing is enabled.\nParty Bonus 3/4: +20% XP"},
        SharingCase{"OtherFigures", 4, {{3, 4, true, 1.2f}, {2, 4, true, 1.2f}, {2, 4, true, 1.5f}}, 50,
                    "Experience Sharing is enabled.\nParty Bonus 2/4: +50% XP"},
        SharingCase{"OnAgainAfterOffInAPartyOfOne", 1, {{1, 2, true, 1.1f}, {1, 2, false, 1.1f}, {1, 2, true, 1.1f}},
                    50, "Experience Sharing is enabled.\nParty Bonus 1/2: +10% XP"}),
    [](const testing::TestParamInfo<SharingCase>& info) { return info.param.name; });

class PartyWindowTest : public testing::Test {
protected:
    PartyWindowTest() {
        test.UseFixedWidthFont(7);
        party.Create(test.gui, "Party", 165, 90, 10, 10, false);
    }

    GuiTestWindow test{1000, 700};
    std::string own = "Me";
    int scheme = 0;
    Party party{93, nullptr, [this] { return own; }, [this] { return scheme; }};
};

TEST_F(PartyWindowTest, TheBarsTakeTheColourSchemeOfTheOptionAsItChanges) {
    party.AddOrUpdateMember({"Bo", 9, 100, 100});
    party.FitToMembers();
    for (int kind : {0, 1, 2, 3}) {
        scheme = kind;
        test.engine.Reset();
        test.gui.Draw();
        std::vector<std::string> fills = test.engine.Texts("FillRect");
        for (bool mana : {false, true}) {
            std::string colour = HexColor(Color::FromValue(StatusBarFrameColor(kind, mana)).Value());
            bool drawn = std::any_of(fills.begin(), fills.end(),
                                     [&](const std::string& fill) { return fill.rfind("FillRect(" + colour, 0) == 0; });
            EXPECT_TRUE(drawn) << kind << " " << mana;
        }
    }
}

TEST_F(PartyWindowTest, TheSharingBarIsFilledNoFurtherThanItsFrame) {
    party.AddOrUpdateMember({"Bo", 9, 100, 100});
    party.FitToMembers();
    GUIProgressBar* bar = nullptr;
    for (GUIControl* child : party.GetDialog()->children)
        if (auto* found = dynamic_cast<GUIProgressBar*>(child))
            bar = found;
    ASSERT_NE(bar, nullptr);
    // More members sharing than the party holds: 250 %.
    party.SetExperienceSharing({5, 2, true, 1.0f});
    EXPECT_EQ(party.GetSharingPercent(), 250);
    EXPECT_EQ(bar->percent, 100);
    party.SetExperienceSharing({1, 2, true, 1.0f});
    EXPECT_EQ(bar->percent, 50);
}

// The first member's row, scrolled up under the sharing bar, is not hit there: the press opens the
// menu without a name.
TEST_F(PartyWindowTest, TheMenuNamesOnlyAMemberTheListShows) {
    for (const char* name : {"Bo", "Cy", "Di", "Ed"})
        party.AddOrUpdateMember({name});
    party.FitToMembers();
    party.GetDialog()->SetSize(165, 120);
    test.gui.Draw();
    ASSERT_NE(party.scrollbar, nullptr);
    party.scrollbar->SetValue(3);
    ASSERT_EQ(party.scrollbar->value, 3);
    test.gui.Draw();
    const GUIDialog& window = *party.GetDialog();
    party.ShowMenu(window.x + 20, window.y + 24);
    auto* menu = test.gui.FindWindow<GUIMenu>(Party::MenuId);
    ASSERT_NE(menu, nullptr);
    for (const GUIMenuItem& item : menu->items)
        EXPECT_EQ(item.label.rfind("Message", 0), std::string::npos) << item.label;
}

TEST_F(PartyWindowTest, FitsThreeMembersAndOffersTheLeaderMore) {
    for (const char* name : {"Me", "Bo", "Cy"})
        party.AddOrUpdateMember({name});
    party.FitToMembers();
    EXPECT_EQ(party.GetDialog()->maxHeight, 186);
    EXPECT_TRUE(party.IsLeader());
    EXPECT_EQ(Labels(party.MenuRows("Bo")), (std::vector<std::string>{"1 Message Bo", "2 Kick Bo", "5 Make leader",
                                                                     "0 ", "3 Invite member", "4 Leave party"}));
    own = "Bo";
    EXPECT_FALSE(party.IsLeader());
    std::vector<PopupMenuRow> rows = party.MenuRows("Cy");
    EXPECT_EQ(Labels(rows), (std::vector<std::string>{"1 Message Cy", "2 Kick Cy", "0 ", "3 Invite member",
                                                      "4 Leave party"}));
    EXPECT_FALSE(rows[1].enabled);
    EXPECT_FALSE(rows[3].enabled);
    EXPECT_EQ(Labels(party.MenuRows("")), (std::vector<std::string>{"0 ", "3 Invite member", "4 Leave party"}));
    party.Clear();
    party.FitToMembers();
    EXPECT_EQ(party.GetDialog()->maxHeight, 90);
}

TEST(PartyInviteTest, AcceptJoinsThroughTheChatAndRejectSendsNothing) {
    GuiTestWindow test{1000, 700};
    std::vector<std::pair<std::string, std::string>> said;
    PartyInvite invite(352, [&](const std::string& text, const std::string& channel) { said.emplace_back(text, channel); });
    invite.Create(test.gui, "Party Invite", 165, 105, 10, 10, false);
    invite.ShowInvite("Wren");
    EXPECT_EQ(invite.ShownDialog(), invite.GetDialog());
    ASSERT_TRUE(test.Click(PartyInvite::AcceptId));
    EXPECT_EQ(said, (std::vector<std::pair<std::string, std::string>>{{"#join Wren", "Main"}}));
    EXPECT_EQ(invite.ShownDialog(), nullptr);
    EXPECT_TRUE(invite.inviterName.empty());
    invite.ShowInvite("Bo");
    ASSERT_TRUE(test.Click(PartyInvite::RejectId));
    EXPECT_EQ(said.size(), 1u);
    EXPECT_EQ(invite.ShownDialog(), nullptr);
    // An invitation the server names no one in is accepted as it came.
    invite.ShowInvite("");
    ASSERT_TRUE(test.Click(PartyInvite::AcceptId));
    EXPECT_EQ(said.back(), (std::pair<std::string, std::string>{"#join ", "Main"}));
}

// The party invitation window with a press held at a point of it, as the player made it.
struct HeldInvite {
    HeldInvite() {
        invite.Create(test.gui, "Party Invite", 165, 105, 10, 10, false);
        invite.ShowInvite("Wren");
        test.gui.Draw();
    }
    const GUIControl& Accept() { return *test.gui.FindControl(PartyInvite::AcceptId); }
    void Hold(int x, int y) {
        test.gui.OnMouseMove(x, y);
        test.gui.Draw();
        test.gui.OnMouseDown(x, y, 0);
    }

    GuiTestWindow test{1000, 700};
    std::vector<std::string> said;
    PartyInvite invite{352, [this](const std::string& text, const std::string&) { said.push_back(text); }};
};

// "Accept" held on one invitation while a second takes its place: the release joins no one.
TEST(PartyInviteTest, AcceptHeldWhenASecondInvitationArrivesJoinsNoOne) {
    HeldInvite held;
    const int x = held.Accept().x + held.Accept().width / 2;
    const int y = held.Accept().y + held.Accept().height / 2;
    held.Hold(x, y);
    held.invite.ShowInvite("Bo");
    held.test.gui.OnMouseUp(x, y, 0);
    EXPECT_TRUE(held.said.empty()) << "the player never saw Bo's invitation when pressing";
    EXPECT_EQ(held.invite.ShownDialog(), held.invite.GetDialog()) << "Bo's invitation waits for its answer";

    held.test.Click(*held.test.gui.FindControl(PartyInvite::AcceptId));
    EXPECT_EQ(held.said, std::vector<std::string>{"#join Bo"}) << "a fresh press joins";
}

// A press held on the window when the invitation ends (the window hides and gets no release) is
// over: on the next invitation "Accept" joins only when pressed, and the window stays where it is.
TEST(PartyInviteTest, APressHeldWhenTheInvitationEndsIsOverForTheNextOne) {
    struct Case {
        const char* name;
        bool onAccept;
    };
    for (const Case& c : {Case{"Accept", true}, Case{"the title bar", false}}) {
        SCOPED_TRACE(c.name);
        HeldInvite held;
        GUIDialog& dialog = *held.invite.GetDialog();
        const int acceptX = held.Accept().x + held.Accept().width / 2;
        const int acceptY = held.Accept().y + held.Accept().height / 2;
        const int x = c.onAccept ? acceptX : dialog.x + 20;
        const int y = c.onAccept ? acceptY : dialog.y + 8;
        const int left = dialog.x;
        const int top = dialog.y;
        held.Hold(x, y);
        held.invite.Clear();
        held.test.gui.OnMouseUp(x, y, 0);

        held.invite.ShowInvite("Bo");
        held.test.gui.Draw();
        // A press on bare ground, released with the pointer resting on "Accept".
        held.test.gui.OnMouseMove(500, 600);
        held.test.gui.OnMouseDown(500, 600, 0);
        held.test.gui.OnMouseMove(acceptX, acceptY);
        held.test.gui.Draw();
        held.test.gui.OnMouseUp(acceptX, acceptY, 0);
        EXPECT_TRUE(held.said.empty());
        EXPECT_EQ(dialog.x, left);
        EXPECT_EQ(dialog.y, top);
        EXPECT_FALSE(dynamic_cast<const GUIButton&>(held.Accept()).pressed);
    }
}

} // namespace
