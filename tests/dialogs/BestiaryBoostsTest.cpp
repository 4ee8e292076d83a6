// The boosts of a bestiary page: the tabs of the boost kinds, the amounts of the chosen duration,
// the purchase each "Buy" sends, and the running boost's and the cooldown's count-downs decided
// from the wall clock.
#include "DrawnText.h"
#include "GuiTestWindow.h"
#include "dialogs/library_social/BestiaryMonsterBoosts.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Each price holds the currency, the amounts for one and for two hours, and an offset taken off
// both: the second price shows 6 - 1 = 5 or 10 - 1 = 9.
MonsterPlayerBoost Boost(uint8_t kind, const std::string& name, uint32_t activeUntil,
                         uint32_t cooldownUntil) {
    MonsterPlayerBoost boost;
    boost.kind = kind;
    boost.name = name;
    boost.description = name + " boost";
    boost.prices = {{3105, 25, 45, 0, 0}, {3115, 6, 10, 1, 0}};
    boost.activeUntil = activeUntil;
    boost.cooldownUntil = cooldownUntil;
    return boost;
}

// One recorded call of onBuy. The duration is 0 for one hour and 1 for two, and the button is the
// mouse button that was pressed.
struct Purchase {
    int kind;
    int currency;
    int duration;
    int button;

    bool operator==(const Purchase&) const = default;
};

class BestiaryBoostsTest : public testing::Test {
protected:
    BestiaryBoostsTest() {
        test.UseFixedWidthFont(7);
        // Two separate clocks: one in milliseconds that paces the refresh, one in seconds that the
        // boosts' end times are compared with. Both are read through the fixture, so a test moves
        // time by changing a member.
        boosts = new BestiaryMonsterBoosts([this] { return clock; }, [this] { return now; });
        boosts->onBuy = [this](const MonsterPlayerBoost& boost, int currency, int duration, int button) {
            bought.push_back({boost.kind, currency, duration, button});
        };
        test.gui.AddControl(boosts, true);
    }
    // Reads the count of each item's thing, which is the amount after the offset and for the
    // chosen duration.
    std::vector<int> Amounts() {
        std::vector<int> amounts;
        for (BestiaryMonsterBoostItem* item : boosts->GetItems())
            amounts.push_back(item->GetThing().GetCount());
        return amounts;
    }
    void PressBox(GUICheckbox& box) {
        // The box needs its place from a draw before its coordinates can be pressed.
        test.gui.Draw();
        test.gui.root->DispatchPress(box.x + 3, box.y + 3, 0);
        test.gui.root->DispatchRelease(box.x + 3, box.y + 3, 0);
    }

    GuiTestWindow test{800, 600};
    uint32_t clock = 1000;
    int64_t now = 1'700'000'000;
    BestiaryMonsterBoosts* boosts = nullptr;
    std::vector<Purchase> bought;
};

} // namespace

TEST_F(BestiaryBoostsTest, TheDurationChangesEveryAmountAndThePurchaseAndBothButtonsBuy) {
    boosts->SetBoosts({Boost(1, "Hunting", 0, 0), Boost(2, "Loot", 0, 0)});
    test.gui.Draw();
    ASSERT_TRUE(boosts->AreOptionsShown());
    EXPECT_TRUE(boosts->GetOneHourBox()->checked);
    // The apples' amount shows less its offset.
    EXPECT_EQ(Amounts(), (std::vector<int>{25, 5}));
    // Bought before the duration changes, so the first purchase must carry duration 0.
    test.Click(*boosts->GetItems()[0]->GetBuyButton());
    PressBox(*boosts->GetTwoHoursBox());
    EXPECT_TRUE(boosts->GetTwoHoursBox()->checked);
    EXPECT_FALSE(boosts->GetOneHourBox()->checked);
    EXPECT_EQ(Amounts(), (std::vector<int>{45, 9}));
    GUIButton& apples = *boosts->GetItems()[1]->GetBuyButton();
    test.Click(apples);
    test.gui.Draw();
    // Pressed by hand with mouse button 1, as the clicks above report button 0.
    test.gui.root->DispatchPress(apples.x + 5, apples.y + 5, 1);
    test.gui.root->DispatchRelease(apples.x + 5, apples.y + 5, 1);
    // The first tab is active throughout, so each purchase is of kind 1, although a second boost
    // is on offer.
    EXPECT_EQ(bought, (std::vector<Purchase>{{1, 3105, 0, 0}, {1, 3115, 1, 0}, {1, 3115, 1, 1}}));
}

