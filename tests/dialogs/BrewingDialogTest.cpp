// The "Brewing" window: its recipe rows, the bottles and ingredients an amount needs against what
// is held, "Max", what the start button sends or refuses, the timed brewing state, and ids that
// meet no other window's.
#include "dialogs/items_economy/BrewingDialog.h"

#include "GuiTestWindow.h"
#include "ScopedItemTypes.h"
#include "dialogs/library_social/HumanCheckDialog.h"
#include "dialogs/library_social/OnlineListDialog.h"
#include "gamescreen/ChatSystem.h"
#include "gamescreen/GameScreenClicks.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIProgressBar.h"
#include "gui/GUISelect.h"
#include "gui/GUISpinner.h"
#include "gui/GUIText.h"
#include "gui/GUITextbox.h"
#include "panels/ItemSlot.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint16_t Herb = 3200;
constexpr uint16_t Root = 3201;
// The bottle of the third size.
constexpr uint16_t Bottle3 = 1940;

// One call of the brew request, in the order of its arguments. The defaulted comparison lets whole
// lists of calls be compared at once.
struct Brew {
    int size;
    int recipe;
    int amount;
    bool operator==(const Brew&) const = default;
};

// Two recipes that differ in what matters to the window: the first is learned and needs two
// ingredients, the second is not learned and needs its ingredient 0 times. The held amounts are
// chosen so that herbs limit the first recipe and bottles the second.
PlayerBrewingData Recipes() {
    PlayerBrewingData data;
    BrewingRecipe healing;
    healing.text1 = "Healing Potion";
    healing.text2 = "heal";
    healing.flag = true;
    healing.values = {7};
    // Root is listed before Herb although its id is higher, so the slots can only come out in id
    // order if the dialog sorts them.
    healing.amounts = {{Root, 1}, {Herb, 2}};
    BrewingRecipe mana;
    mana.text1 = "Mana Potion";
    mana.flag = false;
    mana.values = {9};
    mana.amounts = {{Herb, 0}};
    data.recipes = {healing, mana};
    data.amounts = {{Bottle3, 12}, {Herb, 30}, {Root, 100}, {1934, 3}};
    return data;
}

class BrewingDialogTest : public testing::Test {
protected:
    BrewingDialogTest() {
        test.OpenNativeWindow();
        test.UseFixedWidthFont(7);
    }
    BrewingDialog::Requests Recording() {
        BrewingDialog::Requests requests;
        requests.brew = [this](int size, int recipe, int amount) { brews.push_back({size, recipe, amount}); };
        requests.collect = [this] { ++collects; };
        requests.serverLine = [this](const std::string& text) { lines.push_back(text); };
        return requests;
    }
    // The result is dereferenced unchecked, so the window must be open and the id must belong to a
    // control of the given type.
    template <typename Control> Control& Find(int id) { return *dynamic_cast<Control*>(test.gui.FindControl(id)); }
    // Slot 0 holds the bottle, and the ingredients follow from slot 1 on.
    ItemSlot& Slot(int index) { return Find<ItemSlot>(BrewingDialog::FirstSlotId + index); }
    // One turn of the main loop. The pump carries out queued work such as the removal of a closed
    // window, and the draw brings the slot marks and the progress bar up to date, so tests call
    // this before reading either.
    void Frame() {
        test.window.ProcessEvents();
        test.gui.Draw();
    }

    GuiTestWindow test{1000, 700};
    ScopedItemTypes items;
    // The dialog's clock in milliseconds, read through the lambda given to `dialog`. Tests move it
    // by hand, so no test has to wait.
    uint64_t now = 10000;
    std::vector<Brew> brews;
    int collects = 0;
    std::vector<std::string> lines;
    BrewingDialog dialog{test.window, Recording(), [this] { return now; }};
};

