// The "Enchanting" window: what a placed item costs (tier rows, the lock surcharge, short
// materials), the lock limit, what "Enchant" sends, the timed progress with its slowing flicker,
// the result window and its answers, and the scrolling strip of pictures.
#include "dialogs/items_economy/ItemUpgradeWindow.h"

#include "GuiTestWindow.h"
#include "ScopedItemTypes.h"
#include "SoftwareWindow.h"
#include "dialogs/items_economy/ItemUpgradeAnimation.h"
#include "dialogs/items_economy/ItemUpgradeResultWindow.h"
#include "gui/GUIButton.h"
#include "gui/GUILinearLayout.h"
#include "gui/GUIText.h"
#include "panels/ItemSlot.h"
#include "panels/TitledItemSlot.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test feeds the window a recipe, drops an item on it, moves a clock that the test itself
// holds, and draws a frame to let the window catch up. The window reports through callbacks, which
// the fixture records in `sent` and `answers`, so checks read either those lists or the window's
// getters. Order matters: upgrade data come first, then the item, its locks, the start and the
// result, and a change of the clock shows only after the next frame. The strip of pictures is
// tested apart from the window, with its own clock, first by its offsets and then by counting the
// pixels it paints.
constexpr uint16_t Sword = 3111;
constexpr uint16_t Shield = 3146;
constexpr uint16_t Dust = 3040;

// One call of the enchant request, stored in the order in which the callback's arguments arrive.
struct Enchantment {
    int item;
    Position from;
    std::vector<int> locks;
};

// The order of the materials matters: GetRequiredAmounts answers in the same order, so {1, 10, 0}
// reads as talvrinium, enchanting dust, star dust. None of the star dust is owned, so a row that
// asks for 5 of it leaves the player short whatever the two arguments are, while the first row,
// asking for 0, does not.
ItemUpgradeData SwordData(uint32_t ownedStones, uint32_t ownedDust) {
    ItemUpgradeData data;
    data.titleCount = ownedStones;
    ItemUpgradeRecipe sword;
    sword.itemId = Sword;
    sword.materials.push_back({ItemUpgradeWindow::Talvrinium, {1, 2, 3}, ownedStones});
    sword.materials.push_back({ItemUpgradeWindow::LockMaterial, {10, 20, 30}, ownedDust});
    sword.materials.push_back({Dust, {0, 5, 5}, 0});
    data.recipes.push_back(sword);
    return data;
}

std::unique_ptr<Thing> Item(uint16_t id, uint8_t tier) {
    auto thing = std::make_unique<Thing>();
    thing->SetId(id);
    thing->SetTier(tier);
    return thing;
}

// The texts of the controls under a control, in tree order, the hidden ones left out.
void CollectTexts(const GUIControl& control, std::vector<std::string>& out) {
    for (const GUIControl* child : control.children) {
        // A hidden control takes its whole subtree with it, so a text that is not hidden itself
        // but lies in a hidden row is left out too. The control passed in at the top is not tested
        // for being hidden.
        if (child->HasFlag(GUIControlFlag::Hidden))
            continue;
        if (const auto* text = dynamic_cast<const GUIText*>(child))
            out.push_back(text->text);
        CollectTexts(*child, out);
    }
}

// The label under a control that reads this text, or null.
const GUIText* FindText(const GUIControl& control, const std::string& wanted) {
    // Searches depth first for the exact text and returns the first match. Unlike CollectTexts it
    // also looks into hidden controls, so finding a label here does not prove that the player sees
    // it.
    for (const GUIControl* child : control.children) {
        if (const auto* text = dynamic_cast<const GUIText*>(child); text && text->text == wanted)
            return text;
        if (const GUIText* found = FindText(*child, wanted))
            return found;
    }
    return nullptr;
}

