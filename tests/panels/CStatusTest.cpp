// The "Abilities" window's controls and tooltip areas as a frame leaves them, and its stamina
// button as the software renderer shows it.
#include "panels/CStatus.h"

#include "GuiTestWindow.h"
#include "IsolatedConfig.h"
#include "SoftwareWindow.h"
#include "gui/ClassicTheme.h"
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
    store.abilities.staminaKnown = true;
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

TEST_F(CStatusTest, TheStaminaButtonShowsThePausedLookUntilTheFirstStaminaBlock) {
    struct Case {
        const char* what;
        bool known;
        int state;
        int sprite;
        bool pressed;
    };
    const Case cases[] = {
        {"no stamina block yet", false, 0, CStatus::StaminaPausedSprite, false},
        {"a regenerating boost", true, 0, CStatus::StaminaActiveSprite, true},
        {"a recovering boost", true, AbilityFigures::StaminaRecovering, CStatus::StaminaActiveSprite, true},
        {"a paused boost", true, AbilityFigures::StaminaPaused, CStatus::StaminaPausedSprite, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.abilities.staminaKnown = c.known;
        store.abilities.staminaState = c.state;
        status.InternalUpdate();
        EXPECT_EQ(status.GetStaminaButton()->GetIcon(), c.sprite);
        EXPECT_EQ(status.GetStaminaButton()->toggled, c.pressed);
    }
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

namespace {

// The window at (10, 100), 200 by 300, on the software renderer, with the stamina boost paused:
// its button's sprite is a red square as large as the button.
struct CStatusPixelsTest : ::testing::Test {
    static constexpr uint32_t Red = 0xff0000;
    static constexpr int X = 10, Y = 100, Width = 200, Height = 300;
    // The list's clip: the rows and the button show only from here down.
    static constexpr int ListTop = Y + 51;

    void SetUp() override {
        ASSERT_TRUE(screen.Ready());
        screen.UseTheme(new ClassicTheme, 0xff808080, 0xff202020);
        status.Create(screen.gui, "Abilities", Width, Height, X, Y, false);
        store.abilities.staminaKnown = true;
        store.abilities.staminaState = AbilityFigures::StaminaPaused;
        status.InternalUpdate();
    }

    // Red pixels in the rows from `top` to `bottom` of the window's width, in a frame scrolled
    // that far.
    int RedBetween(int scroll, int top, int bottom) {
        status.scrollbar->SetValue(scroll);
        std::vector<uint32_t> picture = screen.Frame();
        return screen.Count(picture, X, top, Width, bottom - top, Red);
    }

    SoftwareWindow screen{400, 500, {{CStatus::StaminaPausedSprite, SolidImage(14, 14, 0xff0000ff)}}};
    PlayerStore store;
    IsolatedConfig config;
    Options options;
    CStatus status{WindowId, store, options, nullptr};
};

} // namespace

TEST_F(CStatusPixelsTest, TheStaminaButtonShowsOnlyInsideTheList) {
    // At the top the stamina row lies well inside the list: the whole button shows.
    EXPECT_EQ(RedBetween(0, Y, Y + Height), 14 * 14);
    // The row scrolled up across the list's top edge: only its part below the edge shows.
    int shown = RedBetween(30, ListTop, Y + Height);
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 14 * 14);
    EXPECT_EQ(RedBetween(30, Y, ListTop), 0) << "nothing over the tabs";
    // Scrolled further, the button would lie on the "Skills" tab: none of it shows.
    EXPECT_EQ(RedBetween(36, Y, Y + Height), 0);
}
