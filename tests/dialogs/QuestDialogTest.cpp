// The quest and achievement log: its rows and their order on each tab, the second column, the
// details of a chosen row, the small map of a placed quest and a place clicked in the description.
#include "dialogs/items_economy/QuestDialog.h"

#include "ChildOf.h"
#include "GuiTestWindow.h"
#include "IsolatedConfig.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITextbox.h"
#include "panels/GUIFrame.h"
#include "settings/Options.h"
#include "stores/LibraryStore.h"
#include "stores/MinimapStore.h"
#include "stores/QuestStore.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Progress decides where a quest that is not repeatable is listed: below 100 it is ongoing, at 100
// completed and above 100 available. The cooldown is in seconds.
Quest MakeQuest(int32_t id, std::string name, int32_t progress, bool repeatable = false, int32_t cooldown = 0) {
    Quest quest;
    quest.questId = id;
    quest.name = std::move(name);
    quest.progress = progress;
    quest.repeatable = repeatable;
    quest.cooldown = cooldown;
    return quest;
}

// The level comes last here because it is optional, while the struct takes it between the
// description and the points.
Achievement MakeAchievement(std::string name, int32_t points, int32_t progress, int32_t level = 0) {
    return {std::move(name), "Description of it.", level, points, progress};
}

using Row = std::pair<std::string, std::string>;

// The dialog is declared after the window and the three stores it is built with, so they exist
// before it and outlive it. The counter and the list of places are written by the callbacks set in
// SetUp.
struct QuestDialogTest : ::testing::Test {
    GuiTestWindow test{1280, 720};
    IsolatedConfig config;
    Options options;
    LibraryStore library{nullptr, options};
    MinimapStore minimap{nullptr, 1};
    QuestStore quests;
    QuestDialog dialog{test.window, quests, library, minimap};
    int requests = 0;
    std::vector<Position> worldMap;

    void SetUp() override {
        test.UseFixedWidthFont(7);
        dialog.requestQuestLog = [this] { ++requests; };
        dialog.showOnWorldMap = [this](Position place) { worldMap.push_back(place); };
    }

    GUISelect& List() { return *dynamic_cast<GUISelect*>(test.gui.FindControl(QuestDialog::ListId)); }
    GUITextbox& Detail() { return *dynamic_cast<GUITextbox*>(test.gui.FindControl(QuestDialog::DetailId)); }
    // Headers are rows too and come with an empty second column, so one comparison covers
    // grouping, order and text.
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        for (int i = 0; i < List().GetRowCount(); ++i)
            rows.emplace_back(List().GetItem(i)->text, List().GetItem(i)->rightText);
        return rows;
    }
};

TEST_F(QuestDialogTest, OpensOnceAndAsksForTheQuestsOnce) {
    EXPECT_TRUE(dialog.OpenWindow());
    // The second call returns false and must not ask again, which is why the count below stays at
    // 1.
    EXPECT_FALSE(dialog.OpenWindow());
    EXPECT_EQ(requests, 1);
    auto* window = dynamic_cast<GUIDialog*>(test.gui.FindControl(QuestDialog::WindowId));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title, "Quest & Achievement Log");
    // This centres a window of 800 by 640: 640 - 400 = 240 across and 360 - 320 = 40 down.
    EXPECT_EQ(window->x, 1280 / 2 - 400);
    EXPECT_EQ(window->y, 720 / 2 - 320);
    // Without quests the regular tab holds its three headers.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Ongoing Quests", ""}, {"Available Quests", ""}, {"Completed Quests", ""}}));
    // Attaching a control hands the theme's colours down: the window's own come after.
    auto* tabs = FirstChildOf<GUITabgroup>(*window);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->fillColor, 0x32000000u);
    for (const GUITab* tab : tabs->GetTabs())
        EXPECT_EQ(tab->fillColor, 0u) << tab->title;
    EXPECT_EQ(List().fillColor, 0x1e000000u);
    EXPECT_EQ(Detail().fillColor, 0x1e000000u);
}