// Sets up a window with named item types and a fixed-width font. Both callbacks and clock capture
// the fixture, so they act on its current members: assigning `now` in a test is enough to change
// the time the window reads. The member initialisers run before the constructor's body, so the
// clock already stands at 5000 when the window is created.
class ItemUpgradeWindowTest : public testing::Test {
protected:
    ItemUpgradeWindowTest() {
        test.OpenNativeWindow();
        test.UseFixedWidthFont(7);
        items.Add(Sword).name = "short sword";
        items.Add(Shield).name = "wooden shield";
        items.Add(ItemUpgradeWindow::Talvrinium).name = "talvrinium";
        items.Add(ItemUpgradeWindow::LockMaterial).name = "enchanting dust";
        items.Add(Dust).name = "star dust";
        ItemUpgradeWindow::Requests requests;
        requests.enchant = [this](int item, const Position& from, const std::vector<int>& locks) {
            sent.push_back({item, from, locks});
        };
        requests.keep = [this] { answers.push_back("keep"); };
        requests.upgrade = [this] { answers.push_back("upgrade"); };
        window = new ItemUpgradeWindow(std::move(requests), [this] { return now; });
        test.gui.AddControl(window, true);
        window->CenterOnScreen();
    }
    // Needed after each change of `now` before checking steps, progress or the state of buttons.
    // Some effects need a second frame, such as the buttons' state after the result window has
    // opened or closed.
    void Frame() {
        test.window.ProcessEvents();
        test.gui.Draw();
    }
    std::vector<std::string> MaterialTexts() {
        std::vector<std::string> texts;
        CollectTexts(window->GetMaterialsColumn(), texts);
        return texts;
    }
    // The id must belong to a button that is in the tree at the time of the call, since the result
    // of the cast is dereferenced at once.
    GUIButton& Button(int id) { return *dynamic_cast<GUIButton*>(test.gui.FindControl(id)); }
    // Looks the window up anew at each call and gives null when there is none, so the tests use it
    // to ask whether the result window is open. A pointer kept from an earlier call could outlive
    // the window.
    ItemUpgradeResultWindow* ResultWindow() {
        return dynamic_cast<ItemUpgradeResultWindow*>(test.gui.FindWindow(ItemUpgradeResultWindow::WindowId));
    }

    GuiTestWindow test{1000, 760};
    ScopedItemTypes items;
    uint64_t now = 5000;
    std::vector<Enchantment> sent;
    std::vector<std::string> answers;
    ItemUpgradeWindow* window;
};

TEST_F(ItemUpgradeWindowTest, AnItemWithoutUpgradeDataIsRefusedOnTheSlot) {
    window->SetUpgradeData(SwordData(4, 100));
    window->PlaceItem(Item(Shield, 0), {0xFFFF, 3, 0});
    EXPECT_EQ(window->GetItemSlot().GetTitleText()->text, "That item can't be enchanted.");
    EXPECT_EQ(window->GetPlacedItem(), nullptr);
    // Enchanting is asked for although the drop was refused, to show that the refusal left nothing
    // behind that could be sent.
    window->Enchant();
    EXPECT_TRUE(sent.empty()) << "nothing is sent without a placed item";
}

TEST_F(ItemUpgradeWindowTest, PlacingAnItemKeepsTheSlotsTitle) {
    window->SetUpgradeData(SwordData(4, 100));
    window->PlaceItem(Item(Sword, 0), {0xFFFF, 3, 0});
    Frame();
    ASSERT_NE(window->GetPlacedItem(), nullptr);
    const GUIText& title = *window->GetItemSlot().GetTitleText();
    EXPECT_EQ(title.text, "Drag equipment to enchant");
    EXPECT_FALSE(title.HasFlag(GUIControlFlag::Hidden));
}

// Finishing empties both slots; what the item slot's title last said stays with it.
TEST_F(ItemUpgradeWindowTest, FinishingEmptiesBothSlotsAndLeavesTheTitleAsItWas) {
    window->SetUpgradeData(SwordData(4, 1000));
    // The refused shield puts a text other than the usual one in the title. Without it, the last
    // check could not tell a title left alone from one set back to its default.
    window->PlaceItem(Item(Shield, 0), {0xFFFF, 3, 0});
    window->PlaceItem(Item(Sword, 0), {0xFFFF, 3, 0});
    ASSERT_NE(window->GetPlacedItem(), nullptr);
    window->StartEnchanting();
    window->ShowResult(Item(Sword, 0), Item(Sword, 1));
    // No frame was drawn since the start, so this single frame has to take the progress from
    // nothing to its end at 7500 ms and finish as well.
    now += 7500;
    Frame();
    ASSERT_FALSE(window->IsEnchanting());
    ASSERT_NE(ResultWindow(), nullptr);
    EXPECT_EQ(window->GetItemSlot().GetSlot()->GetItem(), nullptr);
    EXPECT_EQ(window->GetShownResult(), nullptr);
    EXPECT_EQ(window->GetItemSlot().GetTitleText()->text, "That item can't be enchanted.");
}

