// The talents window's tier rules, what its buttons and texts show, how it takes the owner's
// data, and the two owners: the player's presenter and the read-only talent library.
#include "dialogs/library_social/TalentsLibraryWindow.h"
#include "dialogs/library_social/TalentsWindow.h"
#include "dialogs/library_social/TalentsWindowPresenter.h"

#include "GuiTestWindow.h"
#include "IsolatedConfig.h"
#include "gui/GUIButton.h"
#include "gui/GUIText.h"
#include "settings/Options.h"
#include "stores/LibraryStore.h"
#include "stores/PlayerStore.h"
#include "stores/StoreRequests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Icons follow from the index, so a check can tell both talent and state: talent 5 has 105 when
// learned and 205 when not.
TalentInfo Talent(int index, int maxLevel) {
    TalentInfo talent;
    talent.index = index;
    talent.maxLevel = maxLevel;
    talent.learnedIcon = 100 + index;
    talent.unlearnedIcon = 200 + index;
    talent.name = "Talent " + std::to_string(index);
    talent.description = "Does " + std::to_string(index);
    return talent;
}

// Tier 0: talents 0, 1, 2 (max 3). Tier 1: talents 3, 4, only one (max 2), open after 2 points in
// tier 0. Tier 2: talent 5 (max 1), open after 4 points in all and 1 in tier 1.
TalentTree Tree(int subclass = 2) {
    // Each call builds an equal but separate tree, so passing Tree() again counts as an unchanged
    // tree from the owner.
    TalentTree tree;
    tree.subclass = subclass;
    tree.levelsPerPoint = 5;
    TalentTier first;
    first.talents = {Talent(0, 3), Talent(1, 3), Talent(2, 3)};
    TalentTier second;
    second.talents = {Talent(3, 2), Talent(4, 2)};
    second.onlyOne = true;
    second.previousTierPoints = 2;
    TalentTier third;
    third.talents = {Talent(5, 1)};
    third.usedPoints = 4;
    third.previousTierPoints = 1;
    tree.tiers = {first, second, third};
    return tree;
}

class TalentsWindowTest : public testing::Test {
protected:
    // Builds a new window and gives it to the interface. The fixture keeps a plain pointer for the
    // tests, and a test that opens several must remove each one itself.
    TalentsWindow& Open(bool readOnly = false) {
        TalentsWindow::Hooks hooks;
        hooks.save = [this](const TalentsWindow::Levels& levels) { saved.push_back(levels); };
        hooks.reset = [this] { ++resets; };
        // Keeps the action instead of running it, so a test can look at the question first and
        // then answer yes by calling confirmed().
        hooks.confirm = [this](const std::string& title, const std::string& text, std::function<void()> action) {
            confirmTitle = title;
            confirmText = text;
            confirmed = std::move(action);
        };
        window = new TalentsWindow(372, readOnly, std::move(hooks));
        test.gui.AddControl(window, true);
        return *window;
    }
    void Frame() { test.gui.Draw(); }
    // A missing control counts as not shown. Just the control's own flag is read, not those of its
    // parents.
    bool Shown(GUIControl* control) { return control && !control->HasFlag(GUIControlFlag::Hidden); }
    // Raises (positive) or lowers (negative) talents in turn.
    void Apply(const std::vector<int>& steps) {
        // Indexes are shifted by one because talent 0 could not carry a minus sign: 4 raises
        // talent 3 and -4 lowers it.
        for (int step : steps) {
            if (step > 0)
                window->Raise(step - 1);
            else
                window->Lower(-step - 1);
        }
    }

    GuiTestWindow test{1000, 800};
    // Not owned. It dangles once the window is removed, until the next Open.
    TalentsWindow* window = nullptr;
    std::vector<TalentsWindow::Levels> saved;
    int resets = 0;
    std::string confirmTitle;
    std::string confirmText;
    std::function<void()> confirmed;
};