TEST_F(QuestDialogTest, RegularQuestsAreGroupedAndOrderedAsTheStoreChanges) {
    dialog.OpenWindow();
    // Ongoing quests are listed by falling progress, 80 before 40. Available ones go by name, so
    // "Alpha" precedes "zeta" although it is set after it. The repeatable quest "daily" must not
    // appear on this tab at all.
    quests.SetQuests({MakeQuest(1, "low", 40), MakeQuest(2, "high", 80), MakeQuest(3, "zeta", 150),
                      MakeQuest(4, "Alpha", 101), MakeQuest(5, "done", 100), MakeQuest(6, "daily", 30, true)});
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Ongoing Quests", ""},
                                        {"high", "80%"},
                                        {"low", "40%"},
                                        {"Available Quests", ""},
                                        {"Alpha", ""},
                                        {"zeta", ""},
                                        {"Completed Quests", ""},
                                        {"done", "100%"}}));
    // Row 0 is a header, so the selection falls on row 1, the first real quest.
    EXPECT_EQ(List().selected, 1);
}

TEST_F(QuestDialogTest, RepeatableQuestsShowProgressOrTheTimeUntilTheyReturn) {
    // 3660 seconds are one hour and 60 seconds over, hence "1 hours 1 minutes", while 30 seconds
    // do not fill a minute and give "-". The cooldown counts only once the progress is 100: at 60
    // the percentage is shown despite 7200 seconds left. A progress of 101 marks a quest not yet
    // begun and shows nothing.
    const std::pair<Quest, std::string> cases[] = {
        {MakeQuest(1, "a", 100, true, 3660), "1 hours 1 minutes"},
        {MakeQuest(1, "a", 100, true, 30), "-"},
        {MakeQuest(1, "a", 100, true, 7200), "2 hours 0 minutes"},
        {MakeQuest(1, "a", 60, true, 7200), "60%"},
        {MakeQuest(1, "a", 101), ""},
        {MakeQuest(1, "a", 100), "100%"},
    };
    for (const auto& [quest, text] : cases)
        EXPECT_EQ(QuestDialog::ProgressText(quest), text) << quest.progress << " " << quest.cooldown;

    dialog.OpenWindow();
    // The repeatable tab has no headers and leaves out "plain", which is not repeatable. 600
    // seconds become "0 hours 10 minutes".
    quests.SetQuests({MakeQuest(1, "Later", 100, true, 600), MakeQuest(2, "now", 20, true, 0),
                      MakeQuest(3, "plain", 20)});
    dialog.SelectTab(QuestDialog::RepeatableTab);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"now", "20%"}, {"Later", "0 hours 10 minutes"}}));
}

TEST_F(QuestDialogTest, AchievementsSumOnlyCompletedPointsAndShowTheChosenOnesDetails) {
    dialog.OpenWindow();
    // The header adds 50 + 5 = 55 and leaves out the 10 points of "Half", which is only at 50
    // percent.
    quests.SetAchievements({MakeAchievement("Big", 50, 100, 20), MakeAchievement("Small", 5, 100),
                            MakeAchievement("Half", 10, 50)});
    dialog.SelectTab(QuestDialog::AchievementsTab);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"55 Achievement Points", ""},
                                        {"Small", "Completed"},
                                        {"Half", "50%"},
                                        {"Big", "Completed"}}));
    // Row 0 is the header with the sum, so row 3 is "Big", the one achievement here with a level
    // to recommend.
    List().SetSelected(3);
    test.gui.Draw();
    EXPECT_EQ(Detail().GetText(), "Description of it.\n\nLevel 20+ recommended.\nYields 50 achievement points.\n");
    // An achievement has no map beside its text, so the text takes the full 760; next to the map
    // of a placed quest it is 450.
    EXPECT_EQ(Detail().requestedWidth, 760);
}