// `required` lists the amounts in the order of the materials in SwordData. `shortOfMaterial` is
// true as soon as one of them exceeds what is owned.
struct CostCase {
    const char* name;
    uint8_t tier;
    int locks;
    uint32_t ownedDust;
    std::vector<int> required;
    bool shortOfMaterial;
};

class ItemUpgradeCost : public ItemUpgradeWindowTest, public testing::WithParamInterface<CostCase> {};

TEST_P(ItemUpgradeCost, TheTierRowAndTheLocksSetTheAmounts) {
    const CostCase& given = GetParam();
    window->SetUpgradeData(SwordData(4, given.ownedDust));
    window->PlaceItem(Item(Sword, given.tier), {0xFFFF, 3, 0});
    // The locks are numbered 1, 2, 3 so that each call adds one; repeating a number would take
    // that lock off again. More than three would be refused, so a case can ask for three at most.
    for (int lock = 0; lock < given.locks; ++lock)
        window->ToggleLock(lock + 1);
    EXPECT_EQ(window->GetRequiredAmounts(), given.required);
    EXPECT_EQ(window->IsMaterialShort(), given.shortOfMaterial);
    Frame();
    EXPECT_EQ(Button(ItemUpgradeWindow::EnchantId).HasFlag(GUIControlFlag::Disabled), given.shortOfMaterial);
}

// Tiers 0 and 1 both pay the first row, tier 2 the second and tier 3 the third. Taking the row's
// dust away leaves the surcharge for the locks: 20 - 10 = 10 for one, 70 - 20 = 50 for two, 180 -
// 30 = 150 for three. The cases of tiers 2 and 3 have enough dust and are short only because they
// need 5 star dust. The last two cases stand on either side of the limit: owning 20 of 20 is
// enough, 19 is not.
INSTANTIATE_TEST_SUITE_P(
    Rows, ItemUpgradeCost,
    testing::Values(CostCase{"Tier0NoLocks", 0, 0, 100, {1, 10, 0}, false},
                    CostCase{"Tier1OneLock", 1, 1, 100, {1, 20, 0}, false},
                    CostCase{"Tier2TwoLocks", 2, 2, 100, {2, 70, 5}, true},
                    CostCase{"Tier3ThreeLocks", 3, 3, 180, {3, 180, 5}, true},
                    CostCase{"DustJustEnough", 0, 1, 20, {1, 20, 0}, false},
                    CostCase{"DustOneShort", 0, 1, 19, {1, 20, 0}, true}),
    [](const testing::TestParamInfo<CostCase>& info) { return info.param.name; });

TEST_F(ItemUpgradeWindowTest, MaterialRowsNameWhereTheAmountIsHeldAndHideWhatIsNotNeeded) {
    window->SetUpgradeData(SwordData(4, 7));
    window->PlaceItem(Item(Sword, 0), {0xFFFF, 3, 0});
    Frame();
    EXPECT_EQ(MaterialTexts(), (std::vector<std::string>{"Materials required", "talvrinium", "4 on character",
                                                         "enchanting dust", "7 in inventory"}))
        << "the star dust row, needing 0, is hidden";
    EXPECT_EQ(window->GetAmountLabel().text, "4");
    // Colours of their own, which the theme's that attaching hands down must not replace.
    EXPECT_EQ(window->GetAmountLabel().textColor, 0xffffffffu);
    const GUIText* shortDust = FindText(window->GetMaterialsColumn(), "7 in inventory");
    const GUIText* enoughStones = FindText(window->GetMaterialsColumn(), "4 on character");
    // Both labels must have been found before their colours are read through the pointers.
    ASSERT_TRUE(shortDust && enoughStones);
    EXPECT_EQ(shortDust->textColor, 0xc80000ffu) << "10 are needed: short, in red";
    EXPECT_NE(enoughStones->textColor, 0xc80000ffu);
}