// Steps: talent index + 1 to raise, -(index + 1) to lower.
struct RuleCase {
    const char* name;
    // All points the player has, spent ones included; what is left to spend is this less the sum
    // of the levels.
    int points;
    std::vector<int> steps;
    // Levels left out are zero, so {1, 1} also says that talents 2 to 5 stayed at 0.
    TalentsWindow::Levels expected;
    TalentsWindow::Levels confirmed = {};
};

TEST_F(TalentsWindowTest, RaisesAndLowersWithinTheTierRules) {
    // In the locked-tier case the first two tries on talent 3 find 0 and 1 points in tier 0 and
    // are refused; the third finds 2. In the used-points case talent 5 is refused at 2 + 1 = 3
    // points and accepted once talent 1 makes 4. In the last case 1 point less 2 spent is below
    // zero, which must also refuse a raise.
    const std::vector<RuleCase> cases = {
        {"raises up to the maximum level", 10, {1, 1, 1, 1}, {3}},
        {"no raise without available points", 2, {1, 2, 3}, {1, 1}},
        {"a locked tier refuses until the tier before holds its points", 10, {4, 1, 4, 2, 4}, {1, 1, 0, 1}},
        {"only one talent of an only-one tier", 10, {1, 1, 4, 5, -4, 5}, {2, 0, 0, 0, 1}},
        {"used points across tiers open the last tier", 10, {1, 1, 4, 6, 2, 6}, {2, 1, 0, 1, 0, 1}},
        {"a lower never goes under the confirmed level", 10, {-1, 1, -1, -1}, {0}},
        {"no raise with fewer points than spent, as a server may send", 1, {2, 3}, {2}, {2}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        window->SetState(c.points, c.confirmed, Tree());
        Apply(c.steps);
        EXPECT_EQ(window->GetLevels(), c.expected);
        // Takes this case's window out before the next Open replaces the pointer.
        test.gui.RemoveControl(window, true);
    }
}

TEST_F(TalentsWindowTest, TiersUnlockAndLockAgainAndDimTheirNodes) {
    Open();
    window->SetState(10, {}, Tree());
    Frame();
    EXPECT_TRUE(window->IsTierUnlocked(0));
    EXPECT_FALSE(window->IsTierUnlocked(1));
    // Indexes outside the tree answer false, so a caller may ask about the tier after the last or
    // before the first.
    EXPECT_FALSE(window->IsTierUnlocked(3)) << "beyond the last tier";
    EXPECT_FALSE(window->IsTierUnlocked(-1));
    // Talent 3 sits in the locked tier 1 and is dimmed. A frame is drawn after each edit before
    // looks such as opacity and icon are read.
    EXPECT_FLOAT_EQ(window->FindNode(3)->opacity, 0.3f);
    EXPECT_EQ(window->FindNode(0)->GetIcon(), 200) << "not learned";
    // One level each in talents 0 and 1 makes the 2 points that tier 1 asks for; they need not be
    // in one talent.
    Apply({1, 2});
    Frame();
    EXPECT_TRUE(window->IsTierUnlocked(1));
    EXPECT_FLOAT_EQ(window->FindNode(3)->opacity, 1.0f);
    EXPECT_EQ(window->FindNode(0)->GetIcon(), 100) << "learned";
    // Tier 0 falls back to 1 point, so tier 1 locks again.
    Apply({-2});
    Frame();
    EXPECT_FALSE(window->IsTierUnlocked(1));
    EXPECT_FLOAT_EQ(window->FindNode(3)->opacity, 0.3f);
    // The tooltip starts with the description and adds a line for each rule the tier has. Tier 1
    // has no used-points rule, so that line is absent.
    EXPECT_EQ(window->TalentTooltip(1, Tree().tiers[1].talents[0]),
              "Does 3\nOnly one talent in this tier can be leveled up.\n2 points in previous tier required to unlock.");
    EXPECT_EQ(window->TalentTooltip(2, Tree().tiers[2].talents[0]),
              "Does 5\n4 used points required to unlock.\n1 points in previous tier required to unlock.");
}

TEST_F(TalentsWindowTest, SaveCancelAndCloseFollowTheEdits) {
    Open();
    window->SetState(3, {}, Tree());
    Frame();
    // Close stands alone while there is nothing to save. An edit hides it and brings Save and
    // Cancel instead.
    EXPECT_TRUE(Shown(window->GetCloseButton()));
    EXPECT_FALSE(Shown(window->GetSaveButton()));
    EXPECT_FALSE(Shown(window->GetResetButton())) << "nothing spent";
    EXPECT_EQ(window->GetPointsText()->text, "3 points");
    Apply({1, 2});
    Frame();
    // Two of the 3 points are spent in the edit, before any save, and the text changes to the
    // singular for 1.
    EXPECT_EQ(window->GetPointsText()->text, "1 point");
    EXPECT_TRUE(Shown(window->GetSaveButton()));
    EXPECT_TRUE(Shown(window->GetCancelButton()));
    EXPECT_FALSE(Shown(window->GetCloseButton()));
    // Taking back one of two raises is not enough: the window counts as modified until its levels
    // equal the confirmed ones.
    Apply({-1});
    Frame();
    EXPECT_TRUE(window->IsModified()) << "one raise is still there";
    Apply({-2});
    Frame();
    EXPECT_FALSE(window->IsModified());
    EXPECT_FALSE(Shown(window->GetSaveButton()));
    EXPECT_TRUE(Shown(window->GetCloseButton()));
    Apply({1, 1, 1});
    Frame();
    EXPECT_EQ(window->GetPointsText()->text, "0 points");
    // Save hands all the levels to the hook, and the window then treats them as confirmed without
    // waiting for the owner's answer. That is why it is no longer modified below.
    test.Click(*window->GetSaveButton());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], (TalentsWindow::Levels{3}));
    Frame();
    EXPECT_FALSE(window->IsModified());
    EXPECT_TRUE(Shown(window->GetResetButton()));
    Apply({-1});
    EXPECT_EQ(window->GetLevels()[0], 3) << "saved levels are the floor";
    // The confirmed level is now 3 and the owner says 0. The owner's word wins, so the level drops
    // to 0.
    window->SetState(3, {}, Tree());
    EXPECT_EQ(window->GetLevels()[0], 0) << "different levels from the owner replace the edits";
    Apply({2});
    // The owner repeats the levels already confirmed, so a refresh in the middle of an edit does
    // not cost the player the raise of talent 1.
    window->SetState(3, {}, Tree());
    EXPECT_EQ(window->GetLevels()[1], 1) << "equal levels from the owner keep the edits";
    // Goes back to the confirmed levels, here all zero.
    window->Cancel();
    EXPECT_EQ(window->GetLevels()[1], 0);
}