TEST_F(BestiaryBoostsTest, TheHoursFollowTheBoostsTitleAtItsOwnWidth) {
    boosts->SetBoosts({Boost(1, "Hunting", 0, 0)});
    test.gui.Draw();
    // Six letters at the fixed width of 7 make 42, so the one hour box stands at 58 from the left
    // edge and the two hours box at 148.
    const int titleWidth = 6 * 7;
    EXPECT_EQ(boosts->GetOneHourBox()->x, boosts->x + titleWidth + 16);
    EXPECT_EQ(boosts->GetTwoHoursBox()->x, boosts->GetOneHourBox()->x + 90);
    EXPECT_EQ(boosts->GetOneHourBox()->y, boosts->y);
    // The options row stands 8 below the 20-pixel tabs, which stand 8 below the title row.
    for (BestiaryMonsterBoostItem* item : boosts->GetItems())
        EXPECT_EQ(item->y, boosts->y + 52);
}

TEST_F(BestiaryBoostsTest, AnAmountBelowOneCannotBeBought) {
    MonsterPlayerBoost boost = Boost(1, "Hunting", 0, 0);
    // One less the offset of 1 leaves 0 for the chosen hour. Two hours would leave 1, but that
    // duration is not chosen.
    boost.prices = {{3115, 1, 2, 1, 0}};
    boosts->SetBoosts({boost});
    test.gui.Draw();
    GUIButton& buy = *boosts->GetItems()[0]->GetBuyButton();
    EXPECT_TRUE(buy.HasFlag(GUIControlFlag::Disabled));
    test.Click(buy);
    EXPECT_TRUE(bought.empty());
}

// The server's amounts and offsets may lie anywhere in int: the shown amount is their whole
// difference, held at the count's ends, and only one of at least 1 can be bought.
TEST_F(BestiaryBoostsTest, AmountsAtTheServersExtremesShowTheirWholeDifferenceAndSellOnlyFromOne) {
    constexpr int Least = std::numeric_limits<int>::min();
    constexpr int Most = std::numeric_limits<int>::max();
    struct Case {
        int amount;
        int offset;
        int shown;
        bool buyable;
    };
    // Several of these differences do not fit an int. The smallest int less 1 is held at the
    // smallest, and the largest less the smallest, 4294967295, is held at the largest. Taking the
    // smallest from its neighbour gives exactly 1, the lowest amount that sells.
    const Case cases[] = {
        {Least, 1, Least, false}, {Least + 1, 2, Least, false},  {-5, Most, Least, false},
        {Most, -1, Most, true},   {Most, Least, Most, true},     {1, Least + 1, Most, true},
        {Least, Least, 0, false}, {Least, Least + 1, -1, false}, {Least + 1, Least, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " less " + std::to_string(c.offset));
        MonsterPlayerBoost boost = Boost(1, "Hunting", 0, 0);
        // The same amount for both durations, so the result does not hang on which box is checked.
        boost.prices = {{3115, c.amount, c.amount, c.offset, 0}};
        boosts->SetBoosts({boost});
        test.gui.Draw();
        // Emptied for each case, so a purchase from the case before cannot be counted again.
        bought.clear();
        EXPECT_EQ(Amounts(), (std::vector<int>{c.shown}));
        GUIButton& buy = *boosts->GetItems()[0]->GetBuyButton();
        EXPECT_EQ(buy.HasFlag(GUIControlFlag::Disabled), !c.buyable);
        test.Click(buy);
        EXPECT_EQ(bought.size(), c.buyable ? 1u : 0u);
    }
}

