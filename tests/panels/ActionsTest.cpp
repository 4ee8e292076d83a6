// The "Actions" side window: its buttons and places, the premium, talents and fight-mode looks,
// and the menus and what their rows open.
#include "panels/Actions.h"
#include "panels/ActionsHost.h"

#include "GuiTestWindow.h"
#include "IsolatedConfig.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIMenu.h"
#include "login/WebPage.h"
#include "settings/Options.h"
#include "stores/PlayerStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the commands in the order they came, so a test can compare a whole series of clicks at
// once. Fight mode is held here, since the window only reads and switches it.
class RecordingActionsHost : public ActionsHost {
public:
    void Run(ActionsCommand command) override { commands.push_back(command); }
    bool IsFightMode() override { return fightMode; }
    void SetFightMode(bool on) override { fightMode = on; }
    Protocol* GetProtocol() override { return nullptr; }

    std::vector<ActionsCommand> commands;
    bool fightMode = false;
};

class ActionsTest : public testing::Test {
protected:
    // The fixed font makes text widths the same on every machine. Relayout has to follow Create
    // before the buttons have the places that the tests compare.
    ActionsTest() {
        test.UseFixedWidthFont(7);
        actions.Create(test.gui, "Actions", 175, Actions::Height, 600, 40, false);
        // As the game screen does once its layout is built.
        actions.Relayout();
    }

    // Looks a button up by its place in the enum, because ids do not single it out: both shop
    // buttons have 0, and Help and Analyzer share 346. The button must exist, as the pointer is
    // not checked.
    GUIButton& Button(Actions::Button which) { return *actions.GetButton(which); }
    // The button's place relative to the window.
    std::vector<int> Place(Actions::Button which) {
        const GUIButton& button = Button(which);
        const GUIDialog& dialog = *actions.GetDialog();
        return {button.x - dialog.x, button.y - dialog.y, button.requestedWidth, button.requestedHeight};
    }
    // Null when no menu with this id is open. MenuLabels does not check for that, so its menu has
    // to be shown first.
    GUIMenu* Menu(int id) { return dynamic_cast<GUIMenu*>(test.gui.FindControl(id)); }
    std::vector<std::string> MenuLabels(int id) {
        std::vector<std::string> labels;
        for (const GUIMenuItem& item : Menu(id)->items)
            labels.push_back(std::to_string(item.id) + " " + item.label);
        return labels;
    }

    GuiTestWindow test{1000, 700};
    PlayerStore player;
    IsolatedConfig config;
    Options options;
    RecordingActionsHost host;
    Actions actions{224, player, options, host};
};

struct ButtonCase {
    Actions::Button button;
    const char* label;
    int id;
    std::vector<int> place;
};

TEST_F(ActionsTest, TwelveButtonsInSixRows) {
    // 175 wide: c = 79 and d = 80 of the 159 between the margins.
    const std::vector<ButtonCase> cases = {
        {Actions::PremiumCardShop, "", 0, {8, 26, 79, 30}},     {Actions::GoldShop, "", 0, {87, 26, 80, 30}},
        {Actions::Autofollow, "Autofollow", 146, {8, 65, 79, 20}}, {Actions::FightMode, "Fightmode", 235, {87, 65, 80, 20}},
        {Actions::Quests, "Quests", 225, {8, 92, 79, 20}},        {Actions::Library, "Library", 226, {87, 92, 80, 20}},
        {Actions::Talents, "Talents", 240, {8, 112, 79, 20}},     {Actions::Guild, "Guild", 299, {87, 112, 80, 20}},
        {Actions::OptionsButton, "Options", 168, {8, 132, 79, 20}}, {Actions::Help, "Help", 346, {87, 132, 80, 20}},
        {Actions::Analyzer, "Analyzer", 346, {8, 152, 79, 20}},   {Actions::Logout, "Logout", 227, {87, 152, 79, 20}},
    };
    // Places are relative to the dialog and use the requested sizes, so they do not depend on
    // where the window was created.
    for (const ButtonCase& expected : cases) {
        SCOPED_TRACE(expected.button);
        EXPECT_EQ(Button(expected.button).label, expected.label);
        EXPECT_EQ(Button(expected.button).id, expected.id);
        EXPECT_EQ(Place(expected.button), expected.place);
    }
    EXPECT_EQ(Button(Actions::GoldShop).GetIcon(), Actions::GoldShopSprite);
    EXPECT_EQ(Button(Actions::Logout).textColor, Actions::LogoutColour);

    // At 200 wide the margins leave 184, which halves evenly into 92 and 92, so the second column
    // starts at 8 + 92 = 100. Widening alone is not enough; Relayout applies it.
    actions.GetDialog()->SetWidth(200);
    actions.Relayout();
    EXPECT_EQ(Place(Actions::Help), (std::vector<int>{100, 132, 92, 20}));
    actions.ApplyMinimized(true);
    EXPECT_TRUE(Button(Actions::Quests).HasFlag(GUIControlFlag::Hidden));
    actions.ToggleMinimized();
    EXPECT_FALSE(Button(Actions::Quests).HasFlag(GUIControlFlag::Hidden));
}