TEST_F(TalentsWindowTest, ResetAsksFirstWithTheFeeOrWithout) {
    Open();
    // Talent 0 is already confirmed at level 1, so there is something to reset.
    window->SetState(3, {1}, Tree());
    window->OpenResetTalentsWindow();
    EXPECT_EQ(confirmTitle, "Reset Talents");
    EXPECT_EQ(confirmText, "Are you sure you want to reset your\ntalents for a fee of 5 noble coins?");
    EXPECT_EQ(resets, 0);
    // Stands for the player's yes. The reset hook runs through this action and not when the
    // question is opened.
    confirmed();
    EXPECT_EQ(resets, 1);
    // Changes the wording of the next question, so it has to be set before the window asks again.
    window->SetFreeReset(true);
    window->OpenResetTalentsWindow();
    EXPECT_EQ(confirmText, "Are you sure you want to reset your\ntalents? There is no fee this time.");
}

TEST_F(TalentsWindowTest, WithoutATreeOffersLearnMore) {
    // No SetState follows, so the window is in the state it has before its owner sends a tree.
    Open();
    Frame();
    EXPECT_TRUE(Shown(window->GetLearnMoreButton()));
    EXPECT_TRUE(Shown(window->GetAscendText()));
    EXPECT_EQ(window->GetAscendText()->text, "Ascend to a subclass to unlock Talents.");
    EXPECT_FALSE(Shown(window->GetPointsText()));
    window->SetState(3, {}, Tree());
    Frame();
    EXPECT_FALSE(Shown(window->GetLearnMoreButton()));
    EXPECT_TRUE(Shown(window->GetPointsText()));
    // The 5 is the tree's levelsPerPoint.
    EXPECT_EQ(window->GetPointsText()->GetTooltipText(), "One Talent Point every 5 levels");
    // Drops the tree and its nodes, so a node pointer taken earlier must not be used after this.
    window->Clear();
    Frame();
    EXPECT_TRUE(Shown(window->GetLearnMoreButton()));
    EXPECT_EQ(window->FindNode(0), nullptr);
}