TEST_F(BestiaryBoostsTest, TheBoostRunsToItsLastSecondThenCoolsDownThenSellsAgain) {
    // Both end times include their own second: the boost ends at now and still runs then, the
    // cooldown fills now + 1, and at now + 2 the options are back.
    boosts->SetBoosts({Boost(1, "Hunting", static_cast<uint32_t>(now), static_cast<uint32_t>(now + 1))});
    struct Step {
        int64_t at;
        const char* status;
        bool highlighted;
    };
    const Step steps[] = {
        {now, "Boost active for", false},
        {now + 1, "Cooldown active for", false},
        {now + 2, "", false},
    };
    for (const Step& step : steps) {
        now = step.at;
        // The refresh is paced by the millisecond clock, so changing the seconds alone might leave
        // the old status standing.
        clock += BestiaryMonsterBoosts::RefreshMs + 1;
        test.gui.Draw();
        EXPECT_EQ(boosts->GetStatus(), step.status) << step.at;
        EXPECT_EQ(boosts->AreOptionsShown(), std::string(step.status).empty()) << step.at;
    }
    // A boost that runs on lights its tab once the clock's second has passed.
    boosts->SetBoosts(
        {Boost(1, "Hunting", static_cast<uint32_t>(now + 3600), static_cast<uint32_t>(now + 5400))});
    EXPECT_TRUE(boosts->GetTabs()->GetTab(0)->highlighted);
    // Setting the boosts lights the tab at once, while the status still holds the empty text of
    // the last step until the next draw.
    EXPECT_EQ(boosts->GetStatus(), "");
    test.gui.Draw();
    EXPECT_EQ(boosts->GetStatus(), "Boost active for");
}

TEST_F(BestiaryBoostsTest, TimesAtTheServersFarthestSecondReadAsTheLongestDuration) {
    // The largest int in seconds, 2147483647, is 24855 days and a little over 3 hours. The time
    // left until the farthest second is about 2594967295 seconds, more than that, so it is held
    // there.
    const std::string longest = "24855 days 3 hours";
    // The first boost counts down its running time and the second, which is not active, its
    // cooldown, so both texts are put to the test.
    for (MonsterPlayerBoost boost : {Boost(1, "Hunting", UINT32_MAX, UINT32_MAX), Boost(1, "Hunting", 0, UINT32_MAX)}) {
        boosts->SetBoosts({boost});
        test.engine.Reset();
        test.gui.Draw();
        bool shown = false;
        for (const DrawnText& drawn : DrawnTextsWithoutOutline(test.engine))
            shown |= drawn.text == longest;
        EXPECT_TRUE(shown) << boosts->GetStatus();
    }
}

TEST_F(BestiaryBoostsTest, ANewListWithTheSameNamesKeepsTheTabsAndTheChoiceAndANewNameRebuildsThem) {
    boosts->SetBoosts({Boost(1, "Hunting", 0, 0), Boost(2, "Loot", 0, 0)});
    GUITabgroup* tabs = boosts->GetTabs();
    tabs->SetActiveTab(tabs->GetTab(1));
    test.gui.Draw();
    boosts->SetBoosts({Boost(1, "Hunting", 0, 0), Boost(2, "Loot", 0, 0)});
    // The same pointer means that the tab group was kept and not built again with equal titles.
    EXPECT_EQ(boosts->GetTabs(), tabs);
    EXPECT_EQ(tabs->GetActiveTabIndex(), 1);
    test.Click(*boosts->GetItems()[0]->GetBuyButton());
    ASSERT_EQ(bought.size(), 1u);
    // The purchase follows the tab chosen before the new list came: kind 2 is Loot, not the first
    // boost.
    EXPECT_EQ(bought[0].kind, 2);
    // Only the second name differs, yet the choice goes back to the first tab. The group is
    // fetched anew from here on, since the old pointer may no longer be valid.
    boosts->SetBoosts({Boost(1, "Hunting", 0, 0), Boost(3, "Gold", 0, 0)});
    EXPECT_EQ(boosts->GetTabs()->GetActiveTabIndex(), 0);
    EXPECT_EQ(boosts->GetTabs()->GetTab(1)->title, "Gold");
}