TEST_F(ItemUpgradeWindowTest, AFourthLockIsRefusedAndRemovingOneAllowsItAgain) {
    window->SetUpgradeData(SwordData(4, 1000));
    window->PlaceItem(Item(Sword, 1), {0xFFFF, 3, 0});
    EXPECT_TRUE(window->ToggleLock(4));
    EXPECT_TRUE(window->ToggleLock(7));
    EXPECT_TRUE(window->ToggleLock(2));
    EXPECT_FALSE(window->ToggleLock(9)) << "three locks are the most";
    EXPECT_EQ(window->GetLocks(), (std::vector<int>{4, 7, 2}));
    // False means that the lock is not held after the call, so a refusal and a removal give the
    // same answer. Removing 7 from {4, 7, 2} keeps the order of the others, and 9 then goes to the
    // end, which gives the {4, 2, 9} that is sent.
    EXPECT_FALSE(window->ToggleLock(7)) << "a held lock is taken off";
    EXPECT_TRUE(window->ToggleLock(9));

    window->Enchant();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].item, Sword);
    EXPECT_EQ(sent[0].from.x, 0xFFFF);
    EXPECT_EQ(sent[0].from.y, 3);
    EXPECT_EQ(sent[0].locks, (std::vector<int>{4, 2, 9}));
}

TEST_F(ItemUpgradeWindowTest, TheFlickerSlowsFromFiftyMillisecondsToThreeSeconds) {
    window->SetUpgradeData(SwordData(4, 1000));
    window->PlaceItem(Item(Sword, 1), {0xFFFF, 3, 0});
    window->StartEnchanting();
    Frame();
    EXPECT_EQ(window->GetStepCount(), 1);
    // With the clock at 5000 the next step is due at 5050. The frame at 5050 does nothing yet, and
    // the one at 5051 takes the step.
    EXPECT_EQ(window->GetNextStepTime(), now + 50);
    ASSERT_NE(window->GetAnimatedCopy(), nullptr);
    EXPECT_EQ(window->GetAnimatedCopy()->GetTier(), 2);
    // The same object, not merely an equal item: while no result has come, the slot for the result
    // shows the flickering copy itself. Its tier goes from 2 to 3 and then back to 1, starting one
    // above the placed item's tier.
    EXPECT_EQ(window->GetShownResult(), window->GetAnimatedCopy());
    now += 50;
    Frame();
    EXPECT_EQ(window->GetStepCount(), 1) << "the step comes only once its time has passed";
    now += 1;
    Frame();
    EXPECT_EQ(window->GetAnimatedCopy()->GetTier(), 3);
    now += 51;
    Frame();
    EXPECT_EQ(window->GetAnimatedCopy()->GetTier(), 1) << "after the highest tier, the placed item's";
    EXPECT_TRUE(window->IsEnchanting()) << "without a result the bar stays full and waits";

    // Setting the clock one millisecond past each due time makes every frame take its step,
    // however long the delay has grown. The clock is not touched after the last frame, so `now`
    // below is still the moment of the 300th step.
    for (int step = window->GetStepCount(); step < 300; ++step) {
        now = window->GetNextStepTime() + 1;
        Frame();
    }
    EXPECT_EQ(window->GetNextStepTime(), now + 3000);
    // The loop has run far past 7500 ms, yet progress stops at 100 and the enchantment goes on,
    // because only a result can end it.
    EXPECT_EQ(window->GetProgress(), 100);
    EXPECT_TRUE(window->IsEnchanting());
}

TEST_F(ItemUpgradeWindowTest, AnEnchantmentAcrossTheFiftiethDayOfTheClockStepsAndFillsInTime) {
    // 2^32 milliseconds, a little under 50 days after the clock's start.
    now = (uint64_t{1} << 32) - 30;
    const uint64_t start = now;
    window->SetUpgradeData(SwordData(4, 1000));
    window->PlaceItem(Item(Sword, 1), {0xFFFF, 3, 0});
    window->StartEnchanting();
    Frame();
    EXPECT_EQ(window->GetStepCount(), 1);
    EXPECT_EQ(window->GetNextStepTime(), start + 50);
    now = start + 40;
    Frame();
    EXPECT_EQ(window->GetStepCount(), 1) << "the next step is still 10 ms away";
    now = start + 51;
    Frame();
    EXPECT_EQ(window->GetStepCount(), 2);
    // Half of the 7500 ms, measured from a start on the other side of 2^32.
    now = start + 3750;
    Frame();
    EXPECT_EQ(window->GetProgress(), 50);
}

