// The "Dungeon Entry" window: the difficulties offered and unlocked by Normal completions, the
// reward progress and its texts, the fee of the chosen difficulty, and what "Enter Dungeon" sends.
#include "dialogs/items_economy/DungeonWindow.h"

#include "DrawnFrame.h"
#include "GuiTestWindow.h"
#include "ScopedItemTypes.h"
#include "gui/GUIButton.h"
#include "gui/GUIProgressBar.h"
#include "panels/GUITextFrame.h"
#include "panels/ItemSlot.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint16_t Key = 3160;
constexpr uint16_t Gem = 3161;

DungeonEntry Crypt(int offered, std::array<int32_t, 3> completions, std::array<int32_t, 3> targets) {
    DungeonEntry entry;
    entry.name = "Crypt";
    entry.value = offered;
    for (size_t i = 0; i < 3; ++i) {
        entry.numbers[i] = completions[i];
        entry.numbers[3 + i] = targets[i];
    }
    entry.reward = {0, 1500, 20};
    entry.triples = {DungeonTriple{Key, 1, 0}, DungeonTriple{Gem, 3, 2}, DungeonTriple{0, 5, 0}};
    return entry;
}

class DungeonWindowTest : public testing::Test {
protected:
    DungeonWindowTest() {
        test.OpenNativeWindow();
        test.UseFixedWidthFont(7);
        items.Add(Key).name = "crypt key";
        DungeonWindow::Requests requests;
        requests.select = [this](int difficulty) { sent.push_back(difficulty); };
        window = new DungeonWindow(std::move(requests));
        test.gui.AddControl(window, true);
        window->CenterOnScreen();
    }
    void Frame() {
        test.window.ProcessEvents();
        test.gui.Draw();
    }

    GuiTestWindow test{1000, 700};
    ScopedItemTypes items;
    std::vector<int> sent;
    DungeonWindow* window;
};

struct UnlockCase {
    int normalCompletions;
    std::vector<bool> disabled;
};

class DungeonUnlocks : public DungeonWindowTest, public testing::WithParamInterface<UnlockCase> {};

TEST_P(DungeonUnlocks, HarderDifficultiesUnlockAtTwentyFiveAndFiftyNormalCompletions) {
    window->Update(Crypt(3, {GetParam().normalCompletions, 0, 0}, {0, 0, 0}));
    std::vector<bool> disabled;
    for (const GUIButton* button : window->GetDifficultyButtons())
        disabled.push_back(button->HasFlag(GUIControlFlag::Disabled));
    EXPECT_EQ(disabled, GetParam().disabled);
}

INSTANTIATE_TEST_SUITE_P(Edges, DungeonUnlocks,
                         testing::Values(UnlockCase{0, {false, true, true}}, UnlockCase{24, {false, true, true}},
                                         UnlockCase{25, {false, false, true}}, UnlockCase{49, {false, false, true}},
                                         UnlockCase{50, {false, false, false}}));

struct ProgressCase {
    std::array<int32_t, 3> completions;
    std::array<int32_t, 3> targets;
    int percent;
    std::string text;
};

class DungeonProgress : public DungeonWindowTest, public testing::WithParamInterface<ProgressCase> {};

