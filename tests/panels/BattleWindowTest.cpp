// The Battle window's title buttons, which switch and keep the list's order, the line that
// divides the list from its scroll bar, the rows it draws, and a row scrolled out whose pictures
// still hang into the list.
#include "FixedFont.h"
#include "GuiTestWindow.h"
#include "IsolatedConfig.h"
#include "TempFolder.h"
#include "WindowPixels.h"
#include "WorldFixture.h"
#include "engine/KGraphics.h"
#include "engine/PixelRect.h"
#include "gui/ClassicTheme.h"
#include "gui/GUIButton.h"
#include "gui/GUIDialog.h"
#include "gui/GUIScrollbar.h"
#include "panels/BattleList.h"
#include "panels/BattleWindow.h"
#include "panels/CreatureActions.h"
#include "settings/Options.h"
#include "world/CreatureFlags.h"
#include "world/OutfitLooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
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

namespace {

// The battle window drawn on SDL's software renderer, as a frame draws it, with a list of elite
// creatures of a small look: its picture fills a corner of its 32-pixel square.
class BattleListPixelsTest : public ::testing::Test, public WorldFixture {
protected:
    static constexpr int Look = 1200;
    static constexpr unsigned EliteIcon = 9748;
    // Green, the same read either way round.
    static constexpr uint32_t IconColour = 0x20c020;

    void SetUp() override {
        window.SetInitialSize(800, 600);
        ASSERT_TRUE(window.CreateNativeWindow(false));
        ASSERT_TRUE(window.CreateGraphicsEngine(3));
        gui = &KGUI::Install(window);
        gui->SetTheme(new ClassicTheme);
        InstallFixedFont(window);
        // Stored bottom row first: the 8 by 8 corner at the bottom right as shown.
        Image small = SolidImage(32, 32, 0);
        for (int row = 0; row < 8; ++row)
            for (int column = 24; column < 32; ++column)
                std::fill_n(small.pixels + (row * 32 + column) * 4, 4, uint8_t{0xff});
        std::map<unsigned, Image> pictures;
        for (unsigned sprite = Look; sprite < Look + 12; ++sprite)
            pictures[sprite] = small;
        pictures[EliteIcon] = SolidImage(12, 28, 0xff000000 | IconColour);
        LoadSpritesAt(window, folder, pictures);
        OutfitLooks::GetInstance()->SetWindow(&window);
        Outfit outfit;
        outfit.look = Look;
        for (uint32_t id = 2; id < 12; ++id)
            AddCreature(id, {Start.x + int(id % 5), Start.y + int(id / 5), Start.z},
                        CreatureFlag::Monster | CreatureFlag::Elite)
                ->SetOutfit(outfit);
        battle = std::make_unique<BattleWindow>(options, actions, map);
        battle->Create(*gui, "Battle", 165, 208, 10, 100, false);
    }
    void TearDown() override { OutfitLooks::GetInstance()->SetWindow(nullptr); }

    // The pixels of the rectangle in a frame drawn now. The health bars flicker by the random
    // numbers: every frame gets the same.
    std::vector<uint32_t> Drawn(const PixelRect& area) {
        std::srand(1);
        KGraphics& graphics = *window.GetGraphics();
        EXPECT_TRUE(graphics.BeginScene());
        graphics.Clear(0xff000000);
        gui->Draw();
        const std::vector<uint32_t> all = WindowPixels(window);
        std::vector<uint32_t> pixels;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                pixels.push_back(all[static_cast<size_t>(y) * window.GetWidth() + x]);
        graphics.Present();
        return pixels;
    }

    KWindow window;
    KGUI* gui = nullptr;
    TempFolder folder;
    IsolatedConfig config;
    Options options;
    NoActions actions;
    std::unique_ptr<BattleWindow> battle;
};

} // namespace

TEST_F(BattleListPixelsTest, ARowScrolledJustAboveTheListShowsWhatHangsBelowItsBoxAsAWholeDrawClipped) {
    GUIDialog& dialog = *battle->GetDialog();
    auto* scrollbar = dynamic_cast<GUIScrollbar*>(gui->FindControl(BattleWindow::ScrollbarId));
    ASSERT_NE(scrollbar, nullptr);
    Drawn({});
    const int x = dialog.x;
    const int y = dialog.y;
    const int w = dialog.width;
    const int h = dialog.height;
    // Inside the list's frame, where the rows are clipped.
    const PixelRect list{x + 9, y + 29, x + w - 24, y + h - 21};
    // A row and a pixel down: the first row's box (from 4 above its top, a row high) ends above
    // the list, while its elite icon, 8 below its top and 28 high, reaches into it.
    constexpr int Scrolled = BattleWindow::RowHeight + 1;
    scrollbar->SetValue(Scrolled);
    // Drawn twice, as the whole rows below are: a text in a translucent colour is drawn from its
    // picture from its second frame on, which rounds a blend differently from its glyphs.
    Drawn(list);
    const std::vector<uint32_t> scrolled = Drawn(list);

    // The same rows drawn whole: the window as much taller, reaching as far above, not scrolled.
    dialog.SetRect(x, y - Scrolled, w, h + Scrolled);
    Drawn(list);
    scrollbar->SetValue(0);
    const std::vector<uint32_t> whole = Drawn(list);
    ASSERT_EQ(whole.size(), static_cast<size_t>((list.right - list.left) * (list.bottom - list.top)));
    // The icon's lowest 7 rows (down to 35 below the window's top) lie in the list.
    const auto overhang = whole.begin() + 7 * (list.right - list.left);
    ASSERT_NE(std::find(whole.begin(), overhang, IconColour), overhang) << "the icon hangs into the list";
    EXPECT_EQ(FarthestChannel(scrolled, whole), 0);
}