TEST_F(BrewingDialogTest, OpensWithOneRowPerRecipeAndTheFirstRecipesNeeds) {
    dialog.OpenWindow(Recipes());
    GUIControl* window = test.gui.FindWindow(BrewingDialog::WindowId);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->x, 180);
    EXPECT_EQ(window->y, 205);
    GUISelect& list = Find<GUISelect>(BrewingDialog::ListId);
    ASSERT_EQ(list.GetRowCount(), 2);
    EXPECT_EQ(list.GetItem(0)->text, "Healing Potion");
    EXPECT_EQ(list.GetItem(0)->rightText, "heal");
    EXPECT_EQ(list.GetItem(0)->detail, "Learned");
    EXPECT_EQ(list.GetItem(0)->icon, 7);
    EXPECT_EQ(list.GetItem(1)->detail, "Not learned");
    EXPECT_EQ(list.GetItem(1)->alpha, 200);
    // The amount can be typed at once, without a click into the field first.
    EXPECT_EQ(test.gui.focus, Find<GUISpinner>(BrewingDialog::SpinnerId).textBox);

    // The window opens with the smallest size, an amount of 1 and the first recipe, so the slots
    // show 1 bottle, 2 herbs and 1 root. The fourth slot has nothing to show and holds id 0.
    EXPECT_EQ(dialog.GetSlotThing(0).GetId(), 1934u) << "the smallest bottle";
    EXPECT_EQ(dialog.GetSlotThing(0).GetCount(), 1);
    EXPECT_EQ(dialog.GetSlotThing(1).GetId(), Herb) << "ingredients in item id order";
    EXPECT_EQ(dialog.GetSlotThing(1).GetCount(), 2);
    EXPECT_EQ(dialog.GetSlotThing(2).GetId(), Root);
    EXPECT_EQ(dialog.GetSlotThing(3).GetId(), 0u);

    std::vector<std::string> labels;
    for (const GUIControl* child : window->children)
        if (auto* label = dynamic_cast<const GUIText*>(child)) {
            labels.push_back(label->text);
            EXPECT_EQ(label->textColor, 0xdcffffffu) << label->text << ": a field label";
        }
    EXPECT_EQ(labels, (std::vector<std::string>{"Potion size", "Amount", "Ingredients"}));
}

TEST_F(BrewingDialogTest, MaxTakesTheLeastOfTheBottlesAndEveryIngredientAndMarksFollowTheAmount) {
    dialog.OpenWindow(Recipes());
    // Size buttons have consecutive ids. Index 2 is the third size, which takes a bottle of its
    // own kind and three times the ingredients.
    ASSERT_TRUE(test.Click(BrewingDialog::FirstSizeId + 2));
    EXPECT_EQ(dialog.SelectedSize(), 2);
    EXPECT_FALSE(Find<GUIButton>(BrewingDialog::FirstSizeId).toggled);
    ASSERT_TRUE(test.Click(BrewingDialog::MaxId));
    GUISpinner& spinner = Find<GUISpinner>(BrewingDialog::SpinnerId);
    // The roots would allow floor(100 / (1 x 3)) = 33, so herbs are the limit. Five potions use 5
    // x 2 x 3 = 30 herbs, all that are held, and a mark appears only when more is needed than
    // held.
    EXPECT_EQ(spinner.GetValue(), 5) << "min(12 bottles, floor(30 herbs / (2 x 3)))";
    Frame();
    EXPECT_EQ(dialog.GetSlotThing(1).GetCount(), 30);
    EXPECT_FALSE(Slot(1).IsMarked()) << "exactly what is held";

    // Twelve potions need 72 herbs against 30 held, which marks that slot, while 12 bottles are
    // just enough. The spinner accepts amounts beyond what is held; only the marks tell.
    spinner.SetValue(12);
    Frame();
    EXPECT_EQ(dialog.GetSlotThing(0).GetId(), Bottle3);
    EXPECT_EQ(dialog.GetSlotThing(0).GetCount(), 12);
    EXPECT_FALSE(Slot(0).IsMarked());
    EXPECT_TRUE(Slot(1).IsMarked());
    spinner.SetValue(13);
    Frame();
    EXPECT_TRUE(Slot(0).IsMarked()) << "one bottle more than held";

    // The size stays at the third, so 12 bottles are the only limit left. The recipe's need of 0
    // must be skipped, since dividing the held herbs by it has no result.
    Find<GUISelect>(BrewingDialog::ListId).SetSelected(1);
    ASSERT_TRUE(test.Click(BrewingDialog::MaxId));
    EXPECT_EQ(spinner.GetValue(), 12) << "an ingredient needed 0 times limits nothing";
}

