// The bestiary window as the player sees it: the grid from the store by search, sort, order and
// category, the rotating boost's banner, the requests and their pace, the previews composed only
// in view and within a frame's budget, and the monster page: stages, kill counts, the two
// settings, the loot, its tooltips and its refresh from the store.
#include "dialogs/library_social/BestiaryWindow.h"
#include "DrawnText.h"
#include "GuiTestWindow.h"
#include "FakeClock.h"
#include "IsolatedConfig.h"
#include "ScopedItemTypes.h"
#include "ShownTooltipTexts.h"
#include "dialogs/library_social/BestiaryGrid.h"
#include "dialogs/library_social/BestiaryMonsterLoot.h"
#include "dialogs/library_social/BestiaryMonsterProgress.h"
#include "dialogs/library_social/BestiaryMonsterStats.h"
#include "dialogs/library_social/BestiaryWindowHeader.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUIDialog.h"
#include "gui/GUIDropdown.h"
#include "gui/GUIMenu.h"
#include "gui/GUIProgressBar.h"
#include "gui/GUIScrollbar.h"
#include "gui/GUIText.h"
#include "gui/GUITextbox.h"
#include "panels/GameTooltip.h"
#include "settings/Options.h"
#include "stores/LibraryStore.h"
#include "stores/PremiumShopStore.h"
#include "stores/StoreRequests.h"
#include "world/Creature.h"
#include "world/ItemType.h"
#include "world/Map.h"
#include "world/Thing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Records requests as plain strings in the order they are sent, so a test can compare the whole
// sequence at once and catch an extra or misplaced request as well as a missing one.
class Requests : public StoreRequests {
public:
    // The string holds the kind, then the argument: kind 80 with argument 1 is recorded as "data
    // 80 1".
    void SendDataRequest(int kind, int argument) override {
        sent.push_back("data " + std::to_string(kind) + " " + std::to_string(argument));
    }
    void SendPremiumShopRequest() override { sent.push_back("shop"); }
    // Leaves no trace in the list, so the tests that compare or count what was sent do not see
    // this request.
    void SendLibraryOpcode75(int) override {}
    void SendLibraryOpcode81(const std::string& monster, int kind, int currency, int duration,
                             int button) override {
        sent.push_back("boost " + monster + " " + std::to_string(kind) + " " + std::to_string(currency) +
                       " " + std::to_string(duration) + " " + std::to_string(button));
    }

    std::vector<std::string> sent;
};

// Builds a monster with the thresholds the tests count on: 10 kills unlock it, 100 make it
// familiar, 500 master it. Experience is half the health in whole numbers, so 35 health gives 17.
MonsterInfo Monster(const std::string& name, const std::string& category, int health, int kills) {
    MonsterInfo monster;
    monster.name = name;
    monster.category = category;
    monster.health = health;
    monster.experience = health / 2;
    monster.kills = kills;
    monster.killsToUnlock = 10;
    monster.killsToFamiliar = 100;
    monster.killsToMaster = 500;
    monster.look.look = 0;
    return monster;
}

// Holds the stores, the GUI and the two clocks, and records what the window's hooks are asked to
// do. A test first puts what it needs into the stores, then calls Open, then drives the window
// through its controls or the GUI.
class BestiaryWindowTest : public testing::Test {
protected:
    BestiaryWindowTest() {
        // Text of a fixed width keeps the layout the same whatever fonts are installed, so the
        // pixel positions used for clicks hold.
        test.UseFixedWidthFont(7);
        // The kills cover different stages: 0 and 7 are below the unlock threshold of 10, 30 is
        // unlocked, 300 is familiar. The health values are out of order here, so the grid has to
        // sort them itself.
        library.SetMonsters({Monster("Rat", "Vermin", 20, 30), Monster("Cave Rat", "Vermin", 35, 0),
                             Monster("Wolf", "Animals", 60, 300), Monster("Marsh Wisp", "", 15, 7)},
                            false);
    }