TEST_P(DungeonProgress, TheBarCountsTheDungeonsLeftToTheNextReward) {
    window->Update(Crypt(3, GetParam().completions, GetParam().targets));
    EXPECT_EQ(window->GetProgressBar().percent, GetParam().percent);
    EXPECT_EQ(window->GetProgressBar().text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DungeonProgress,
    testing::Values(ProgressCase{{1, 0, 0}, {3, 0, 0}, 33, "2 dungeons to next reward"},
                    ProgressCase{{2, 0, 0}, {3, 0, 0}, 66, "1 dungeon to next reward"},
                    ProgressCase{{7, 0, 0}, {0, 0, 0}, 100, "7 completions"},
                    ProgressCase{{4, 1, 0}, {3, 2, 1}, 66, "-1/1/1 dungeons to next reward"},
                    // Targets read as signed numbers summing to 0 show no progress rather than divide by 0.
                    ProgressCase{{0, 0, 0}, {1, -1, 0}, 0, "1 dungeon to next reward"}));

TEST_F(DungeonWindowTest, TitleRewardHintAndOneDifficultyOffered) {
    window->Update(Crypt(1, {0, 0, 0}, {3, 0, 0}));
    EXPECT_EQ(window->title, "Dungeon Crypt");
    EXPECT_EQ(window->GetDifficultyButtons().size(), 1u);
    EXPECT_EQ(window->GetProgressBar().GetTooltipText(), "Next reward: 1 500 experience and 20 gold");
    DungeonEntry withItem = Crypt(1, {0, 0, 0}, {3, 0, 0});
    withItem.reward.item = Key;
    window->Update(withItem);
    EXPECT_EQ(window->GetProgressBar().GetTooltipText(), "Next reward: crypt key");
    EXPECT_EQ(window->GetDifficultyButtons()[0]->GetTooltipText(), "Normal Difficulty (0)");

    DungeonEntry many = Crypt(200, {60, 2, 1}, {0, 0, 0});
    window->Update(many);
    ASSERT_EQ(window->GetDifficultyButtons().size(), 3u) << "never more than the three difficulties";
    EXPECT_EQ(window->GetDifficultyButtons()[2]->GetTooltipText(),
              "Hardcore Difficulty (1)\n50 completions to unlock\n+75% monsters\n+75% monster buff\n300% "
              "experience\n+2 completions");
}

TEST_F(DungeonWindowTest, TheDifficultyButtonsSpreadOverTheirFrameUnderItsTitle) {
    const GUIControl* frame = nullptr;
    for (const GUIControl* child : window->children)
        if (!frame && dynamic_cast<const GUITextFrame*>(child))
            frame = child;
    ASSERT_NE(frame, nullptr);
    struct Case {
        int offered;
        std::vector<int> lefts;
    };
    for (const Case& c : {Case{3, {30, 226, 422}}, Case{2, {30, 422}}, Case{1, {30}}}) {
        SCOPED_TRACE(c.offered);
        window->Update(Crypt(c.offered, {0, 0, 0}, {0, 0, 0}));
        Frame();
        std::vector<int> lefts;
        for (const GUIButton* button : window->GetDifficultyButtons()) {
            lefts.push_back(button->x - window->x);
            EXPECT_EQ(button->y - window->y, 58);
            EXPECT_GE(button->x, frame->x);
            EXPECT_LE(button->x + button->width, frame->x + frame->width);
            EXPECT_LE(button->y + button->height, frame->y + frame->height) << "the buttons stay in their frame";
        }
        EXPECT_EQ(lefts, c.lefts) << "the first at the row's left end, the last at its right, 440 px apart";
    }
}

// An entry sent again to the open window keeps its difficulty buttons rather than building them
// again: it must look as a window just opened with that entry, and still follow a changed one.
TEST_F(DungeonWindowTest, AnEntryAgainKeepsTheButtonsAndLooksAsANewWindow) {
    window->Update(Crypt(3, {10, 0, 0}, {3, 0, 0}));
    Frame();
    const std::vector<GUIButton*> kept = window->GetDifficultyButtons();
    std::vector<int32_t> keptSerials;
    for (const GUIButton* button : kept)
        keptSerials.push_back(button->serial);
    const DungeonEntry unlocked = Crypt(3, {60, 4, 0}, {0, 5, 0});
    window->Update(unlocked);
    std::vector<int32_t> serials;
    for (const GUIButton* button : window->GetDifficultyButtons())
        serials.push_back(button->serial);
    ASSERT_EQ(serials, keptSerials) << "kept, not built again";

    GuiTestWindow other{1000, 700};
    other.UseFixedWidthFont(7);
    auto* built = new DungeonWindow({});
    other.gui.AddControl(built, true);
    built->CenterOnScreen();
    built->Update(unlocked);
    EXPECT_EQ(DrawnFrame(test), DrawnFrame(other));
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i]->HasFlag(GUIControlFlag::Disabled),
                  built->GetDifficultyButtons()[i]->HasFlag(GUIControlFlag::Disabled));
        EXPECT_EQ(kept[i]->GetTooltipText(), built->GetDifficultyButtons()[i]->GetTooltipText());
    }
    ASSERT_TRUE(test.Click(DungeonWindow::FirstDifficultyId + 2));
    EXPECT_EQ(window->GetSelected(), 2) << "a kept button still chooses";

    window->Update(Crypt(2, {60, 4, 0}, {0, 5, 0}));
    EXPECT_EQ(window->GetDifficultyButtons().size(), 2u) << "fewer difficulties offered";
}