TEST_F(TalentsWindowTest, NodesSitInTiersAndAnUnchangedTreeKeepsThem) {
    Open();
    window->SetState(3, {}, Tree());
    GUIButton* first = window->FindNode(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x - window->x, 162);
    EXPECT_EQ(first->y - window->y, 200);
    // Nodes of a tier stand 94 apart, so the third starts at 162 + 188 = 350.
    EXPECT_EQ(window->FindNode(2)->x - window->x, 162 + 2 * 94);
    EXPECT_EQ(first->normalSprite, 12001) << "a tier of three";
    EXPECT_EQ(window->FindNode(3)->x - window->x, 241) << "a tier of two starts further right";
    // The second tier lies 96 below the first, 200 + 96.
    EXPECT_EQ(window->FindNode(3)->y - window->y, 296);
    EXPECT_EQ(window->FindNode(3)->normalSprite, 12005);
    // The name's top 12 pixels above the node, the level's 4 above the node's bottom edge: under it.
    test.gui.Draw();
    std::list<GUIControl*> all;
    window->GetDescendants(all);
    // Finds the first text with exactly these words and gives its top. If there is none it records
    // a failure and returns 0, so the remaining checks still run.
    auto textTop = [&](const std::string& text) {
        for (GUIControl* control : all)
            if (auto* shown = dynamic_cast<GUIText*>(control); shown && shown->text == text)
                return shown->y;
        ADD_FAILURE() << text;
        return 0;
    };
    EXPECT_EQ(textTop("Talent 0") - first->y, -12);
    // Talents 0, 1 and 2 all show "0/3" and the first match is taken. They sit in one tier, so any
    // of the three should give the same height: 60 below the node's top, with a node 64 high.
    EXPECT_EQ(textTop("0/" + std::to_string(Tree().tiers[0].talents[0].maxLevel)) - first->y, 64 - 4);
    window->SetState(4, {}, Tree());
    // The same pointer as before: a change of points alone must not rebuild the nodes.
    EXPECT_EQ(window->FindNode(0), first);
}

TEST_F(TalentsWindowTest, ReadOnlyShowsEveryTierOpenAndChangesNothing) {
    Open(true);
    // No points and no levels, so in an editable window tiers 1 and 2 would both be locked.
    window->SetState(0, {}, Tree());
    Frame();
    EXPECT_TRUE(window->IsTierUnlocked(2));
    window->Raise(0);
    EXPECT_EQ(window->GetLevels()[0], 0);
    // Talent 5 is at level 0 and would show 205 in an editable window. Read-only shows 100 + 5
    // whatever the level.
    EXPECT_EQ(window->FindNode(5)->GetIcon(), 105) << "learned icon";
    EXPECT_FALSE(Shown(window->GetResetButton()));
    EXPECT_FALSE(Shown(window->GetPointsText()));
    EXPECT_FALSE(Shown(window->GetSaveButton()));
}

// Notes the kind of each data request so that a test can see what a window asked the server for.
// The other requests are swallowed.
class RecordingRequests : public StoreRequests {
public:
    void SendDataRequest(int kind, int) override { dataRequests.push_back(kind); }
    void SendPremiumShopRequest() override {}
    void SendLibraryOpcode75(int) override {}
    void SendLibraryOpcode81(const std::string&, int, int, int, int) override {}
    std::vector<int> dataRequests;
};