    // Creates the window over the stores and draws one frame, so the cards have their places when
    // it returns. The hooks capture the fixture and read its members at each call, so a test moves
    // time by changing clock or now after the window is open.
    BestiaryWindow& Open() {
        BestiaryWindow::Hooks hooks;
        hooks.page.clock = [this] { return clock; };
        hooks.page.unixSeconds = [this] { return now; };
        hooks.page.loot.toggleLoot = [this](int itemId) { toggled.push_back(itemId); };
        hooks.page.loot.isOnLootList = [this](int itemId) { return onList.contains(itemId); };
        hooks.page.loot.showInLibrary = [this](int itemId) { inLibrary.push_back(itemId); };
        hooks.showInMap = [this](const std::string& monster) { mapped.push_back(monster); };
        window = new BestiaryWindow(library, shop, options, hooks);
        test.gui.AddControl(window, true);
        test.gui.Draw();
        return *window;
    }
    // Gives the names of the cards that pass the search and category, in the grid's own order, so
    // one comparison checks both the filter and the sort. A card scrolled out of view may still
    // count as shown here; its rectangle tells whether it was drawn.
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        for (const BestiaryCard& card : window->GetGrid()->GetCards())
            if (window->GetGrid()->IsShown(card))
                names.push_back(card.monster.name);
        return names;
    }
    // Throws on a name the grid does not hold, which fails the test, since there is no card to
    // return a reference to.
    const BestiaryCard& Card(const std::string& name) {
        for (const BestiaryCard& card : window->GetGrid()->GetCards())
            if (card.monster.name == name)
                return card;
        throw std::runtime_error(name);
    }
    // A press and release on the control's top-left corner, where a check box has its box.
    void PressCorner(GUIControl& control) {
        // Draws first so that x and y come from the current layout; the page may have changed
        // since the last frame.
        test.gui.Draw();
        test.gui.root->DispatchPress(control.x + 3, control.y + 3, 0);
        test.gui.root->DispatchRelease(control.x + 3, control.y + 3, 0);
    }
    // A press and a release where the player points, through the GUI as the pointer's events come.
    void PressAndRelease(int pressX, int pressY, int releaseX, int releaseY) {
        // The pointer moves to each place before the button changes there, as real input does, so
        // the GUI knows what lies under it. The two points may differ, which makes a drag. The
        // last Draw applies the result before the test reads it.
        test.gui.OnMouseMove(pressX, pressY);
        test.gui.OnMouseDown(pressX, pressY, 0);
        test.gui.OnMouseMove(releaseX, releaseY);
        test.gui.OnMouseUp(releaseX, releaseY, 0);
        test.gui.Draw();
    }
    // Calls the grid's own press and release, past the GUI's search for the control under the
    // pointer. It therefore says nothing about windows lying over the card; tests of those use
    // PressAndRelease or the mouse events. The card must have been drawn, as its place comes from
    // the last layout.
    void ClickCard(const std::string& name) {
        const BestiaryCard& card = Card(name);
        int x = static_cast<int>(card.left) + 5;
        int y = static_cast<int>(card.top) + 5;
        window->GetGrid()->OnPress(x, y);
        window->GetGrid()->OnReleaseInternal(x, y);
        test.gui.Draw();
    }

    // The order matters: the stores take the requests and the options in their constructors, so
    // both are declared before them. Members are destroyed in reverse, so the stores go before
    // what they point to.
    IsolatedConfig config;
    Options options;
    Requests requests;
    LibraryStore library{&requests, options};
    PremiumShopStore shop{&requests};
    // After the stores: the window it holds goes first.
    GuiTestWindow test{1000, 700};
    // Milliseconds, for the pace of the requests. It is separate from now, which counts Unix
    // seconds and decides when boosts end, so a test can move one without the other.
    uint32_t clock = 5000;
    int64_t now = 1'700'000'000;
    std::vector<int> toggled;
    // What the window is told is on the loot list. The toggle hook only records the click and does
    // not change this set, so a test inserts an id itself to see the mark change.
    std::set<int> onList;
    std::vector<int> inLibrary;
    std::vector<std::string> mapped;
    // Null until Open. The GUI holds the window, so the fixture does not delete it, and a test
    // that closes it must not use this pointer afterwards.
    BestiaryWindow* window = nullptr;
};

} // namespace

TEST_F(BestiaryWindowTest, OpensOnTheGridAsksForTheListAndTheCoinsAndAsksAgainOnlyEveryThirtySeconds) {
    Open();
    EXPECT_EQ(requests.sent, (std::vector<std::string>{"data 80 1", "shop"}));
    EXPECT_EQ(window->GetHeader()->GetBackButton()->label, "Close");
    EXPECT_FALSE(window->GetGrid()->HasFlag(GUIControlFlag::Hidden));
    EXPECT_TRUE(window->GetDetails()->HasFlag(GUIControlFlag::Hidden));
    // Store changes refresh the cards but ask nothing.
    library.SetMonsterKills("Rat", 31, 0, 0);
    // One millisecond short of the interval sends nothing, and the next one sends the request, so
    // the interval counts as over once it is reached exactly. Two requests become three: the list
    // is asked for again, the coins are not.
    clock += BestiaryWindow::RequestIntervalMs - 1;
    test.gui.Draw();
    EXPECT_EQ(requests.sent.size(), 2u);
    clock += 1;
    test.gui.Draw();
    EXPECT_EQ(requests.sent.back(), "data 80 1");
    EXPECT_EQ(requests.sent.size(), 3u);
}

TEST_F(BestiaryWindowTest, SearchSortOrderAndCategoryChooseTheCards) {
    Open();
    BestiaryWindowHeader& header = *window->GetHeader();
    // The grid opens sorted by health, least first: 15, 20, 35, 60.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Marsh Wisp", "Rat", "Cave Rat", "Wolf"}));
    // The search drops the blanks and the tab around the word, ignores case and matches inside a
    // name, so it finds "Cave Rat" as well as "Rat".
    header.GetSearchBox()->SetText("  RAT\t");
    test.gui.Draw();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Rat", "Cave Rat"}));
    header.GetSearchBox()->SetText("dragon");
    test.gui.Draw();
    EXPECT_TRUE(Shown().empty());
    header.GetSearchBox()->SetText("");
    test.gui.Draw();
    EXPECT_EQ(Shown().size(), 4u);
    // Kills, most first: the sort key steps health, experience, kills and back, never to names.
    for (const char* label : {"Experience", "Kills"}) {
        test.Click(*header.GetSortButton());
        test.gui.Draw();
        EXPECT_EQ(header.GetSortButton()->label, label);
    }
    // The sort key is now kills, and this turns the order round: 300, 30, 7, 0.
    test.Click(*header.GetOrderButton());
    test.gui.Draw();
    EXPECT_EQ(header.GetOrderButton()->GetIcon(), BestiaryWindowHeader::DescendingIcon);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Wolf", "Rat", "Marsh Wisp", "Cave Rat"}));
    // A third click wraps from kills back to health. The order stays descending, so the category
    // cases below expect 60, 35, 20, 15.
    test.Click(*header.GetSortButton());
    test.gui.Draw();
    EXPECT_EQ(header.GetSortButton()->label, "Health");

    struct Case {
        const char* category;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"Vermin", {"Cave Rat", "Rat"}},
        {"Other", {"Marsh Wisp"}},
        {"All", {"Wolf", "Cave Rat", "Rat", "Marsh Wisp"}},
        {"", {"Wolf", "Cave Rat", "Rat", "Marsh Wisp"}},
    };
    // "All" stands first and "Other" last, with the named categories in alphabetical order between
    // them. "Vermin" appears once although two monsters have it.
    EXPECT_EQ(window->GetGrid()->GetCategoryDropdown()->GetOptions(),
              (std::vector<std::string>{"All", "Animals", "Vermin", "Other"}));
    for (const Case& c : cases) {
        window->GetGrid()->GetCategoryDropdown()->SetSelectedText(c.category);
        test.gui.Draw();
        EXPECT_EQ(Shown(), c.shown) << c.category;
    }
}