// The fee row is padded 30 on the left and 20 at the top of the "Entrance Fee" frame (at window y
// 130): its slots lie at y 150, kept to the row's right end at x 470, 10 apart.
TEST_F(DungeonWindowTest, TheFeeSlotsLieInTheirRowAtTheRightEnd) {
    window->Update(Crypt(3, {60, 0, 0}, {3, 0, 0}));
    Frame();
    struct Case {
        int difficulty;
        std::vector<int> lefts;
    };
    for (const Case& c : {Case{0, {428}}, Case{2, {376, 428}}}) {
        SCOPED_TRACE(c.difficulty);
        ASSERT_TRUE(test.Click(DungeonWindow::FirstDifficultyId + c.difficulty));
        Frame();
        std::vector<int> lefts;
        for (int index = 0; index < 3; ++index) {
            const ItemSlot& slot = window->GetFeeSlot(index);
            if (slot.HasFlag(GUIControlFlag::Hidden))
                continue;
            lefts.push_back(slot.x - window->x);
            EXPECT_EQ(slot.y - window->y, 150) << index;
            EXPECT_EQ(slot.width, ItemSlot::DefaultSize);
        }
        EXPECT_EQ(lefts, c.lefts);
    }
}

// The buttons row is a row of the main column's width less 10: "Enter Dungeon" takes what
// "Close" leaves, its right margin beside it, so that "Close" ends 10 from the window's edge.
TEST_F(DungeonWindowTest, TheButtonsRowLeavesTheSameRoomOnBothSides) {
    window->Update(Crypt(1, {0, 0, 0}, {0, 0, 0}));
    Frame();
    auto place = [&](int id) {
        const GUIControl& button = *window->FindById(id);
        return std::vector<int>{button.x - window->x, button.y - window->y, button.width, button.height};
    };
    EXPECT_EQ(place(DungeonWindow::EnterId), (std::vector<int>{10, 265, 350, 25}));
    EXPECT_EQ(place(DungeonWindow::CloseId), (std::vector<int>{370, 265, 120, 25}));
}

TEST_F(DungeonWindowTest, TheFeeFollowsTheChosenDifficultyAndEnterSendsIt) {
    window->Update(Crypt(3, {60, 0, 0}, {3, 0, 0}));
    Frame();
    EXPECT_FALSE(window->GetFeeSlot(0).HasFlag(GUIControlFlag::Hidden));
    EXPECT_EQ(window->GetFeeSlot(0).GetItem()->GetId(), Key);
    EXPECT_TRUE(window->GetFeeSlot(1).HasFlag(GUIControlFlag::Hidden)) << "the gem is Hardcore's fee";
    EXPECT_EQ(window->GetProgressBar().rightText, "+1");

    ASSERT_TRUE(test.Click(DungeonWindow::FirstDifficultyId + 1));
    EXPECT_EQ(window->GetSelected(), 1);
    EXPECT_TRUE(window->GetDifficultyButtons()[1]->toggled);
    EXPECT_FALSE(window->GetDifficultyButtons()[0]->toggled);
    EXPECT_EQ(window->GetProgressBar().rightText, "+2");
    ASSERT_TRUE(test.Click(DungeonWindow::FirstDifficultyId + 2));
    EXPECT_EQ(window->GetFeeSlot(1).GetItem()->GetId(), Gem);
    EXPECT_EQ(window->GetFeeSlot(1).GetItem()->GetCount(), 3);
    EXPECT_FALSE(window->GetFeeSlot(1).HasFlag(GUIControlFlag::Hidden));

    window->Update(Crypt(3, {60, 0, 0}, {3, 0, 0}));
    EXPECT_EQ(window->GetSelected(), 2) << "a refresh keeps the chosen difficulty";
    ASSERT_TRUE(test.Click(DungeonWindow::EnterId));
    EXPECT_EQ(sent, (std::vector<int>{2}));
    ASSERT_TRUE(test.Click(DungeonWindow::CloseId));
    Frame();
    EXPECT_EQ(test.gui.FindWindow(DungeonWindow::WindowId), nullptr);
    EXPECT_EQ(sent.size(), 1u) << "Close sends nothing";
}