struct PremiumCase {
    bool premium;
    uint32_t end;
    std::string tooltip;
};

// The text is checked first through the static function, where the present time is an argument and
// the results are fixed, and then through the window, which brings its button up to date when it
// is drawn.
TEST_F(ActionsTest, ThePremiumButtonTellsTheTimeLeft) {
    const int64_t now = 1'800'000'000;
    // 27 hours are split into 1 day and 3 hours. An end that is exactly now leaves no time to
    // tell, so the title stands alone, and without premium the end is ignored even when it lies
    // ahead.
    const std::vector<PremiumCase> cases = {
        {true, static_cast<uint32_t>(now + 27 * 3600), "Premium Shop\nYou have 1 day 3 hours of \nPremium Time remaining."},
        {true, static_cast<uint32_t>(now), "Premium Shop"},
        {false, static_cast<uint32_t>(now + 3600), "Premium Shop\nYou don't have any Premium Time."},
    };
    for (const PremiumCase& expected : cases)
        EXPECT_EQ(Actions::PremiumTooltip(expected.premium, expected.end, now), expected.tooltip);

    // This is the text from before the first drawing. Setting the player's premium state changes
    // nothing on the button until Draw runs.
    EXPECT_EQ(Button(Actions::PremiumCardShop).GetTooltipText(), "Premium Card Shop");
    player.SetPremium(true, 0);
    test.gui.Draw();
    EXPECT_EQ(Button(Actions::PremiumCardShop).GetIcon(), Actions::PremiumSprite);
    EXPECT_EQ(Button(Actions::PremiumCardShop).GetTooltipText(), "Premium Shop");
    player.SetPremium(false, 0);
    test.gui.Draw();
    EXPECT_EQ(Button(Actions::PremiumCardShop).GetIcon(), Actions::NoPremiumSprite);
}

TEST_F(ActionsTest, PremiumEndingAtTheFarthestSecondTheServerCanSendReadsAsTheLongestTime) {
    // The time left is held to 2147483647 seconds, the most a signed 32-bit number can take. That
    // is 24855 whole days, 2147472000 seconds, with 11647 over, which make 3 whole hours.
    player.SetPremium(true, UINT32_MAX);
    test.gui.Draw();
    EXPECT_EQ(Button(Actions::PremiumCardShop).GetTooltipText(),
              "Premium Shop\nYou have 24855 days 3 hours of \nPremium Time remaining.");
}

TEST_F(ActionsTest, TalentsLightUpFromLevelThirtyAndFightModeFollowsTheGame) {
    uint32_t normal = actions.GetDialog()->GetStyle().textColor;
    // The last argument is what lights the button, together with the level: 1 at level 29 changes
    // nothing, at level 30 it does, and 0 puts the normal colour back.
    player.SetTalents({}, 5, 1);
    player.SetLevel(29);
    test.gui.Draw();
    EXPECT_EQ(Button(Actions::Talents).textColor, normal);
    player.SetLevel(30);
    test.gui.Draw();
    EXPECT_EQ(Button(Actions::Talents).textColor, Actions::TalentsWaitingColour);
    player.SetTalents({}, 5, 0);
    test.gui.Draw();
    EXPECT_EQ(Button(Actions::Talents).textColor, normal);

    // The mode can change outside this window, so the button takes its state from the host at each
    // drawing. A click goes the other way and switches the host.
    host.fightMode = true;
    test.gui.Draw();
    EXPECT_TRUE(Button(Actions::FightMode).toggled);
    ASSERT_TRUE(test.Click(Actions::FightModeId));
    EXPECT_FALSE(host.fightMode);

    // Autofollow lives in the options, and its button follows the click at once, without a drawing
    // in between.
    EXPECT_FALSE(Button(Actions::Autofollow).toggled);
    ASSERT_TRUE(test.Click(Actions::AutofollowId));
    EXPECT_TRUE(options.GetAutoFollow());
    EXPECT_TRUE(Button(Actions::Autofollow).toggled);
}