TEST_F(ItemUpgradeWindowTest, TheResultShowsFromNinetyPercentAndTheWindowFinishesAtAHundred) {
    window->SetUpgradeData(SwordData(4, 1000));
    window->PlaceItem(Item(Sword, 0), {0xFFFF, 3, 0});
    uint64_t start = now;
    window->StartEnchanting();
    Frame();
    EXPECT_TRUE(window->GetItemSlot().HasFlag(GUIControlFlag::Hidden));
    EXPECT_TRUE(Button(ItemUpgradeWindow::CancelId).HasFlag(GUIControlFlag::Disabled));
    // The result arrives at the very beginning and is held back: until 90 % the window goes on
    // showing the animated copy.
    window->ShowResult(Item(Sword, 0), Item(Sword, 2));
    // 6749 of 7500 ms is 89.98 %, which is rounded down to 89. One millisecond more would make
    // exactly 90.
    now = start + 6749;
    Frame();
    EXPECT_EQ(window->GetProgress(), 89);
    EXPECT_EQ(window->GetShownResult(), window->GetAnimatedCopy());
    EXPECT_EQ(ResultWindow(), nullptr);
    // One millisecond before the end: the result is on show, but the enchantment still counts as
    // running.
    now = start + 7499;
    Frame();
    ASSERT_NE(window->GetShownResult(), nullptr);
    EXPECT_EQ(window->GetShownResult()->GetTier(), 2) << "from 90 % on the flicker shows the result";
    EXPECT_TRUE(window->IsEnchanting());
    now = start + 7500;
    Frame();
    EXPECT_FALSE(window->IsEnchanting());
    EXPECT_EQ(window->GetPlacedItem(), nullptr);
    ASSERT_NE(ResultWindow(), nullptr);
    EXPECT_EQ(ResultWindow()->GetBefore()->GetTier(), 0);
    EXPECT_EQ(ResultWindow()->GetAfter()->GetTier(), 2);
    // The frame that finished the enchantment also opened the result window; the main window's
    // buttons are checked after one more frame.
    Frame();
    EXPECT_TRUE(Button(ItemUpgradeWindow::EnchantId).HasFlag(GUIControlFlag::Disabled))
        << "while the result window is open";

    ASSERT_TRUE(test.Click(ItemUpgradeResultWindow::UpgradeId));
    Frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"upgrade"}));
    EXPECT_EQ(ResultWindow(), nullptr);
    // As with opening, the buttons are checked one frame after the result window has gone.
    Frame();
    EXPECT_FALSE(Button(ItemUpgradeWindow::CancelId).HasFlag(GUIControlFlag::Disabled));
}