// The list the player opened stays as it was shown when the bestiary's answer brings a new
// category: a row of it picks nothing, rather than the category that came to lie at its place.
TEST_F(BestiaryWindowTest, ACategoryListShownBeforeTheCategoriesChangedPicksNothing) {
    Open();
    GUIDropdown& categories = *window->GetGrid()->GetCategoryDropdown();
    const int boxX = categories.x + categories.requestedWidth / 2;
    const int boxY = categories.y + categories.requestedHeight / 2;
    PressAndRelease(boxX, boxY, boxX, boxY);
    GUIMenu* list = test.gui.openMenu;
    ASSERT_NE(list, nullptr);
    // The open list reads All, Animals, Vermin, so row 2 is "Vermin". Once "Birds" joins the
    // categories, index 2 means "Birds": a list that picked by index would choose a category the
    // player never saw in that row.
    ASSERT_EQ(list->items[2].label, "Vermin");
    // With false the new entries join the known ones instead of replacing them: the four earlier
    // monsters stay, which makes five cards at the end.
    library.SetMonsters({Monster("Crow", "Birds", 10, 0)}, false);
    test.gui.Draw();
    ASSERT_EQ(categories.GetOptions(), (std::vector<std::string>{"All", "Animals", "Birds", "Vermin", "Other"}));
    const int rowX = list->x + 20;
    // Rows are 20 pixels high and the middle of the first is 13 below the list's top, so row 2 is
    // hit at 13 + 40 = 53.
    const int rowY = list->y + 13 + 20 * 2;
    PressAndRelease(rowX, rowY, rowX, rowY);
    EXPECT_EQ(categories.GetSelectedText(), "All");
    EXPECT_EQ(Shown().size(), 5u);
    EXPECT_EQ(test.gui.openMenu, nullptr);
}

TEST_F(BestiaryWindowTest, ARunningRotatingBoostMovesTheCardsDownAndAClickOnItFiltersItsCategory) {
    library.SetRotatingBoost({"Animals", "Animals give more experience.", static_cast<uint64_t>(now + 60)});
    Open();
    BestiaryGrid& grid = *window->GetGrid();
    // "Marsh Wisp" has the least health and so the first card, whose top shows where the rows of
    // cards begin. Both values are kept to be compared once the banner is gone.
    float boostedTop = Card("Marsh Wisp").top;
    int boostedMax = grid.GetScrollbar()->GetMax();
    EXPECT_EQ(boostedTop, grid.y + 16 + BestiaryGrid::BannerSpace);
    // The banner sits where the cards began; a click on it picks its category. The point lies
    // between the first two cards' columns, so no card takes it once they move up.
    const int bannerX = grid.x + 20 + grid.CardWidth() + BestiaryGrid::CardGap / 2;
    const int bannerY = grid.y + 30;
    PressAndRelease(bannerX, bannerY, bannerX, bannerY);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Wolf"}));
    // The pick must be undone before the boost ends, or the later count of four would fail because
    // of the filter and not because of a click.
    grid.GetCategoryDropdown()->SetSelectedText("All");
    // The boost was to end at the old now + 60, so the time is now exactly its end, and that
    // already counts as over.
    now += 60;
    test.gui.Draw();
    EXPECT_EQ(Card("Marsh Wisp").top, boostedTop - BestiaryGrid::BannerSpace);
    // The scrollbar counts in its own units, so its range shrinks by BannerUnits while the cards
    // move by BannerSpace pixels.
    EXPECT_EQ(grid.GetScrollbar()->GetMax(), boostedMax - BestiaryGrid::BannerUnits);
    PressAndRelease(bannerX, bannerY, bannerX, bannerY);
    EXPECT_EQ(Shown().size(), 4u) << "an ended banner's place takes no click";
    EXPECT_FALSE(window->GetShownMonster());
}