// "Enter Dungeon" held while the server's entry comes to the open window: the release asks for
// another dungeon's offer, never seen, only when the entry did not change.
TEST_F(DungeonWindowTest, EnterHeldWhenAnotherEntryArrivesSendsNothingOnRelease) {
    struct Case {
        const char* name;
        DungeonEntry next;
        std::vector<int> sent;
    };
    DungeonEntry tomb = Crypt(3, {60, 0, 0}, {3, 0, 0});
    tomb.name = "Tomb";
    for (const Case& c :
         {Case{"another dungeon", tomb, {}}, Case{"more completions", Crypt(3, {61, 0, 0}, {3, 0, 0}), {}},
          Case{"the same dungeon again", Crypt(3, {60, 0, 0}, {3, 0, 0}), {0}}}) {
        SCOPED_TRACE(c.name);
        window->Update(Crypt(3, {60, 0, 0}, {3, 0, 0}));
        Frame();
        const GUIControl& enter = *window->FindById(DungeonWindow::EnterId);
        const int x = enter.x + enter.width / 2;
        const int y = enter.y + enter.height / 2;
        test.gui.OnMouseMove(x, y);
        test.gui.Draw();
        test.gui.OnMouseDown(x, y, 0);
        window->Update(c.next);
        test.gui.OnMouseUp(x, y, 0);
        EXPECT_EQ(sent, c.sent);
        sent.clear();
        ASSERT_TRUE(test.Click(DungeonWindow::EnterId));
        EXPECT_EQ(sent, (std::vector<int>{0})) << "a fresh press asks";
        sent.clear();
    }
}

// A chosen difficulty the next entry no longer offers, or has locked again, is no choice: the
// window falls back to Normal, as a new one starts, in its buttons, its bar, its fee and what it sends.
TEST_F(DungeonWindowTest, AChosenDifficultyTheNextEntryTakesAwayFallsBackToNormal) {
    struct Case {
        const char* name;
        DungeonEntry next;
    };
    for (const Case& c : {Case{"fewer offered", Crypt(1, {60, 0, 0}, {3, 0, 0})},
                          Case{"locked again", Crypt(3, {30, 0, 0}, {3, 0, 0})}}) {
        SCOPED_TRACE(c.name);
        window->Update(Crypt(3, {60, 0, 0}, {3, 0, 0}));
        ASSERT_TRUE(test.Click(DungeonWindow::FirstDifficultyId + 2));
        window->Update(c.next);
        EXPECT_EQ(window->GetSelected(), 0);
        EXPECT_TRUE(window->GetDifficultyButtons()[0]->toggled);
        EXPECT_EQ(window->GetProgressBar().rightText, "+1");
        EXPECT_EQ(window->GetFeeSlot(0).GetItem()->GetId(), Key);
        EXPECT_TRUE(window->GetFeeSlot(1).HasFlag(GUIControlFlag::Hidden)) << "no Hardcore fee";
        sent.clear();
        ASSERT_TRUE(test.Click(DungeonWindow::EnterId));
        EXPECT_EQ(sent, (std::vector<int>{0}));
    }
}

} // namespace

// The same entry again leaves the window as it is, which is what a refresh makes of it: moved, with
// a harder difficulty chosen, it draws as a new window moved and chosen the same way. A reward item
// whose name arrives later is named by the next entry even when that entry is the same.
TEST_F(DungeonWindowTest, TheSameEntryAgainLooksAsARefreshedWindowAndALaterItemNameShows) {
    DungeonEntry entry = Crypt(3, {60, 4, 0}, {70, 5, 0});
    window->Update(entry);
    window->MoveBy(-40, 25);
    ASSERT_TRUE(test.Click(DungeonWindow::FirstDifficultyId + 1));
    window->Update(entry);

    GuiTestWindow other{1000, 700};
    other.UseFixedWidthFont(7);
    auto* built = new DungeonWindow({});
    other.gui.AddControl(built, true);
    built->CenterOnScreen();
    built->MoveBy(-40, 25);
    built->Update(entry);
    built->SelectDifficulty(1);
    EXPECT_EQ(DrawnFrame(test), DrawnFrame(other));
    EXPECT_EQ(window->GetProgressBar().GetTooltipText(), built->GetProgressBar().GetTooltipText());

    entry.reward.item = Gem;
    window->Update(entry);
    EXPECT_EQ(window->GetProgressBar().GetTooltipText(), "Next reward: Unknown Item") << "not known yet";
    items.Add(Gem).name = "crypt gem";
    window->Update(entry);
    EXPECT_EQ(window->GetProgressBar().GetTooltipText(), "Next reward: crypt gem");
    entry.numbers[1] = 5;
    window->Update(entry);
    EXPECT_EQ(window->GetProgressBar().percent, 86) << "a changed entry shows";
}
