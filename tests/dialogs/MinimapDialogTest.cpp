// The world map window: its size, its lists by tab, how a chosen row filters the map and a
// chosen entry centres it, the floor label, the first frame's centring and the search box.
#include "dialogs/library_social/MinimapDialog.h"

#include "DrawnText.h"
#include "GuiTestWindow.h"
#include "IsolatedConfig.h"
#include "gui/GUIButton.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"
#include "settings/Options.h"
#include "stores/LibraryStore.h"
#include "stores/MinimapStore.h"
#include "stores/QuestStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// Drives the world map dialog inside a simulated GUI window, feeding its marker, quest and library
// stores and reading back the lists, the map's centre and zoom and the control geometry. Input
// comes either as mouse events at computed points or as direct calls on the dialog, and a drawn
// frame then applies layout, visibility and newly arrived data. Positions of rows and buttons are
// therefore read after a frame. The map is the shared result: choosing a row sets its filter or
// moves it, while headers and scroll bars must leave it alone.
TEST(MinimapDialogTest, TheWorldMapIsSizedToTheScreen) {
    struct Case {
        int screenWidth;
        int screenHeight;
        MinimapDialog::Size size;
    };
    // Both sides of the screen must reach a step. 1600 x 1000 gives the largest window, 1600 x 999
    // misses by one line and drops to 1000 x 700, and 1279 x 1000 is tall enough for that step but
    // one pixel too narrow, so it gets 800 x 500.
    const Case cases[] = {
        {1600, 1000, {1100, 750}}, {1920, 1080, {1100, 750}}, {1600, 999, {1000, 700}}, {1280, 720, {1000, 700}},
        {1279, 1000, {800, 500}},  {1280, 719, {800, 500}},   {800, 600, {800, 500}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MinimapDialog::WindowSize(c.screenWidth, c.screenHeight), c.size)
            << c.screenWidth << " x " << c.screenHeight;
}

namespace {

// Header rows such as "Quests" or "Markers" are counted and returned like the others, so the
// expected lists contain them. A null list gives an empty vector instead of a crash.
std::vector<std::string> Rows(GUISelect* list) {
    std::vector<std::string> rows;
    for (int i = 0; list && i < list->GetRowCount(); ++i)
        rows.push_back(list->GetItem(i)->text);
    return rows;
}

Quest MakeQuest(int32_t id, std::string name, int32_t progress, bool repeatable = false) {
    Quest quest;
    quest.questId = id;
    quest.name = std::move(name);
    quest.progress = progress;
    quest.repeatable = repeatable;
    return quest;
}

// Members are destroyed in reverse order, so the dialog goes before the stores and the GUI window
// it was built on. The 1280 x 720 screen selects the 1000 x 700 window that the layout test
// computes with.
struct MinimapDialogWindowTest : ::testing::Test {
    GuiTestWindow test{1280, 720};
    IsolatedConfig config;
    Options options;
    LibraryStore library{nullptr, options};
    MinimapStore store{nullptr, 1};
    QuestStore quests;
    MinimapDialog dialog{test.window, store, quests, library};
    Position player{1000, 1000, 7};

    void SetUp() override {
        test.UseFixedWidthFont(7);
        // The hook reads the fixture's member at each call, so it reports the player's position as
        // it is then, not as it was during set-up.
        dialog.hooks.playerPosition = [this] { return player; };
        // Two groups, one at a place (drawn), quest markers of quests 7 and 8.
        store.AddQuestMarker(0, 0, 0, "Depots", 14300, 0);
        store.AddQuestMarker(0, 0, 0, "Temples", 14301, 0);
        store.AddQuestMarker(1100, 1100, 7, "Depot|North", 14300, 0);
        store.AddQuestMarker(1200, 1200, 7, "Cave", 14391, 7);
        store.AddQuestMarker(1300, 1300, 7, "Tower", 14391, 8);
        store.AddMarker({1150, 1150, 7, 14300, 0, "My depot", {}});
        store.AddMarker({1160, 1160, 7, 14255, 0, "Elsewhere", {}});
        // Quests 7 and 8 have markers and are under way; 9, 10 and 11 have no marker, 10 is also
        // complete and 11 repeatable. The list of groups should show just the first two.
        quests.SetQuests({MakeQuest(7, "cave of bats", 40), MakeQuest(8, "Tower", 80), MakeQuest(9, "No marker", 50),
                          MakeQuest(10, "Done", 100), MakeQuest(11, "Daily", 60, true)});
    }

    void Frame() { test.gui.Draw(); }
    GUISelect& Groups() { return *dialog.GetGroupList(); }
    GUISelect& Entries() { return *dialog.GetEntryList(); }
    // A click of the player's at a point.
    void PressAt(int px, int py) {
        test.gui.OnMouseMove(px, py);
        test.gui.OnMouseDown(px, py, 0);
        test.gui.OnMouseUp(px, py, 0);
    }
    // A click on a row of a list as it is shown, header rows counted.
    void PressRow(GUISelect& list, int row) {
        PressAt(list.x + 10, list.y + 1 + row * list.rowHeight + list.rowHeight / 2 - list.GetScrollValue());
    }
    // A click on the middle of a list's scroll bar.
    void PressScrollbar(GUISelect& list) {
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_FALSE(list.children.empty()) << "the list has a scroll bar";
        const GUIControl& bar = *list.children.front();
        PressAt(bar.x + bar.width / 2, bar.y + bar.height / 2);
    }
    // The player pans and zooms the map away from what a list chose.
    void Pan() {
        dialog.GetMap()->SetCenter(5, 5, 7);
        dialog.GetMap()->SetZoom(2.0f);
    }
    void ExpectPanned(const char* press) {
        EXPECT_EQ(dialog.GetMap()->GetCenter(), (Position{5, 5, 7})) << press;
        EXPECT_EQ(dialog.GetMap()->GetZoom(), 2.0f) << press;
    }
    // Selects by text without the mouse, then calls UpdateFilter itself to apply the choice. If no
    // row has the text the selection stays as it was, and among equal texts the last one wins.
    void Choose(const std::string& text) {
        for (int i = 0; i < Groups().GetRowCount(); ++i)
            if (Groups().GetItem(i)->text == text)
                Groups().SetSelected(i);
        dialog.UpdateFilter();
    }
};

TEST_F(MinimapDialogWindowTest, MarkersTabListsGroupsThenQuestsUnderWayThatHaveMarkers) {
    dialog.OpenWindow();
    Frame();
    // "Tower" stands before "cave of bats", which an order that ignored case would reverse. The
    // header "Quests" takes index 3, which puts the quests at 4 and 5.
    EXPECT_EQ(Rows(&Groups()),
              (std::vector<std::string>{"Everything", "Depots", "Temples", "Quests", "Tower", "cave of bats"}));
    EXPECT_EQ(Groups().GetItem(4)->icon, MinimapDialog::QuestGroupIcon);
    EXPECT_EQ(Groups().GetItem(4)->tag, 8);
    EXPECT_TRUE(Entries().HasFlag(GUIControlFlag::Hidden));
}

TEST_F(MinimapDialogWindowTest, AGroupRowFiltersTheMapByIconAndListsItsMarkers) {
    dialog.OpenWindow();
    Frame();
    PressRow(Groups(), 1);
    ASSERT_EQ(Groups().GetSelectedText(), "Depots");
    MinimapControl& map = *dialog.GetMap();
    // The two probes differ in icon, 14300 against 14255, and share their place and quest 0, so
    // the icon decides.
    EXPECT_TRUE(map.PassesMarkerFilter({5, 5, 7, 14300, 0, "a", {}}));
    EXPECT_FALSE(map.PassesMarkerFilter({5, 5, 7, 14255, 0, "b", {}}));
    // Quest markers first, then the player's own; the groups themselves (no place) are skipped.
    EXPECT_EQ(Rows(&Entries()), (std::vector<std::string>{"Markers", "Depot", "My depot"}));
    // Clears what was drawn before, so the texts searched below come from the next frame. That
    // frame is also the one after which the entry list is seen to be shown.
    test.engine.Reset();
    Frame();
    EXPECT_FALSE(Entries().HasFlag(GUIControlFlag::Hidden));
    // A marker's second text stands at its row's right, on the line of its first.
    std::optional<DrawnText> depot, north;
    for (const DrawnText& drawn : DrawnTextsWithoutOutline(test.engine)) {
        if (drawn.text == "Depot")
            depot = drawn;
        if (drawn.text == "North")
            north = drawn;
    }
    ASSERT_TRUE(depot && north);
    EXPECT_EQ(north->y, depot->y);
    EXPECT_GT(north->x, Entries().x + Entries().width / 2);

    // Row 0 is the header and row 1 "Depot", so row 2 is "My depot" at 1150, 1150.
    PressRow(Entries(), 2);
    EXPECT_EQ(map.GetCenter(), (Position{1150, 1150, 7}));
    EXPECT_EQ(map.GetZoom(), 1.0f);
    Pan();
    PressRow(Entries(), 0);
    ExpectPanned("the header");

    // A quest row filters by quest id and not by icon: a marker with icon 1 passes because it
    // belongs to quest 8, while one with the quest icon 14391 fails because it belongs to quest 7.
    Choose("Tower");
    EXPECT_TRUE(map.PassesMarkerFilter({5, 5, 7, 1, 8, "", {}}));
    EXPECT_FALSE(map.PassesMarkerFilter({5, 5, 7, 14391, 7, "", {}}));

    Choose("Everything");
    EXPECT_TRUE(map.PassesMarkerFilter({5, 5, 7, 14255, 0, "b", {}}));
    // The entries are emptied as soon as the filter changes; the list's hidden flag is checked
    // after the next frame.
    EXPECT_EQ(Entries().GetRowCount(), 0);
    Frame();
    EXPECT_TRUE(Entries().HasFlag(GUIControlFlag::Hidden));
}

TEST_F(MinimapDialogWindowTest, HuntsListMonstersAndAMonstersSpawnsByValueCentreTheMap) {
    MonsterInfo rat, wolf;
    rat.name = "Rat";
    wolf.name = "Wolf";
    library.SetMonsters({wolf, rat}, false);
    store.AddCluster({400, 400, 7, 2, "Rat"});
    store.AddCluster({500, 500, 8, 9, "Rat"});
    store.AddCluster({600, 600, 7, 5, "Rat"});
    store.AddCluster({700, 700, 7, 4, "Wolf"});
    dialog.OpenWindow();
    Frame();
    // Called from the markers tab, this switches to the hunts tab, selects the monster's row and
    // lists its spawns in one step.
    dialog.ShowMonster("Rat");
    EXPECT_EQ(dialog.GetMode(), MinimapDialog::HuntsTab);
    EXPECT_EQ(Rows(&Groups()), (std::vector<std::string>{"All monsters", "Rat", "Wolf"}));
    EXPECT_EQ(Groups().GetSelectedText(), "Rat");
    // The spawns run from the highest value down, 9, 5, 2, not in the order they were added, and
    // the wolf's cluster is left out. Row 2 is thus the spawn of value 5 at 600, 600.
    EXPECT_EQ(Rows(&Entries()), (std::vector<std::string>{"Spawns", "Rat (9)", "Rat (5)", "Rat (2)"}));
    Frame();
    PressRow(Entries(), 2);
    EXPECT_EQ(dialog.GetMap()->GetCenter(), (Position{600, 600, 7}));
    EXPECT_EQ(dialog.GetMap()->GetZoom(), 1.0f);

    // A monster the library learns of later joins the list.
    MonsterInfo bat;
    bat.name = "Bat";
    // A second call adds to the monsters already known: Rat and Wolf stay. Bat sorts in front and
    // pushes Rat from row 1 to row 2, so a selection kept by index would now point at Bat.
    library.SetMonsters({bat}, false);
    Frame();
    EXPECT_EQ(Rows(&Groups()), (std::vector<std::string>{"All monsters", "Bat", "Rat", "Wolf"}));
    EXPECT_EQ(Groups().GetSelectedText(), "Rat") << "the chosen row follows the monster the map shows";
}

TEST_F(MinimapDialogWindowTest, APressOnAListsScrollBarLeavesThePannedMapAlone) {
    MonsterInfo rat;
    rat.name = "Rat";
    library.SetMonsters({rat}, false);
    std::vector<PersonInfo> people;
    for (int i = 0; i < 40; ++i) {
        // Values run from 0 to 39 with x rising alongside, so the first spawn listed is the last
        // one added, at x = 400 + 39 = 439. Forty entries are also enough to give the list its
        // scroll bar.
        store.AddCluster({400 + i, 400, 7, i, "Rat"});
        PersonInfo person;
        person.name = "Person " + std::to_string(i);
        person.x = 2000 + i;
        person.y = 2000;
        person.floor = 7;
        people.push_back(person);
    }
    dialog.OpenWindow();
    Frame();
    dialog.ShowMonster("Rat");
    Frame();
    PressRow(Entries(), 1);
    EXPECT_EQ(dialog.GetMap()->GetCenter(), (Position{439, 400, 7})) << "the spawn of the highest value";
    Pan();
    PressScrollbar(Entries());
    ExpectPanned("list 2's scroll bar");

    library.SetPeople(people);
    dialog.ShowPeopleTab();
    Frame();
    Frame();
    PressRow(Groups(), 1);
    // The prefix and the shared y of 2000 are all that is checked, so the test does not depend on
    // which of the forty people is sorted first.
    ASSERT_EQ(Groups().GetSelectedText().substr(0, 7), "Person ");
    EXPECT_EQ(dialog.GetMap()->GetCenter().y, 2000) << "a person centres the map";
    Pan();
    PressScrollbar(Groups());
    ExpectPanned("list 1's scroll bar");
}

TEST_F(MinimapDialogWindowTest, PeopleAreListedWhenTheyArriveAndAPendingNameIsChosen) {
    dialog.OpenWindow();
    Frame();
    // The name is asked for before the library knows anyone. The list stays empty, without even
    // its "All people" row, and the dialog keeps the name until the people arrive, then selects
    // and centres it.
    dialog.ShowPerson("Tobin");
    EXPECT_EQ(Groups().GetRowCount(), 0);
    PersonInfo tobin;
    tobin.name = "Tobin";
    tobin.x = 1117;
    tobin.y = 1112;
    tobin.floor = 7;
    library.SetPeople({tobin});
    Frame();
    Frame();
    EXPECT_EQ(Rows(&Groups()), (std::vector<std::string>{"All people", "Tobin"}));
    EXPECT_EQ(Groups().GetSelectedText(), "Tobin");
    EXPECT_EQ(dialog.GetMap()->GetCenter(), (Position{1117, 1112, 7}));
}

TEST_F(MinimapDialogWindowTest, TheFloorLabelCountsFromGroundAndTakesTheMapBackThere) {
    dialog.OpenWindow();
    Frame();
    MinimapControl& map = *dialog.GetMap();
    // The label is 7 minus z: floor 8 reads "-1" and floor 5 reads "2".
    for (auto [z, label] : std::vector<std::pair<int, std::string>>{{7, "0"}, {8, "-1"}, {5, "2"}}) {
        map.SetCenter(10, 20, z);
        Frame();
        EXPECT_EQ(dialog.GetFloorButton()->label, label) << z;
    }
    // The loop leaves the map on floor 5. The button changes the floor alone, so x and y stay at
    // 10 and 20.
    test.Click(*dialog.GetFloorButton());
    EXPECT_EQ(map.GetCenter(), (Position{10, 20, 7}));
}

TEST_F(MinimapDialogWindowTest, TheFirstFrameCentresOnThePlayerUnlessACallerChoseAPlace) {
    dialog.OpenWindow();
    Frame();
    EXPECT_EQ(dialog.GetMap()->GetCenter(), player);
    dialog.Hide();
    Frame();
    EXPECT_FALSE(dialog.IsOpen());

    dialog.OpenWindow();
    // Set between opening and the first frame, when centring on the player is still due; the
    // chosen place has to survive that frame.
    dialog.SetCenter({300, 400, 6});
    Frame();
    EXPECT_EQ(dialog.GetMap()->GetCenter(), (Position{300, 400, 6}));
}

TEST_F(MinimapDialogWindowTest, TheSearchBoxNarrowsTheListAndTheLayoutFollowsTheWindowsSize) {
    dialog.OpenWindow();
    Frame();
    dynamic_cast<GUITextbox*>(test.gui.FindControl(MinimapDialog::SearchId))->SetText("temp");
    Frame();
    // ItemAt asks what is shown at the top of the list, where "temp" has brought "Temples" up in
    // spite of the capital letter.
    EXPECT_EQ(Groups().ItemAt(Groups().x + 5, Groups().y + 5)->text, "Temples");

    GUIControl& window = *test.gui.FindControl(MinimapDialog::WindowId);
    EXPECT_EQ(window.width, 1000);
    EXPECT_EQ(window.height, 700);
    MinimapControl& map = *dialog.GetMap();
    EXPECT_EQ(map.x, window.x + 10);
    // In the 1000 x 700 window the map takes 1000 - 250 = 750 by 700 - 116 = 584. It ends at 760,
    // and the lists begin at 1000 - 228 = 772.
    EXPECT_EQ(map.requestedWidth, 750);
    EXPECT_EQ(map.requestedHeight, 584);
    EXPECT_EQ(Groups().x, window.x + 1000 - 228);
    EXPECT_EQ(Groups().requestedHeight, 700 - 176);
    Choose("Depots");
    Frame();
    // Showing the entry list costs the group list 200 pixels, from 524 to 324. The entries then
    // start at 100 + 324 = 424 below the window's top.
    EXPECT_EQ(Groups().requestedHeight, 700 - 376);
    EXPECT_EQ(Entries().y, window.y + 100 + 700 - 376);
}

// "Close" and then a press on a row of either list reach the window in one pump, before the
// frame that would take it away: the press finds the window closing and goes nowhere.
TEST_F(MinimapDialogWindowTest, APressOnAListAfterCloseInTheSamePumpFindsTheWindowGone) {
    struct Case {
        const char* name;
        GUISelect& (MinimapDialogWindowTest::*list)();
    };
    const Case cases[] = {{"groups", &MinimapDialogWindowTest::Groups}, {"entries", &MinimapDialogWindowTest::Entries}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.OpenWindow();
        Frame();
        Choose("Depots");
        Frame();
        // Fetched after the window has opened and been drawn, and the points are worked out now,
        // while both lists still have a place on screen. Row 1 is used: "Depots" in the groups,
        // the first marker under the header in the entries.
        GUISelect& list = (this->*c.list)();
        const int rowX = list.x + 10;
        const int rowY = list.y + 1 + list.rowHeight + list.rowHeight / 2;
        GUIControl* close = test.gui.FindControl(MinimapDialog::CloseId);
        ASSERT_NE(close, nullptr);
        const int closeX = close->x + close->width / 2;
        const int closeY = close->y + close->height / 2;
        test.gui.OnMouseMove(closeX, closeY);
        Frame();
        test.gui.OnMouseDown(closeX, closeY, 0);
        test.gui.OnMouseUp(closeX, closeY, 0);
        // No frame is drawn between the two clicks, so the closing window has not been removed
        // when this press arrives.
        test.gui.OnMouseDown(rowX, rowY, 0);
        test.gui.OnMouseUp(rowX, rowY, 0);
        Frame();
        EXPECT_FALSE(dialog.IsOpen());
        EXPECT_EQ(test.gui.FindWindow(MinimapDialog::WindowId), nullptr);
    }
}

} // namespace