// Every release reaches the grid, wherever it lands: only a press and a release on the banner
// filter the cards, not a release over it that ends a press elsewhere.
TEST_F(BestiaryWindowTest, TheBannerTakesOnlyAClickOnItself) {
    library.SetRotatingBoost({"Animals", "Animals give more experience.", static_cast<uint64_t>(now + 60)});
    Open();
    BestiaryGrid& grid = *window->GetGrid();
    const int bannerX = grid.x + 40;
    const int bannerY = grid.y + 30;
    // Each case on its own: the pick goes back to "All" after it.
    auto expectAllShown = [&](const char* why) {
        EXPECT_EQ(Shown().size(), 4u) << why;
        grid.GetCategoryDropdown()->SetSelectedText("All");
        test.gui.Draw();
    };
    // Another window beside the bestiary, dragged by its top over the banner and let go there.
    auto* other = new GUIDialog;
    // Placed just right of the bestiary so that it does not cover the banner until it is dragged
    // there.
    other->SetRect(window->x + window->width + 10, 100, 60, 40);
    test.gui.AddControl(other, true);
    test.gui.Draw();
    // The dialog is held 10 pixels in from its left edge, and a drag keeps that distance, so it
    // ends at bannerX - 10. The assertion below proves that the release really came over the
    // banner; without it the case could pass with no drag at all.
    PressAndRelease(other->x + 10, other->y + 10, bannerX, bannerY);
    ASSERT_EQ(other->x, bannerX - 10) << "dragged over the banner";
    expectAllShown("a window dragged over the banner");
    // The dialog now lies over this point, so it takes both the press and the release, and the
    // banner beneath gets no click.
    PressAndRelease(bannerX, bannerY, bannerX, bannerY);
    expectAllShown("a click on a window lying over the banner");
    // Must go before the next cases, which need the grid itself under the pointer at the banner.
    test.gui.RemoveControl(other, true);
    const BestiaryCard& wolf = Card("Wolf");
    PressAndRelease(static_cast<int>(wolf.left) + 5, static_cast<int>(wolf.top) + 5, bannerX, bannerY);
    expectAllShown("a press on a card released over the banner");
    EXPECT_FALSE(window->GetShownMonster());
    // The two points differ but both lie on the banner, so a small movement of the hand still
    // counts as a click.
    PressAndRelease(bannerX, bannerY, bannerX + 20, bannerY + 5);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Wolf"})) << "a press and a release on the banner";
}

// A window that opens over a card while the button is held takes the release: the card opens
// no page under it.
TEST_F(BestiaryWindowTest, ACardCoveredBeforeItsReleaseOpensNothing) {
    Open();
    const BestiaryCard& wolf = Card("Wolf");
    const int x = static_cast<int>(wolf.left) + 5;
    const int y = static_cast<int>(wolf.top) + 5;
    test.gui.OnMouseMove(x, y);
    test.gui.OnMouseDown(x, y, 0);
    auto* other = new GUIDialog;
    // The rectangle reaches from 20 pixels left of and above the pointer to 40 right and 20 below
    // it, so the release falls inside the dialog although the press went to the card.
    other->SetRect(x - 20, y - 20, 60, 40);
    test.gui.AddControl(other, true);
    test.gui.Draw();
    test.gui.OnMouseUp(x, y, 0);
    EXPECT_FALSE(window->GetShownMonster());
    test.gui.RemoveControl(other, true);
    test.gui.Draw();
    // The interrupted press leaves nothing behind: once the dialog is gone, the same card opens
    // with an ordinary click.
    ClickCard("Wolf");
    EXPECT_TRUE(window->GetShownMonster());
}

TEST_F(BestiaryWindowTest, ARotatingBoostEndingBeyondTheDurationsRangeReadsAsTheLongestTime) {
    // The time left is 2^32 + 60 seconds. Cut to 32 bits it would read as one minute, so it has to
    // be held at the largest signed 32-bit value instead: 2147483647 seconds are 24855 days and
    // 11647 seconds, which is 3 hours and some minutes.
    library.SetRotatingBoost({"Animals", "Animals give more experience.", static_cast<uint64_t>(now) + (1ull << 32) + 60});
    Open();
    // Forgets what Open drew, so that the texts come from the next frame alone.
    test.engine.Reset();
    test.gui.Draw();
    bool shown = false;
    for (const DrawnText& drawn : DrawnTextsWithoutOutline(test.engine))
        shown |= drawn.text == "Ends in 24855 days 3 hours";
    EXPECT_TRUE(shown);
}

// Of the grid's texts only the cards' names have the outline: an outlined text is drawn five
// times (four outline passes, then itself), a plain one once.
TEST_F(BestiaryWindowTest, OfTheGridsTextsOnlyTheCardsNamesAreOutlined) {
    MonsterInfo wolf = Monster("Wolf", "Animals", 60, 300);
    MonsterPlayerBoost hunting;
    hunting.name = "Hunting";
    // Ends 600 seconds from now, so the boost is running and the card draws its "Boosted" text.
    hunting.activeUntil = static_cast<uint32_t>(now + 600);
    wolf.boosts = {hunting};
    // A monster of a known name replaces the earlier entry. There is then one "Wolf" card, and its
    // name is drawn five times, not ten.
    library.SetMonsters({wolf}, false);
    library.SetRotatingBoost({"Animals", "Animals give more experience.", static_cast<uint64_t>(now + 60)});
    Open();
    test.engine.Reset();
    test.gui.Draw();
    const std::vector<DrawnText> drawn = DrawnTexts(test.engine);
    // Compares only the start of a text, because what follows "Ends in " depends on the time left.
    auto passes = [&](const std::string& start) {
        return std::count_if(drawn.begin(), drawn.end(),
                             [&](const DrawnText& text) { return text.text.starts_with(start); });
    };
    EXPECT_EQ(passes("Rotating Boost"), 1);
    EXPECT_EQ(passes("Animals give more experience."), 1);
    EXPECT_EQ(passes("Ends in "), 1);
    EXPECT_EQ(passes("Boosted"), 1);
    EXPECT_EQ(passes("Wolf"), 5);
}

