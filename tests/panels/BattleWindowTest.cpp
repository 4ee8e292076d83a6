// The Battle window's title buttons, which switch and keep the list's order, and the line that
// divides the list from its scroll bar.
#include "GuiTestWindow.h"
#include "IsolatedConfig.h"
#include "WorldFixture.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"
#include "panels/BattleList.h"
#include "panels/BattleWindow.h"
#include "panels/CreatureActions.h"
#include "settings/Options.h"
#include "world/CreatureFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

class NoActions : public CreatureActions {
public:
    void AttackCreature(uint32_t) override {}
    void FollowCreatureAt(Position) override {}
};

class BattleWindowTest : public ::testing::Test, public WorldFixture {
protected:
    BattleWindowTest() {
        Fighter(2, 1, 0, 90);
        Fighter(3, 3, 0, 10);
        Fighter(4, 2, 0, 50);
        battle.Create(test.gui, "Battle", 165, 208, 10, 10, false);
        test.gui.Draw();
    }

    void Fighter(uint32_t id, int dx, int dy, int health) {
        AddCreature(id, {Start.x + dx, Start.y + dy, Start.z}, CreatureFlag::Monster)->health = health;
    }

    std::vector<uint32_t> Listed() const {
        std::vector<uint32_t> ids;
        for (const Creature* creature : battle.GetSortedCreatures())
            ids.push_back(creature->GetId());
        return ids;
    }

    GUIButton& Button(int id) { return *dynamic_cast<GUIButton*>(test.gui.FindControl(id)); }

    GuiTestWindow test{800, 600};
    IsolatedConfig config;
    Options options;
    NoActions actions;
    BattleWindow battle{options, actions, map};
};

} // namespace

TEST_F(BattleWindowTest, TheTitleButtonsSwitchTheOrderAndTheDirectionAndKeepThem) {
    options.SetBattleOrder(BattleList::ByDistance);
    options.SetBattleAscending(true);
    struct Step {
        int button;
        int order;
        bool ascending;
        std::vector<uint32_t> listed;
        int sortIcon;
        const char* sortTooltip;
        int directionIcon;
        const char* directionTooltip;
    };
    const Step steps[] = {
        {BattleWindow::SortButtonId, BattleList::ByHealth, true, {3, 4, 2}, 12643, "By health", 12932,
         "Ascending order"},
        {BattleWindow::DirectionButtonId, BattleList::ByHealth, false, {2, 4, 3}, 12643, "By health", 12931,
         "Descending order"},
        {BattleWindow::SortButtonId, BattleList::ByDistance, false, {3, 4, 2}, 12642, "By distance", 12931,
         "Descending order"},
        {BattleWindow::DirectionButtonId, BattleList::ByDistance, true, {2, 4, 3}, 12642, "By distance", 12932,
         "Ascending order"},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(test.Click(step.button));
        test.gui.Draw();
        EXPECT_EQ(battle.GetOrder(), step.order);
        EXPECT_EQ(battle.IsAscending(), step.ascending);
        EXPECT_EQ(options.GetBattleOrder(), step.order);
        EXPECT_EQ(options.GetBattleAscending(), step.ascending);
        EXPECT_EQ(Listed(), step.listed);
        EXPECT_EQ(Button(BattleWindow::SortButtonId).GetIcon(), step.sortIcon);
        EXPECT_EQ(Button(BattleWindow::SortButtonId).tooltipText, step.sortTooltip);
        EXPECT_EQ(Button(BattleWindow::DirectionButtonId).GetIcon(), step.directionIcon);
        EXPECT_EQ(Button(BattleWindow::DirectionButtonId).tooltipText, step.directionTooltip);
    }

    // A window made afterwards starts in the kept order.
    BattleWindow again{options, actions, map};
    EXPECT_EQ(again.GetOrder(), BattleList::ByDistance);
    EXPECT_TRUE(again.IsAscending());
}

TEST_F(BattleWindowTest, ALineDividesTheListFromItsScrollBarOverItsWholeHeight) {
    auto* scrollbar = dynamic_cast<GUIScrollbar*>(test.gui.FindControl(BattleWindow::ScrollbarId));
    ASSERT_NE(scrollbar, nullptr);
    test.engine.Reset();
    test.gui.Draw();
    std::string line = "FillRect(" + HexColor(battle.GetDialog()->GetStyle().lightColor) + ", " +
                       std::to_string(scrollbar->x - 1) + ", " + std::to_string(scrollbar->y) + ", 1, " +
                       std::to_string(scrollbar->height) + ", 0, false)";
    std::vector<std::string> fills = test.engine.Texts("FillRect");
    EXPECT_NE(std::find(fills.begin(), fills.end(), line), fills.end()) << line;

    battle.ToggleMinimized();
    test.engine.Reset();
    test.gui.Draw();
    fills = test.engine.Texts("FillRect");
    EXPECT_EQ(std::find(fills.begin(), fills.end(), line), fills.end());
}

TEST_F(BattleWindowTest, OnlyTheRowsInViewAreDrawnTheirPortraitsFromOneCapture) {
    // A crowd far longer than the list.
    constexpr int Crowd = 60;
    for (uint32_t id = 10; id < 10 + Crowd; ++id)
        Fighter(id, static_cast<int>(id % 7), static_cast<int>(id % 5), 50);
    auto* scrollbar = dynamic_cast<GUIScrollbar*>(test.gui.FindControl(BattleWindow::ScrollbarId));
    ASSERT_NE(scrollbar, nullptr);
    const GUIDialog& dialog = *battle.GetDialog();
    // The rows of the list box, and one more that its scrolling cuts in two.
    const int inView = dialog.height / BattleWindow::RowHeight + 1;
    for (int scrolled : {0, 7 * BattleWindow::RowHeight + 11}) {
        test.gui.Draw();
        scrollbar->SetValue(scrolled);
        test.engine.Reset();
        test.gui.Draw();
        const std::vector<std::string> portraits = test.engine.Texts("DrawCapture");
        EXPECT_GE(portraits.size(), 3u) << scrolled;
        EXPECT_LE(portraits.size(), static_cast<size_t>(inView)) << scrolled;
        EXPECT_EQ(test.engine.Texts("BeginCapture").size(), 1u) << scrolled;
        // Side by side, each from its own place.
        EXPECT_EQ(std::set<std::string>(portraits.begin(), portraits.end()).size(), portraits.size());
    }
}