// While the enchantment runs the window shows no item slot, so a drop has nothing to land on:
// before or after the result came, the enchanted item, its locks and the slot's title stay, and
// the "Enchanted Item" window shows the item that was enchanted.
TEST_F(ItemUpgradeWindowTest, ADropWhileEnchantingPlacesNothing) {
    struct Case {
        const char* name;
        uint16_t dropped;
        bool afterResult;
    };
    const Case cases[] = {
        {"another enchantable item, before the result", Shield, false},
        {"another enchantable item, after the result", Shield, true},
        {"an item that cannot be enchanted", Dust, true},
    };
    ItemUpgradeData data = SwordData(4, 1000);
    // A copy of the sword's recipe makes the shield an item that could be placed. Its drop
    // therefore fails because the enchantment is running, not for want of upgrade data.
    ItemUpgradeRecipe shield = data.recipes[0];
    shield.itemId = Shield;
    data.recipes.push_back(shield);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->SetUpgradeData(data);
        window->PlaceItem(Item(Sword, 1), {0xFFFF, 3, 0});
        // The cases share one window, and toggling a held lock takes it off. The check for {2} in
        // the later rounds therefore also needs the lock of the round before to be gone.
        window->ToggleLock(2);
        const uint64_t start = now;
        window->StartEnchanting();
        Frame();
        if (c.afterResult)
            window->ShowResult(Item(Sword, 1), Item(Sword, 2));
        now = start + 3000;
        Frame();

        // Dropped from another position, 5 instead of 3, so that a placement that slipped through
        // would show in GetPlacedFrom as well as in the item's id.
        window->PlaceItem(Item(c.dropped, 0), {0xFFFF, 5, 0});
        ASSERT_NE(window->GetPlacedItem(), nullptr);
        EXPECT_EQ(window->GetPlacedItem()->GetId(), Sword);
        EXPECT_EQ(window->GetPlacedFrom(), (Position{0xFFFF, 3, 0}));
        EXPECT_EQ(window->GetLocks(), (std::vector<int>{2}));
        if (!c.afterResult)
            window->ShowResult(Item(Sword, 1), Item(Sword, 2));
        now = start + ItemUpgradeWindow::ProgressMilliseconds;
        Frame();
        ASSERT_NE(ResultWindow(), nullptr);
        EXPECT_EQ(ResultWindow()->GetBefore()->GetId(), Sword);
        EXPECT_EQ(window->GetItemSlot().GetTitleText()->text, "Drag equipment to enchant");
        // Closes the result window so that the next case starts without one; otherwise its check
        // for a result window could be met by this one.
        ASSERT_TRUE(test.Click(ItemUpgradeResultWindow::KeepId));
        Frame();
    }
}

TEST_F(ItemUpgradeWindowTest, KeepAnswersAndClosesTheResultWindow) {
    window->SetUpgradeData(SwordData(4, 1000));
    // Neither an item nor a start came before this result.
    window->ShowResult(Item(Sword, 1), Item(Sword, 1));
    Frame();
    ASSERT_NE(ResultWindow(), nullptr) << "a result while idle finishes at once";
    ASSERT_TRUE(test.Click(ItemUpgradeResultWindow::KeepId));
    Frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"keep"}));
    EXPECT_EQ(ResultWindow(), nullptr);
}

TEST(ItemUpgradeAnimationTest, TheStripMovesAPixelEverySixMillisecondsAndRestartsReshuffledAtMinus224) {
    GuiTestWindow test;
    uint32_t now = 1000;
    auto* strip = new ItemUpgradeAnimation([&now] { return now; });
    strip->SetRect(0, 0, 200, 40);
    test.gui.AddControl(strip, true);
    // A copy, so a later reshuffle of the strip leaves it as it was for the comparison.
    std::array<int, 14> first = strip->GetOrder();
    test.gui.Draw();
    EXPECT_EQ(strip->GetOffset(), 280) << "the first frame only notes the time";
    // 17 ms make two whole pixels, 280 to 278. The next millisecond moves nothing, and the 5 ms
    // after it bring the third pixel, so the time of a frame that moved nothing is not lost.
    now += 17;
    test.gui.Draw();
    EXPECT_EQ(strip->GetOffset(), 278);
    now += 1;
    test.gui.Draw();
    EXPECT_EQ(strip->GetOffset(), 278);
    now += 5;
    test.gui.Draw();
    EXPECT_EQ(strip->GetOffset(), 277) << "a time too short for a pixel carries over";
    // 277 + 223 = 500 pixels take the strip to -223, its last place before the restart. The order
    // must still be the first one there; the next pixel would be -224 and puts the strip back at
    // 280.
    now += 6 * (277 + 223);
    test.gui.Draw();
    EXPECT_EQ(strip->GetOffset(), -223);
    EXPECT_EQ(strip->GetOrder(), first);
    now += 6;
    test.gui.Draw();
    EXPECT_EQ(strip->GetOffset(), 280);
    EXPECT_NE(strip->GetOrder(), first) << "reshuffled";
}