// A card's stars agree with its frame and its page: a monster below its unlock threshold has
// reached nothing, whatever the later thresholds say.
TEST_F(BestiaryWindowTest, ACardLightsTheStarsOfTheStagesItReached) {
    // With 6 kills this monster is past its familiar threshold of 5 but short of the 10 that
    // unlock it, so counting each threshold by itself would light a star that must stay dark.
    MonsterInfo early = Monster("Early", "Animals", 60, 6);
    early.killsToFamiliar = 5;
    early.killsToMaster = 7;
    library.SetMonsters({early, Monster("Midway", "Animals", 20, 30), Monster("Master", "Animals", 60, 500)}, false);
    // Told apart by their widths.
    test.LoadSpritesAt({{12130, SolidImage(11, 12, 0xff00ff00)}, {12132, SolidImage(13, 12, 0xff0000ff)}});
    Open();
    test.engine.Reset();
    test.gui.Draw();
    // Reads place and width back from the recorded texture calls and counts those of the given
    // width whose top left corner lies inside the card. Sprite 12130, 11 wide, is the lit star and
    // 12132, 13 wide, the dark one.
    auto stars = [&](const std::string& name, int width) {
        const BestiaryCard& card = Card(name);
        int count = 0;
        for (const std::string& call : test.engine.Texts("DrawTexture")) {
            int x = 0, y = 0, w = 0;
            if (std::sscanf(call.c_str(), "DrawTexture(tex, %d, %d, %d,", &x, &y, &w) == 3 && w == width &&
                x >= card.left && x < card.right && y >= card.top && y < card.bottom)
                ++count;
        }
        return count;
    };
    struct Case {
        std::string name;
        int reached;
    } cases[] = {{"Early", 0}, {"Midway", 1}, {"Master", 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(stars(c.name, 11), c.reached) << c.name;
        // The stages not reached must be drawn as dark stars, so a card has three stars in all:
        // "Midway", with 30 kills, shows one lit and two dark.
        EXPECT_EQ(stars(c.name, 13), 3 - c.reached) << c.name;
    }
}

TEST_F(BestiaryWindowTest, AtItsBoundOfMonstersAFrameComposesOnlyPreviewsInViewAndNoMoreThanTheMapDoes) {
    std::vector<MonsterInfo> many;
    // Five more than the store keeps, so the count of cards below also shows that the surplus is
    // dropped.
    for (size_t i = 0; i < LibraryStore::MaxMonsters + 5; ++i)
        many.push_back(Monster("Monster " + std::to_string(i), "", 100 + static_cast<int>(i), 0));
    library.SetMonsters(many, false);
    // The counter is static and may already hold builds from earlier in the same run, so only the
    // difference from here counts.
    int before = Creature::GetSpriteBuildCount();
    Open();
    BestiaryGrid& grid = *window->GetGrid();
    EXPECT_EQ(grid.GetCards().size(), LibraryStore::MaxMonsters);
    EXPECT_LE(Creature::GetSpriteBuildCount() - before, Map::MaxSpriteBuildsPerFrame);
    // Gives the grid further frames to compose whatever the first frame's budget left over.
    for (int frame = 0; frame < 5; ++frame)
        test.gui.Draw();
    int drawn = 0;
    int composed = 0;
    for (const BestiaryCard& card : grid.GetCards()) {
        // A card that the last frame did not draw has an empty rectangle, with right not beyond
        // left, so this comparison tells which cards are in view.
        drawn += card.right > card.left;
        composed += card.preview->AreLayersBuilt();
        if (card.preview->AreLayersBuilt())
            EXPECT_GT(card.right, card.left) << card.monster.name << " composed out of view";
    }
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 20);
    EXPECT_EQ(composed, drawn) << "every card in view is composed after a few frames";
}

// The window's grid draws at most five rows of three cards a frame, fewer than a frame's budget of
// previews: wherever the player scrolls to, and right after the store's list changes, every card
// drawn shows its creature in that very frame.
TEST_F(BestiaryWindowTest, EveryCardAFrameDrawsShowsItsPreviewInThatFrame) {
    std::vector<MonsterInfo> many;
    for (size_t i = 0; i < LibraryStore::MaxMonsters; ++i)
        many.push_back(Monster("Monster " + std::to_string(i), "", 100 + static_cast<int>(i), 0));
    library.SetMonsters(many, false);
    Open();
    BestiaryGrid& grid = *window->GetGrid();
    // Draws exactly one frame before it looks, so a preview that would be ready only a frame later
    // fails. The check that something was drawn keeps the loop from passing on an empty view.
    auto everyDrawnCardShowsItsPreview = [&](const std::string& when) {
        test.gui.Draw();
        int drawn = 0;
        for (const BestiaryCard& card : grid.GetCards())
            if (card.right > card.left) {
                ++drawn;
                EXPECT_TRUE(card.preview->AreLayersBuilt()) << card.monster.name << " " << when;
            }
        EXPECT_GT(drawn, 0) << when;
    };
    GUIScrollbar& bar = *grid.GetScrollbar();
    const int last = bar.GetMax();
    // Covers both ends, neighbouring values and long jumps, so the cards in view change partly at
    // some steps and wholly at others.
    for (int value : {0, 1, 28, 29, last / 2, last / 2 + 13, last}) {
        bar.SetValue(value);
        everyDrawnCardShowsItsPreview("scrolled to " + std::to_string(value));
    }
    bar.SetValue(last / 2);
    // Its health goes from 100 to 5000, which moves it further back in the ascending order and
    // shifts other cards into new places without any scrolling.
    library.SetMonsters({Monster("Monster 0", "", 5000, 0)}, false);
    everyDrawnCardShowsItsPreview("after the store's list changed");
}