TEST_F(ActionsTest, ButtonsAndMenuRowsOpenTheirWindows) {
    ASSERT_TRUE(test.Click(Actions::QuestsId));
    ASSERT_TRUE(test.Click(Actions::TalentsId));
    ASSERT_TRUE(test.Click(Actions::OptionsId));
    // The shop buttons share id 0, so they are clicked through their pointers and not by id.
    test.Click(Button(Actions::PremiumCardShop));
    test.Click(Button(Actions::GoldShop));
    EXPECT_EQ(host.commands, (std::vector<ActionsCommand>{ActionsCommand::QuestLog, ActionsCommand::Talents,
                                                          ActionsCommand::Options, ActionsCommand::PremiumCardShop,
                                                          ActionsCommand::GoldShop}));
    host.commands.clear();

    ASSERT_TRUE(test.Click(Actions::LibraryId));
    EXPECT_EQ(MenuLabels(Actions::LibraryMenuId),
              (std::vector<std::string>{"1 Bestiary", "6 Items", "2 Spells", "3 Subclasses", "4 Talents", "5 Pets"}));
    // The ids are not the rows' positions: Items has 6 but stands second. Running them in the
    // displayed order makes the commands below line up with the labels.
    for (int id : {1, 6, 2, 3, 4, 5})
        actions.RunLibraryItem(id);
    actions.ShowAnalyzerMenu();
    EXPECT_EQ(MenuLabels(Actions::AnalyzerMenuId), (std::vector<std::string>{"1 Hunt Analyzer", "2 Party Analyzer"}));
    actions.RunAnalyzerItem(Actions::AnalyzerHunt);
    actions.RunAnalyzerItem(Actions::AnalyzerParty);
    EXPECT_EQ(host.commands,
              (std::vector<ActionsCommand>{ActionsCommand::Bestiary, ActionsCommand::ItemLibrary, ActionsCommand::Spells,
                                           ActionsCommand::Subclasses, ActionsCommand::TalentsLibrary,
                                           ActionsCommand::Pets, ActionsCommand::HuntAnalyzer,
                                           ActionsCommand::PartyAnalyzer}));

    std::vector<std::string> pages;
    // The opener is shared by the whole program and this one refers to the local list, so the
    // previous one has to be back in place before the test ends.
    WebPageOpener previous = SetWebPageOpener([&pages](const std::string& page) { pages.push_back(page); });
    actions.ShowHelpMenu();
    EXPECT_EQ(MenuLabels(Actions::HelpMenuId), (std::vector<std::string>{"1 Help", "2 Wiki", "3 Report"}));
    actions.RunHelpItem(Actions::HelpPage);
    actions.RunHelpItem(Actions::HelpWiki);
    actions.RunHelpItem(Actions::HelpReport);
    SetWebPageOpener(previous);
    // Help and Wiki open web pages while Report goes to the host, so three rows give two pages.
    // Only the beginning of each address is compared, up to the question mark.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].rfind("https://www.talvrinonline.com/library/help?", 0), 0u) << pages[0];
    EXPECT_EQ(pages[1].rfind("https://wiki.talvrinonline.com/?", 0), 0u) << pages[1];
    EXPECT_EQ(host.commands.back(), ActionsCommand::Report);
}

TEST_F(ActionsTest, MenusOpenBesideTheirButtonOrLeftOfTheWindowAtTheScreenEdge) {
    actions.ShowLibraryMenu();
    const GUIButton& library = Button(Actions::Library);
    EXPECT_EQ(Menu(Actions::LibraryMenuId)->x, library.x + library.requestedWidth + 8);
    EXPECT_EQ(Menu(Actions::LibraryMenuId)->y, library.y);
    EXPECT_EQ(Menu(Actions::LibraryMenuId)->requestedHeight, 134);

    // Puts the dialog's right edge on the window's, at x 825. Beside the Help button the menu
    // would start at 825 + 87 + 80 + 8 = 1000, with no room for its 150 pixels, so it opens 10
    // pixels left of the dialog, at 665.
    actions.GetDialog()->MoveBy(1000 - 175 - actions.GetDialog()->x + 0, 0);
    actions.ShowHelpMenu();
    EXPECT_EQ(Menu(Actions::HelpMenuId)->x, actions.GetDialog()->x - 160);
    EXPECT_EQ(Menu(Actions::HelpMenuId)->requestedWidth, 150);
    // Three rows of 20 pixels plus 6 for the border.
    EXPECT_EQ(Menu(Actions::HelpMenuId)->requestedHeight, 66);
}

} // namespace