// However long the clock ran between two frames (a stalled or suspended program), the strip stands
// where that many one-pixel steps put it: it restarts every 504 steps, from 280 down to -223.
TEST(ItemUpgradeAnimationTest, ALongPauseMovesTheStripAsManySingleStepsWould) {
    struct Case {
        uint64_t steps;
        int offset;
        bool reshuffled;
    };
    // The offset is 280 less the steps left over after whole rounds of 504. For 1108 steps that is
    // 280 - 100 = 180. For a day, 28,571 rounds use up 14,399,784 steps and leave 216, so the
    // strip stands at 64. Only the first case stays within one round and keeps its order.
    const Case cases[] = {
        {503, -223, false},
        {504, 280, true},
        {2 * 504 + 100, 180, true},
        // A day: 14,400,000 steps.
        {86'400'000 / 6, 64, true},
    };
    for (const Case& c : cases) {
        GuiTestWindow test;
        uint64_t now = 1000;
        auto* strip = new ItemUpgradeAnimation([&now] { return now; });
        strip->SetRect(0, 0, 200, 40);
        test.gui.AddControl(strip, true);
        std::array<int, 14> first = strip->GetOrder();
        // This frame notes the time from which the pause is measured; without it the strip would
        // have nothing to compare the later time with.
        test.gui.Draw();
        // The 5 ms on top are less than a pixel takes and must not add a step.
        now += c.steps * 6 + 5;
        test.gui.Draw();
        EXPECT_EQ(strip->GetOffset(), c.offset) << c.steps;
        EXPECT_EQ(strip->GetOrder() != first, c.reshuffled) << c.steps;
    }
}

// The strip shows every picture at its own size where it lies, cut at the strip's edges: the one
// coming in from the left shows its right part, the one leaving on the right its left part, and
// nothing is drawn beside or below the strip.
TEST(ItemUpgradeAnimationTest, PicturesAcrossTheStripsEdgesShowTheirPartInsideIt) {
    constexpr uint32_t Green = 0x00ff00;
    std::map<unsigned, Image> pictures;
    // All the pictures are the same solid green, so the counts do not depend on the order into
    // which the strip has shuffled them.
    for (int sprite : ItemUpgradeAnimation::Pictures)
        pictures[static_cast<unsigned>(sprite)] = SolidImage(32, 32, 0xff000000 | Green);
    SoftwareWindow screen(300, 120, pictures);
    ASSERT_TRUE(screen.Ready());
    uint64_t now = 1000;
    auto* strip = new ItemUpgradeAnimation([&now] { return now; });
    screen.gui.AddControl(strip, true);
    constexpr int Left = 100;
    constexpr int Top = 40;
    constexpr int Width = 100;
    constexpr int Height = 20;
    // The strip is 20 high and the pictures are 32, so they have to be cut in height as well as at
    // the sides.
    strip->SetRect(Left, Top, Width, Height);

    // Offset 280: the last picture lies at Left - 20, its right 12 columns inside the strip.
    std::vector<uint32_t> entering = screen.Frame();
    ASSERT_EQ(strip->GetOffset(), 280);
    // The picture covers the columns from Left - 20 up to Left + 12, and the part from Left on is
    // 12 wide. The rest of the strip is still empty.
    EXPECT_EQ(screen.Count(entering, Left, Top, 12, Height, Green), 12 * Height);
    EXPECT_EQ(screen.Count(entering, Left + 12, Top, Width - 12, Height, Green), 0);
    EXPECT_EQ(screen.Count(entering, 0, 0, Left, 120, Green), 0) << "nothing left of the strip";
    EXPECT_EQ(screen.Count(entering, Left, Top + Height, Width, 120 - Top - Height, Green), 0)
        << "nothing below it";

    // Offset 0: pictures from Left on, the fifth across the right edge at Left + 80.
    now += 280 * 6;
    screen.Frame();
    std::vector<uint32_t> leaving = screen.Frame();
    ASSERT_EQ(strip->GetOffset(), 0);
    // The pictures start 20 apart and are 32 wide, so they overlap and leave no gap. The fifth
    // would reach Left + 112 and is cut at Left + 100, which fills the strip exactly.
    EXPECT_EQ(screen.Count(leaving, Left, Top, Width, Height, Green), Width * Height);
    EXPECT_EQ(screen.Count(leaving, Left + Width, 0, 300 - Left - Width, 120, Green), 0)
        << "nothing right of the strip";
    EXPECT_EQ(screen.Count(leaving, 0, 0, 300, Top, Green), 0) << "nothing above it";
}

} // namespace