TEST_F(BestiaryWindowTest, ACardOpensItsPageAndBackReturnsToTheGridThenCloses) {
    Open();
    ClickCard("Wolf");
    ASSERT_TRUE(window->GetShownMonster());
    EXPECT_EQ(window->GetShownMonster()->name, "Wolf");
    BestiaryWindowHeader& header = *window->GetHeader();
    EXPECT_EQ(header.GetBackButton()->label, "Back");
    EXPECT_EQ(header.GetMonsterTitle()->text, "Wolf");
    EXPECT_TRUE(header.GetSearchBox()->HasFlag(GUIControlFlag::Hidden));
    // The header serves both views: on a monster's page the search box gives way to the map button
    // and the title.
    EXPECT_FALSE(header.GetMapButton()->HasFlag(GUIControlFlag::Hidden));
    EXPECT_TRUE(window->GetGrid()->HasFlag(GUIControlFlag::Hidden));
    test.Click(*header.GetMapButton());
    EXPECT_EQ(mapped, (std::vector<std::string>{"Wolf"}));
    // Kills rise in the store: the page follows; a monster the store no longer lists stays.
    library.SetMonsterKills("Wolf", 501, 0, 0);
    // Read without a Draw in between: the page takes the new count as soon as the store changes.
    // 501 kills are past the 500 that master the monster.
    EXPECT_EQ(window->GetDetails()->GetProgress()->GetBar()->text, "Mastered");
    // The same button has two tasks: on a page it goes back to the grid, and on the grid it closes
    // the window.
    test.Click(*header.GetBackButton());
    test.gui.Draw();
    EXPECT_FALSE(window->GetShownMonster());
    EXPECT_EQ(header.GetBackButton()->label, "Close");
    test.Click(*header.GetBackButton());
    test.gui.Draw();
    // Looked up by its id, because the fixture's pointer may no longer lead to a window once it
    // has closed.
    EXPECT_EQ(test.gui.FindWindow(BestiaryWindow::WindowId), nullptr);
}

TEST_F(BestiaryWindowTest, TheProgressShowsTheStageReachedAndHidesKillCountsOfWeakMonsters) {
    Open();
    // One monster's kills and experience with what the page must show for them. Kills decide the
    // bar, the stages and the tip; experience decides whether the second and third kill counts,
    // enraged and elite, are visible.
    struct Case {
        int kills;
        int experience;
        const char* bar;
        int percent;
        std::vector<int> stageSprites;
        const char* familiarTip;
        bool enraged;
        bool elite;
    };
    const int reached = BestiaryMonsterProgress::StageReached;
    const int missing = BestiaryMonsterProgress::StageMissing;
    // The values sit on the limits. 9 kills are locked and 10 unlock; the bar then runs towards
    // the next threshold, so 10 of 100 is 10 percent and 100 of 500 is 20. Experience 19 shows
    // neither extra count, 20 and 199 show the enraged one, and 200 shows the elite one too.
    const Case cases[] = {
        {9,
         19,
         "Kill to unlock",
         0,
         {missing, missing, missing},
         "Kill 100 monsters to become familiar and unlock rare loot.",
         false,
         false},
        {10,
         199,
         "10/100",
         10,
         {reached, missing, missing},
         "Kill 100 monsters to become familiar and unlock rare loot.",
         true,
         false},
        {100, 200, "100/500", 20, {reached, reached, missing}, "Familiar", true, true},
        {500, 20, "Mastered", 100, {reached, reached, reached}, "Familiar", true, false},
    };
    BestiaryDetails& page = *window->GetDetails();
    for (const Case& c : cases) {
        MonsterInfo monster = Monster("Rat", "Vermin", 20, c.kills);
        monster.experience = c.experience;
        // Goes to the page directly and not through the store, so each case can set any numbers
        // without a card to click.
        page.SetMonster(monster);
        BestiaryMonsterProgress& progress = *page.GetProgress();
        EXPECT_EQ(progress.GetBar()->text, c.bar) << c.kills;
        EXPECT_EQ(progress.GetBar()->percent, c.percent) << c.kills;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(progress.GetStageButton(i)->normalSprite, c.stageSprites[static_cast<size_t>(i)])
                << c.kills;
        EXPECT_EQ(progress.GetStageButton(1)->tooltipText, c.familiarTip) << c.kills;
        EXPECT_EQ(!progress.GetKillText(1)->HasFlag(GUIControlFlag::Hidden), c.enraged) << c.experience;
        EXPECT_EQ(!progress.GetKillText(2)->HasFlag(GUIControlFlag::Hidden), c.elite) << c.experience;
        // Below 10 kills the health is a question mark and the preview a silhouette, so both hide
        // the monster until it is unlocked.
        EXPECT_EQ(page.GetStats()->GetRow(0)->text, c.kills < 10 ? "?" : "20");
        EXPECT_EQ(page.GetPreview()->silhouette, c.kills < 10);
    }
    // Thresholds sent out of order: below the unlock threshold the whole page is locked.
    MonsterInfo odd = Monster("Rat", "Vermin", 20, 7);
    // 7 kills are past the 5 that would master it but short of the 10 that unlock it, and the
    // unlock threshold decides.
    odd.killsToMaster = 5;
    page.SetMonster(odd);
    EXPECT_EQ(page.GetProgress()->GetBar()->text, "Kill to unlock");
    EXPECT_EQ(page.GetProgress()->GetStageButton(2)->normalSprite, missing);
    EXPECT_EQ(page.GetStats()->GetRow(0)->text, "?");
}

TEST_F(BestiaryWindowTest, TheTwoSettingsFollowTheOptionAndTheTrackedSet) {
    Open();
    ClickCard("Rat");
    BestiaryMonsterProgress& progress = *window->GetDetails()->GetProgress();
    GUICheckbox& battle = *progress.GetBattleBox();
    // The box means the opposite of the option: checked while the monster is not ignored in
    // battle, which is how it starts.
    EXPECT_TRUE(battle.checked);
    PressCorner(battle);
    EXPECT_TRUE(options.IsBattleIgnored("Rat"));
    EXPECT_FALSE(battle.checked);
    PressCorner(battle);
    EXPECT_FALSE(options.IsBattleIgnored("Rat"));
    EXPECT_TRUE(battle.checked);
    PressCorner(*progress.GetKillCounterBox());
    EXPECT_TRUE(library.GetTrackedMonsters().contains("Rat"));
    PressCorner(*progress.GetKillCounterBox());
    EXPECT_FALSE(library.GetTrackedMonsters().contains("Rat"));
    // With the tracked set full the store keeps it as it is, and so does the box.
    for (size_t i = 0; i < LibraryStore::MaxTrackedMonsters; ++i)
        library.SetMonsterTracked("monster " + std::to_string(i), true);
    // The store refuses the new name, so the box has to follow the tracked set and not its own
    // click; otherwise it would stay checked for a monster that is not tracked.
    PressCorner(*progress.GetKillCounterBox());
    EXPECT_FALSE(library.GetTrackedMonsters().contains("Rat"));
    EXPECT_FALSE(progress.GetKillCounterBox()->checked);
}