class TalentsOwnersTest : public testing::Test {
protected:
    RecordingRequests requests;
    IsolatedConfig config;
    Options options;
    // Built with the address of requests and with options, so both are declared above it.
    LibraryStore library{&requests, options};
    PlayerStore player;
    // Last, so that its windows go before the stores they follow.
    GuiTestWindow test{1000, 800};
};

TEST_F(TalentsOwnersTest, PresenterShowsTheWindowOnceTheLibraryIsThere) {
    // Declared before the presenter, because the hook writes to it by reference.
    std::vector<TalentsWindow::Levels> sent;
    TalentsWindowPresenter::Requests hooks;
    hooks.saveLevels = [&](const TalentsWindow::Levels& levels) { sent.push_back(levels); };
    TalentsWindowPresenter presenter(test.gui, player, library, hooks);
    // Subclass and levels are in place before the first Toggle, so the window has the player's
    // data as soon as the trees arrive.
    player.subclass = 2;
    PlayerStore::TalentLevels levels{};
    levels[0] = 1;
    player.SetTalents(levels, 4, 3);
    presenter.Toggle();
    TalentsWindow* window = presenter.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->HasFlag(GUIControlFlag::Hidden)) << "until the library arrives";
    // Opening without a library asks for the talents exactly once.
    EXPECT_EQ(requests.dataRequests, std::vector<int>{LibraryStore::TalentRequest});
    // The store's change is what shows the window. Of the two trees it takes the one for the
    // player's subclass, 2, not the first.
    library.SetTalents({Tree(1), Tree(2)});
    EXPECT_FALSE(window->HasFlag(GUIControlFlag::Hidden));
    EXPECT_EQ(window->GetTree().subclass, 2);
    EXPECT_EQ(window->GetLevels()[0], 1);
    // The screen's middle is 500 and half the window's width is 280.
    EXPECT_EQ(window->x, 500 - 280) << "centred";
    window->Raise(1);
    window->Save();
    ASSERT_EQ(sent.size(), 1u);
    // Talent 1 was raised from 0 to 1, and the hook receives that level at its own index.
    EXPECT_EQ(sent[0][1], 1);
    presenter.Toggle();
    EXPECT_EQ(presenter.Window(), nullptr) << "a second toggle removes it at once";
    // The library holds trees for subclasses 1 and 2 alone. It is already there, so the new window
    // is shown without waiting, but with no tiers.
    player.subclass = 5;
    presenter.Toggle();
    ASSERT_NE(presenter.Window(), nullptr);
    EXPECT_TRUE(presenter.Window()->GetTree().tiers.empty()) << "no tree for the subclass: Learn more";
    EXPECT_FALSE(presenter.Window()->HasFlag(GUIControlFlag::Hidden));
}

TEST_F(TalentsOwnersTest, LibraryShowsEachSubclassReadOnlyAndKeepsThePickOnUnrelatedChanges) {
    library.SetTalents({Tree(1), Tree(2)});
    auto* window = new TalentsLibraryWindow(library, {});
    test.gui.AddControl(window, true);
    test.gui.Draw();
    EXPECT_EQ(window->id, 374);
    std::vector<GUIControl*> buttons = window->GetSubclassButtons();
    // One button for each tree in the store, in the store's order.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(dynamic_cast<GUIButton*>(buttons[1])->label, "Pyromancer");
    // The buttons stand outside the window, 115 to the left of its edge.
    EXPECT_EQ(buttons[0]->x, window->x - 115);
    EXPECT_EQ(buttons[1]->y, window->y + 80);
    EXPECT_EQ(window->GetTree().subclass, 1);
    test.Click(*buttons[1]);
    EXPECT_EQ(window->GetTree().subclass, 2);
    EXPECT_FALSE(window->IsModified());
    // Another part of the same store changes. The window must compare the trees before it starts
    // over, or this would throw the picked subclass back to 1.
    library.SetPets({PetInfo{}});
    EXPECT_EQ(window->GetTree().subclass, 2) << "the trees did not change";
    // Subclass 2 is gone from the new trees, so the window moves to the one that is left.
    library.SetTalents({Tree(3)});
    EXPECT_EQ(window->GetTree().subclass, 3);
}

} // namespace