TEST_F(BrewingDialogTest, TheStartButtonSendsTheChoiceOrRefusesATextThatIsNoNumber) {
    dialog.OpenWindow(Recipes());
    GUISpinner& spinner = Find<GUISpinner>(BrewingDialog::SpinnerId);
    spinner.SetValue(0);
    ASSERT_TRUE(test.Click(BrewingDialog::StartId));
    spinner.textBox->SetText("abc");
    ASSERT_TRUE(test.Click(BrewingDialog::StartId));
    // The first row is sent as recipe 1, while the smallest size is sent as 0. Only one entry is
    // recorded, so the text "abc" caused a chat line and no request.
    EXPECT_EQ(brews, (std::vector<Brew>{{0, 1, 0}})) << "an amount of 0 is sent";
    EXPECT_EQ(lines, (std::vector<std::string>{"Invalid amount given."}));
}

TEST_F(BrewingDialogTest, ABrewFillsTheBarOverItsTimeAndTheButtonCollectsIt) {
    dialog.SetBrewingState(true, 3, 10);
    EXPECT_FALSE(dialog.IsBrewing()) << "ignored while the window is closed";
    dialog.OpenWindow(Recipes());
    dialog.SetBrewingState(true, 3, 10);
    // Three potions of 10 seconds each make 30,000 milliseconds, counted from the clock at the
    // moment the state arrives.
    EXPECT_EQ(dialog.GetEndTime() - dialog.GetStartTime(), 30000u);
    GUIProgressBar& bar = Find<GUIProgressBar>(BrewingDialog::ProgressId);
    EXPECT_FALSE(bar.HasFlag(GUIControlFlag::Hidden));
    EXPECT_EQ(Find<GUIButton>(BrewingDialog::StartId).label, "Cancel");
    EXPECT_TRUE(Find<GUISelect>(BrewingDialog::ListId).HasFlag(GUIControlFlag::Disabled));
    // Slot 5 is empty for this recipe, which shows that the lock covers the unused slots too.
    EXPECT_TRUE(Slot(5).HasFlag(GUIControlFlag::Disabled));
    now += 15000;
    Frame();
    EXPECT_EQ(bar.percent, 50);
    now += 7000;
    // This arrives 22 seconds into the brew. Taken as a new brew it would last 90 seconds and
    // throw the bar back, so only a state that ends the brew may replace the times.
    dialog.SetBrewingState(true, 9, 10);
    EXPECT_EQ(dialog.GetEndTime() - dialog.GetStartTime(), 30000u) << "a running brew keeps its times";
    // The clock is now 82 seconds past the start of a 30-second brew, and the percentage has to
    // stop at 100.
    now += 60000;
    Frame();
    EXPECT_EQ(bar.percent, 100);
    // While brewing, the same button calls `collect` instead of `brew`, also once the time is up.
    // The dialog leaves the brewing state only when SetBrewingState says so.
    ASSERT_TRUE(test.Click(BrewingDialog::StartId));
    EXPECT_EQ(collects, 1);
    EXPECT_TRUE(brews.empty());

    dialog.SetBrewingState(false, 0, 0);
    EXPECT_FALSE(dialog.IsBrewing());
    EXPECT_TRUE(bar.HasFlag(GUIControlFlag::Hidden));
    EXPECT_EQ(Find<GUIButton>(BrewingDialog::StartId).label, "Start brewing");
    EXPECT_FALSE(Find<GUISelect>(BrewingDialog::ListId).HasFlag(GUIControlFlag::Disabled));
}

TEST_F(BrewingDialogTest, TheLongestBrewAServerCanAnnounceFillsTheBarOverItsWholeTime) {
    // 65,535 potions of 255 seconds: over 16.7 billion milliseconds, far past 32 bits.
    constexpr uint64_t Whole = uint64_t{65535} * 255 * 1000;
    dialog.OpenWindow(Recipes());
    dialog.SetBrewingState(true, 65535, 255);
    EXPECT_EQ(dialog.GetEndTime() - dialog.GetStartTime(), Whole);
    GUIProgressBar& bar = Find<GUIProgressBar>(BrewingDialog::ProgressId);
    // The clock has not moved since the state was set, so this equals the brew's start time.
    const uint64_t start = now;
    // Half of the time, about 8.4 billion milliseconds, already exceeds 32 bits. A difference or
    // product cut to that width would give a wrong percentage here.
    for (auto [passed, percent] :
         {std::pair<uint64_t, int>{0, 0}, {Whole / 4, 25}, {Whole / 2, 50}, {Whole, 100}}) {
        now = start + passed;
        Frame();
        EXPECT_EQ(bar.percent, percent) << passed;
    }
}