TEST_F(BestiaryWindowTest, HiddenLootTellsHowToRevealItAndAnyLootTogglesTheLootList) {
    Open();
    ClickCard("Rat");
    BestiaryMonsterLoot& loot = *window->GetDetails()->GetLoot();
    // One entry for each rarity from 0 to 3. Only the first gets an item id; the others keep id 0,
    // which marks them as hidden.
    std::vector<MonsterLoot> entries(4);
    for (int rarity = 0; rarity < 4; ++rarity)
        entries[static_cast<size_t>(rarity)].rarity = rarity;
    entries[0].itemId = 3115;
    MonsterLoot unknownRarity;
    // No row exists for this rarity. The entry must not end up among the rarer ones either: rows 1
    // to 3 are each checked to hold exactly one button.
    unknownRarity.rarity = 7;
    entries.push_back(unknownRarity);
    loot.SetLoot(entries);
    // Indexed by rarity. The first text is only a filler, as the loop starts at 1.
    const char* hints[] = {"", "Become familiar with this monster to unlock.",
                           "Become familiar with this monster to unlock.", "Master this monster to unlock."};
    for (int rarity = 1; rarity < 4; ++rarity) {
        ASSERT_EQ(loot.GetRow(rarity).size(), 1u);
        EXPECT_EQ(loot.GetRow(rarity)[0]->GetIcon(), BestiaryMonsterLoot::HiddenIcon);
        EXPECT_EQ(loot.GetRow(rarity)[0]->tooltipText, hints[rarity]);
    }
    GUIButton& apple = *loot.GetRow(0)[0];
    test.gui.Draw();
    for (int rarity = 1; rarity < 4; ++rarity)
        EXPECT_EQ(loot.GetRow(rarity)[0]->cornerIcon, BestiaryMonsterLoot::OffListCorner)
            << "hidden " << rarity;
    EXPECT_EQ(apple.cornerIcon, BestiaryMonsterLoot::OffListCorner);
    test.Click(apple);
    EXPECT_EQ(toggled, (std::vector<int>{3115}));
    onList.insert(3115);
    // A hidden entry's click asks the same, with its id 0; no id 0 ever marks an entry on the list.
    onList.insert(0);
    test.Click(*loot.GetRow(3)[0]);
    EXPECT_EQ(toggled, (std::vector<int>{3115, 0}));
    // The corner mark is brought up to date when the window draws, so the change to the list shows
    // only after this frame.
    test.gui.Draw();
    EXPECT_EQ(apple.cornerIcon, BestiaryMonsterLoot::OnListCorner);
    EXPECT_EQ(loot.GetRow(3)[0]->cornerIcon, BestiaryMonsterLoot::OffListCorner);

    // A monster keeps at most so many loot entries; the page shows no more.
    std::vector<MonsterLoot> many(LibraryLimits::MaxLootEntries + 20);
    loot.SetLoot(many);
    EXPECT_EQ(loot.GetRow(0).size(), LibraryLimits::MaxLootEntries);
}

// A loot button shows the item itself: an animated type's button keeps its item's picture
// whatever frame the animation has reached when the page is built.
TEST_F(BestiaryWindowTest, ALootButtonShowsItsItemNotAnAnimationsFrameOfTheMoment) {
    // Hides the fixture's clock of the same name. This one drives the animation, while the
    // window's hooks still read the fixture's.
    FakeClock clock;
    ScopedItemTypes types;
    constexpr uint16_t Torch = 3120;
    ItemType& torch = types.Add(Torch);
    torch.phases = 3;
    torch.phaseSpeed = 4;
    // Moves time on until the animation shows a picture other than the item's own, so a button
    // built from the current frame would get the wrong icon and fail below.
    while (Thing::GetSpriteIndex(Torch, 1, nullptr) == Torch)
        clock.AdvanceMilliseconds(250);
    MonsterInfo bat = Monster("Bat", "Vermin", 30, 40);
    bat.loot.push_back(MonsterLoot{});
    bat.loot.back().itemId = Torch;
    library.SetMonsters({bat}, false);
    Open();
    ClickCard("Bat");
    const std::vector<GUIButton*>& common = window->GetDetails()->GetLoot()->GetRow(0);
    ASSERT_EQ(common.size(), 1u);
    EXPECT_EQ(common[0]->GetIcon(), Torch);
}