TEST_F(QuestDialogTest, AQuestsDescriptionColoursLabelLinesAndAPlacedQuestShowsTheMap) {
    Quest quest = MakeQuest(7, "Ferry", 40);
    quest.descriptionLines = {"Ferry: at the pond", "Go there: now", "Plain"};
    quest.locations = {{"the pond", 117, 112, 7}};
    // The marker stands exactly on the quest's location, and it is what makes the map appear.
    minimap.AddQuestMarker(117, 112, 7, "The ferry", 14260, 7);
    dialog.OpenWindow();
    quests.SetQuests({quest});
    test.gui.Draw();
    // Builds the form in which the text box holds a coloured line: a 1 byte, four raw colour
    // bytes, the line, a 2 byte and a line break. The braces make a string of exactly five
    // characters, so a colour byte of zero would not cut it short.
    auto coloured = [](uint32_t value, const std::string& line) {
        Color colour = Color::FromValue(value);
        return std::string{'\x01', char(colour.red), char(colour.green), char(colour.blue), char(colour.alpha)} +
               line + '\x02' + '\n';
    };
    // A colon alone does not give a line the label colour: "Go there: now" has one and is coloured
    // like "Plain".
    EXPECT_EQ(Detail().GetText(), coloured(0xff46c8dc, "Ferry: at the pond") + coloured(0xffc8c8c8, "Go there: now") +
                                      coloured(0xffc8c8c8, "Plain"));
    EXPECT_FALSE(dialog.GetMapFrame()->HasFlag(GUIControlFlag::Hidden));
    EXPECT_EQ(dialog.GetMap()->GetCenter(), (Position{117, 112, 7}));
    EXPECT_EQ(dialog.GetMap()->GetZoom(), 1.5f);
    // The filter lets through a marker at the quest's x and y even on floor 6 instead of 7, but
    // not one a single step aside on the right floor.
    EXPECT_TRUE(dialog.GetMap()->PassesMarkerFilter({117, 112, 6, 1, 0, "", {}}));
    EXPECT_FALSE(dialog.GetMap()->PassesMarkerFilter({118, 112, 7, 1, 0, "", {}}));
    EXPECT_EQ(Detail().requestedWidth, 450);

    // A quest without a marker hides the map again.
    quests.SetQuests({MakeQuest(8, "Elsewhere", 50)});
    List().SetSelected(1);
    // A quest's row carries its id as tag, so the quest is found without counting the headers
    // above it.
    for (int i = 0; i < List().GetRowCount(); ++i)
        if (List().GetItem(i)->tag == 8)
            List().SetSelected(i);
    test.gui.Draw();
    EXPECT_TRUE(dialog.GetMapFrame()->HasFlag(GUIControlFlag::Hidden));
    EXPECT_EQ(Detail().requestedWidth, 760);
}

TEST_F(QuestDialogTest, APlaceNamedInTheDescriptionOpensTheWorldMapThere) {
    Quest quest = MakeQuest(7, "Ferry", 40);
    // The bytes 3 and 4 enclose the name that can be clicked. A hex escape in C++ takes in all hex
    // digits that follow, so the "t" and the space end these two, while a name starting with a
    // letter from a to f would be swallowed in part.
    quest.descriptionLines = {"Find \x03the pond\x04 first."};
    // "the hut" comes first on purpose of the check: taking the first location instead of the one
    // with the clicked name would give 90, 90.
    quest.locations = {{"the hut", 90, 90, 7}, {"the pond", 117, 112, 7}};
    quests.SetQuests({quest});
    dialog.OpenWindow();
    test.gui.Draw();
    test.gui.Draw();
    ASSERT_EQ(Detail().GetKeywords().size(), 1u);
    const GUITextboxKeyword& keyword = Detail().GetKeywords().front();
    // The middle of the keyword's box is sure to lie on the word, whatever its place in the text.
    int x = static_cast<int>((keyword.x1 + keyword.x2) / 2), y = static_cast<int>((keyword.y1 + keyword.y2) / 2);
    test.gui.OnMouseMove(x, y);
    test.gui.OnMouseDown(x, y, 0);
    test.gui.OnMouseUp(x, y, 0);
    EXPECT_EQ(worldMap, (std::vector<Position>{{117, 112, 7}}));
}

} // namespace
