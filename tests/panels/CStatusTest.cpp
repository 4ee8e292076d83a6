// The "Abilities" window's controls and tooltip areas as a frame leaves them.
#include "panels/CStatus.h"

#include "GuiTestWindow.h"
#include "IsolatedConfig.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"
#include "settings/Options.h"
#include "stores/PlayerStore.h"

#include <gtest/gtest.h>

namespace {

constexpr int WindowId = 51;

struct CStatusTest : ::testing::Test {
    CStatusTest() {
        status.Create(test.gui, "Abilities", 200, 400, 0, 0, false);
        status.InternalUpdate();
    }

    GUIButton* Tab(const char* label) {
        for (GUIControl* child : status.GetDialog()->children)
            if (auto* button = dynamic_cast<GUIButton*>(child); button && button->label == label)
                return button;
        return nullptr;
    }

    bool HasArea(int area) const {
        return test.gui.tooltipAreas.contains({status.GetDialog()->serial, area});
    }

    void Frame() { test.gui.Draw(); }

    GuiTestWindow test{800, 600};
    PlayerStore store;
    IsolatedConfig config;
    Options options;
    CStatus status{WindowId, store, options, nullptr};
};

} // namespace

TEST_F(CStatusTest, SkillsTabLaysOutItsRowsTooltipsAndStaminaButton) {
    store.SetHealth(40);
    store.abilities.levelPercent = 37;
    store.abilities.stamina = 80;
    store.abilities.staminaState = 3;
    status.InternalUpdate();
    Frame();
    EXPECT_EQ(status.GetHealth(), 40);
    ASSERT_NE(Tab("Skills"), nullptr);
    EXPECT_TRUE(Tab("Skills")->toggled);
    EXPECT_FALSE(Tab("Stats")->toggled);
    EXPECT_TRUE(HasArea(50)) << "the experience row's tooltip";
    EXPECT_TRUE(HasArea(149)) << "the stamina row's tooltip";
    EXPECT_EQ(test.gui.tooltipAreas.at({status.GetDialog()->serial, 50}).lines.front(), "63% left to advance.");
    GUIButton* stamina = status.GetStaminaButton();
    EXPECT_FALSE(stamina->HasFlag(GUIControlFlag::Hidden));
    EXPECT_EQ(stamina->GetIcon(), CStatus::StaminaPausedSprite);
    EXPECT_FALSE(stamina->toggled) << "a paused boost shows the button up";
    store.abilities.staminaState = 0;
    status.InternalUpdate();
    EXPECT_EQ(stamina->GetIcon(), CStatus::StaminaActiveSprite);
    EXPECT_TRUE(stamina->toggled);
}

TEST_F(CStatusTest, TheStatsTabHidesTheStaminaButtonAndStartsAtTheTopWithFreshTooltips) {
    Frame();
    status.scrollbar->SetValue(3);
    test.Click(*Tab("Stats"));
    EXPECT_TRUE(status.IsStatsTab());
    EXPECT_TRUE(Tab("Stats")->toggled);
    EXPECT_EQ(status.scrollbar->value, 0);
    EXPECT_FALSE(HasArea(149));
    Frame();
    EXPECT_TRUE(status.GetStaminaButton()->HasFlag(GUIControlFlag::Hidden));
    EXPECT_TRUE(HasArea(18 + 50)) << "the attack row's tooltip";
    EXPECT_EQ(status.ShownRows().front().label, "Attack");
}

TEST_F(CStatusTest, MinimisingHidesTheButtonsAndDropsTheTooltips) {
    Frame();
    ASSERT_TRUE(HasArea(50));
    status.ToggleMinimized();
    EXPECT_TRUE(Tab("Skills")->HasFlag(GUIControlFlag::Hidden));
    EXPECT_TRUE(status.GetStaminaButton()->HasFlag(GUIControlFlag::Hidden));
    EXPECT_FALSE(HasArea(50));
    status.ToggleMinimized();
    EXPECT_FALSE(Tab("Stats")->HasFlag(GUIControlFlag::Hidden));
}

TEST_F(CStatusTest, TheScrollRangeFollowsTheHeight) {
    // (407 - 67) / 3 rows of scrolling in all, (400 - 67) / 3 of them visible.
    EXPECT_EQ(status.scrollbar->GetMax(), 113 - 111);
}