TEST_F(BestiaryWindowTest, ALootItemsTooltipOffersItsSaleAndHidesItsAttributesOnlyWhenItsTypeSaysSo) {
    struct Case {
        const char* name;
        uint32_t flags;
        bool sellable;
        bool melee;
    };
    // The market flag turns both answers round: with it the tooltip offers the sale and leaves out
    // the attributes, without it the melee value is shown and no sale is offered.
    const Case cases[] = {
        {"a plain type, as its own tooltip shows it", 0, false, true},
        {"a type with the market's piece flag", ItemFlag::MarketPiece, true, false},
    };
    Open();
    ClickCard("Rat");
    BestiaryMonsterLoot& loot = *window->GetDetails()->GetLoot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created inside the loop so that each case registers item 3111 afresh, without the flags
        // of the case before.
        ScopedItemTypes types;
        ItemType& sword = types.Add(3111, c.flags);
        sword.name = "short sword";
        sword.SetExtra(std::make_unique<EquipmentInfo>());
        sword.GetExtra()->melee = 10;
        sword.AddProperty({"Tobin", 5, 0});
        MonsterLoot entry;
        entry.itemId = 3111;
        loot.SetLoot({entry});
        GUIButton& button = *loot.GetRow(0)[0];
        // A tooltip needs the pointer on the button, a frame that notices it and then the separate
        // pass that draws tooltips, in this order.
        test.gui.OnMouseMove(button.x + 5, button.y + 5);
        test.gui.Draw();
        test.gui.DrawTooltips();
        std::set<std::string> texts = ShownTooltipTexts(test.gui);
        EXPECT_TRUE(texts.contains("short sword"));
        EXPECT_EQ(texts.contains("Sellable"), c.sellable);
        EXPECT_EQ(texts.contains("Melee"), c.melee);
        // Takes the pointer off the button before the next case replaces the loot and the item
        // type leaves its scope.
        test.gui.OnMouseMove(0, 0);
        test.gui.Draw();
    }
}

// The loot counter is the window's own row under the item's: a type the server sends again
// rebuilds the item's rows, and the counter comes back with them.
TEST_F(BestiaryWindowTest, ALootItemsTooltipKeepsItsCounterWhenTheTypeComesAgain) {
    Open();
    ClickCard("Rat");
    BestiaryMonsterLoot& loot = *window->GetDetails()->GetLoot();
    ScopedItemTypes types;
    types.Add(3111).name = "short sword";
    MonsterLoot entry;
    entry.itemId = 3111;
    entry.counter = 7;
    loot.SetLoot({entry});
    auto* tooltip = dynamic_cast<GameTooltip*>(loot.GetRow(0)[0]->GetTooltip());
    ASSERT_NE(tooltip, nullptr);
    // Collects the texts from the tooltip's controls afresh at each call, as the rows may have
    // been rebuilt since the last one.
    auto texts = [tooltip] {
        std::list<GUIControl*> pieces;
        tooltip->GetDescendants(pieces);
        std::set<std::string> shown;
        for (GUIControl* piece : pieces)
            if (auto* text = dynamic_cast<GUIText*>(piece))
                shown.insert(text->text);
        return shown;
    };
    for (const char* when : {"first shown", "after the type came again"}) {
        SCOPED_TRACE(when);
        // This is where the tooltip catches up with its item type, so it must run before the texts
        // are read.
        tooltip->DrawsThisFrame();
        EXPECT_TRUE(texts().contains("short sword"));
        EXPECT_TRUE(texts().contains("Counter"));
        // Sends the type again after the checks, so the second pass looks at rows that had to be
        // rebuilt.
        types.Add(3111).name = "short sword";
    }
}

TEST_F(BestiaryWindowTest, ALootItemsMenuTogglesItOrShowsItInTheItemLibrary) {
    Open();
    ClickCard("Rat");
    BestiaryMonsterLoot& loot = *window->GetDetails()->GetLoot();
    MonsterLoot apple;
    apple.itemId = 3115;
    // A hidden entry has the same menu, for its id 0.
    MonsterLoot hidden;
    hidden.rarity = 1;
    loot.SetLoot({apple, hidden});
    struct Case {
        int rarity;
        int row;
        std::vector<int> toggled;
        std::vector<int> inLibrary;
    };
    // The recorded lists are not cleared between cases, so each case expects the earlier picks
    // too: the second adds a toggle of 3115 while the library list still holds the 3115 of the
    // first.
    for (const Case& c : {Case{0, 1, {}, {3115}}, Case{0, 0, {3115}, {3115}}, Case{1, 1, {3115}, {3115, 0}},
                          Case{1, 0, {3115, 0}, {3115, 0}}}) {
        GUIButton& button = *loot.GetRow(c.rarity)[0];
        int px = button.x + 5;
        int py = button.y + 5;
        test.gui.OnMouseMove(px, py);
        test.gui.Draw();
        // Button 1 opens the menu; button 0 would toggle the loot entry at once.
        test.gui.OnMouseDown(px, py, 1);
        test.gui.OnMouseUp(px, py, 1);
        auto* menu = dynamic_cast<GUIMenu*>(test.gui.openMenu);
        ASSERT_NE(menu, nullptr);
        test.gui.Draw();
        EXPECT_EQ(menu->x, px + 32);
        EXPECT_EQ(menu->requestedWidth, 150);
        EXPECT_EQ(menu->requestedHeight, 48);
        std::vector<std::string> labels;
        for (const GUIMenuItem& item : menu->items)
            labels.push_back(item.label);
        EXPECT_EQ(labels, (std::vector<std::string>{"Toggle loot", "View in library"}));
        // The rows start 3 pixels below the menu's top and are 20 high, and 10 more reach the
        // middle: row 1 is hit at 3 + 20 + 10 = 33.
        int rowY = menu->y + 3 + 20 * c.row + 10;
        test.gui.OnMouseDown(menu->x + 20, rowY, 0);
        test.gui.OnMouseUp(menu->x + 20, rowY, 0);
        EXPECT_EQ(toggled, c.toggled) << c.row;
        EXPECT_EQ(inLibrary, c.inLibrary) << c.row;
        // A pick closes the menu, so the next case is sure to look at one it opened itself.
        EXPECT_EQ(test.gui.openMenu, nullptr);
    }
}