TEST_F(BrewingDialogTest, CloseRemovesTheWindowAndItOpensAgain) {
    dialog.OpenWindow(Recipes());
    ASSERT_TRUE(test.Click(BrewingDialog::CloseId));
    // The click only queues the removal of the window, and the pump in this frame carries it out.
    Frame();
    EXPECT_FALSE(dialog.IsOpen());
    dialog.OpenWindow(Recipes());
    EXPECT_TRUE(dialog.IsOpen());
}

TEST_F(BrewingDialogTest, AStateThatArrivesInThePumpOfCloseIsIgnoredAsForAClosedWindow) {
    dialog.OpenWindow(Recipes());
    ASSERT_TRUE(test.Click(BrewingDialog::CloseId));
    // The window has been told to close but is still waiting for the pump. A state accepted now
    // would outlast it and turn the start button of the next window into one that collects.
    dialog.SetBrewingState(true, 3, 10);
    EXPECT_FALSE(dialog.IsBrewing());
    Frame();
    dialog.OpenWindow(Recipes());
    // The outcome shows which mode the new window is in: a brew is sent and nothing is collected.
    ASSERT_TRUE(test.Click(BrewingDialog::StartId));
    EXPECT_EQ(collects, 0);
    EXPECT_EQ(brews.size(), 1u);
}

// The dialog goes with the game screen, also while its window is closing ("Close" queued its
// removal, or the window's own close waits for the event pump): the window goes with it, so none
// of the window's hooks, which act on the dialog, runs afterwards.
TEST_F(BrewingDialogTest, ADialogThatGoesWhileItsWindowIsClosingTakesTheWindowAlong) {
    // The two ways differ in where the close begins: at the dialog's button, or at the window
    // without the dialog being asked.
    const std::pair<const char*, std::function<void()>> closes[] = {
        {"Close", [this] { ASSERT_TRUE(test.Click(BrewingDialog::CloseId)); }},
        {"the window's own close", [this] { test.gui.FindWindow(BrewingDialog::WindowId)->Close(); }},
    };
    for (const auto& [name, close] : closes) {
        // A dialog of its own, since the fixture's `dialog` cannot be destroyed halfway through a
        // test. That one stays closed, so the window found by id belongs to `going`.
        auto going = std::make_unique<BrewingDialog>(test.window, Recording(), [this] { return now; });
        going->OpenWindow(Recipes());
        Frame();
        close();
        going.reset();
        // Checked before any pump: the destructor itself has to remove the window and cannot leave
        // that to the queue.
        EXPECT_EQ(test.gui.FindWindow(BrewingDialog::WindowId), nullptr) << name;
        // These frames run whatever was still queued. A hook left behind would act on the
        // destroyed dialog here.
        Frame();
        Frame();
    }
}

// The brewing window's size buttons and slots share no id with another window's controls: with
// the human check and the online list open after it, a search by any of their ids finds the
// control of its own window.
TEST_F(BrewingDialogTest, ASearchByIdFindsEachWindowsOwnControlWhileOthersAreOpen) {
    // Checked when compiling: the range must begin above the container window ids and end below
    // the chat channel ids. Whoever adds sizes or slots has to keep it between the two.
    static_assert(BrewingDialog::FirstSizeId > GameScreenClicks::LastContainerWindowId + 1 &&
                  BrewingDialog::LastSlotId < ChatSystem::FirstChannelId);
    dialog.OpenWindow(Recipes());
    HumanCheckDialog humanCheck(test.window, [] { return int64_t{0}; });
    humanCheck.OpenWindow(0);
    OnlineListDialog onlineList(test.window, {});
    onlineList.OpenWindow();
    for (int id : {HumanCheckDialog::WindowId, OnlineListDialog::WindowId}) {
        GUIControl* window = test.gui.FindWindow(id);
        ASSERT_NE(window, nullptr) << id;
        EXPECT_EQ(test.gui.FindControl(id), window) << id;
    }
    GUIControl* brewing = test.gui.FindWindow(BrewingDialog::WindowId);
    ASSERT_NE(brewing, nullptr);
    // The range has no gaps, so each id from the first size button to the last slot must find a
    // control inside this window.
    for (int id = BrewingDialog::FirstSizeId; id <= BrewingDialog::LastSlotId; ++id) {
        GUIControl* found = test.gui.FindControl(id);
        EXPECT_TRUE(found && found->LiesUnder(*brewing)) << id;
    }
}

} // namespace
