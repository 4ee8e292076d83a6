// The spell library: its order, its class tabs, the chosen spell's details, the request it sends
// at every opening, and the store's changes it follows.
#include "dialogs/items_economy/AllSpellsWindow.h"

#include "DrawnText.h"
#include "GuiTestWindow.h"
#include "IsolatedConfig.h"
#include "StrictWeakOrder.h"
#include "gui/GUISelect.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "settings/Options.h"
#include "stores/LibraryStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The magic level is the same for all spells, so the details test can expect one level text for
// every row.
SpellInfo Spell(int id, int spellClass, int vocation, const std::string& name, int mana,
                const std::string& description = "") {
    SpellInfo spell;
    spell.id = id;
    spell.spellClass = spellClass;
    spell.vocation = vocation;
    spell.name = name;
    spell.manaUsage = mana;
    spell.magicLevel = 3;
    spell.description = description;
    return spell;
}

// The store needs the options and the window needs the store, so the members have to keep this
// order. The window's callback only counts, which shows how often an opening asks for the library.
struct AllSpellsWindowTest : ::testing::Test {
    GuiTestWindow test;
    IsolatedConfig config;
    Options options;
    LibraryStore library{nullptr, options};
    int requests = 0;
    AllSpellsWindow spells{test.window, library, [this] { ++requests; }};

    void SetUp() override { test.UseFixedWidthFont(fixedGlyphWidth); }

    // Valid only while the window is open: the found control is dereferenced unchecked, and a
    // control of another type makes the cast throw.
    GUISelect& List() {
        return dynamic_cast<GUISelect&>(*test.gui.FindControl(AllSpellsWindow::ListId));
    }

    // Joins both texts of a row, for example "Bless / Paladin", so one comparison covers order,
    // name and vocation.
    std::vector<std::string> Listed() {
        std::vector<std::string> rows;
        for (int row = 0; row < List().GetRowCount(); ++row)
            rows.push_back(List().GetItem(row)->text + " / " + List().GetItem(row)->rightText);
        return rows;
    }

    // A click on the tab where the strip laid it out.
    void ClickTab(int id) {
        // The draw gives the tab its place; its centre is then moved to, pressed and released as
        // with a real mouse.
        test.gui.Draw();
        GUIControl* tab = test.gui.FindControl(id);
        ASSERT_NE(tab, nullptr);
        int x = tab->x + tab->width / 2;
        int y = tab->y + tab->height / 2;
        test.gui.OnMouseMove(x, y);
        test.gui.OnMouseDown(x, y, 0);
        test.gui.OnMouseUp(x, y, 0);
    }

    // Searches the texts the engine has recorded, so a test resets the engine before its draw to
    // keep earlier frames out of the answer.
    bool Shows(const std::string& text) {
        std::vector<DrawnText> drawn = DrawnTextsWithoutOutline(test.engine);
        return std::any_of(drawn.begin(), drawn.end(), [&](const DrawnText& t) { return t.text == text; });
    }
};

TEST_F(AllSpellsWindowTest, SpellsOfTheClassInVocationNameOrderThenByManaAndTheStoreRefreshesTheList) {
    // Vocation 4 is "Paladin", 1 "Shaman": Paladin sorts first.
    library.AppendEntries({Spell(1, 1, 1, "Totem", 5), Spell(2, 1, 4, "Smite", 30), Spell(3, 1, 4, "Bless", 10),
                           Spell(4, 3, 2, "Fire", 20)});
    spells.OpenWindow();
    EXPECT_EQ(requests, 1);
    // Smite was added before Bless but costs 30 against 10. Totem is the cheapest and still goes
    // last, as the vocation's name weighs more than the mana. Fire is of class 3 and is left out.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Bless / Paladin", "Smite / Paladin", "Totem / Shaman"}));
    // Attaching a control hands the theme's colours down: the window's own come after.
    auto& tabs = dynamic_cast<GUITabgroup&>(*test.gui.FindControl(AllSpellsWindow::TabsId));
    EXPECT_EQ(tabs.fillColor, 0x32000000u);
    for (const GUITab* tab : tabs.GetTabs())
        EXPECT_EQ(tab->fillColor, 0u) << tab->title;
    EXPECT_EQ(List().fillColor, 0x1e000000u);

    // No reopening and no draw lies between this and the check, so the list has to be filled by
    // the store's change itself.
    library.AppendEntries({Spell(5, 1, 4, "Aura", 1)});
    EXPECT_EQ(Listed().front(), "Aura / Paladin") << "a change of the store shows at once";

    ClickTab(AllSpellsWindow::MageTabId);
    EXPECT_EQ(spells.GetClass(), 3);
    EXPECT_EQ(Listed(), std::vector<std::string>{"Fire / Pyromancer"});
    spells.OpenWindow();
    EXPECT_EQ(requests, 2) << "opening an open window asks again";
    EXPECT_EQ(spells.GetClass(), 3) << "and keeps its class";

    spells.Close();
    test.gui.Draw();
    // Ward costs 2 and lands between Aura at 1 and Bless at 10, although by name it would come
    // last of the Paladin spells. Its class also shows that a window opened after closing is back
    // on class 1 and no longer on the mage tab.
    library.AppendEntries({Spell(6, 1, 4, "Ward", 2)});
    spells.OpenWindow();
    EXPECT_EQ(Listed()[1], "Ward / Paladin") << "what the store got while closed shows on opening";
}

TEST_F(AllSpellsWindowTest, TheChosenSpellShowsItsLevelManaAndDescriptionAndAnEmptyClassAsksForAChoice) {
    library.AppendEntries({Spell(1, 1, 4, "Bless", 10, "Blesses you."), Spell(2, 1, 4, "Smite", 30)});
    spells.OpenWindow();
    auto& description = dynamic_cast<GUITextbox&>(*test.gui.FindControl(AllSpellsWindow::DescriptionId));
    EXPECT_EQ(description.GetText(), AllSpellsWindow::StartText);
    struct Case {
        int row;
        std::string mana;
        std::string description;
    };
    // A description gets a line break at its end, while an empty one is replaced by the fixed
    // text.
    for (const Case& c : {Case{0, "The mana usage is 10.", "Blesses you.\n"},
                          Case{1, "The mana usage is 30.", AllSpellsWindow::NoDescription}}) {
        List().SetSelected(c.row);
        // Both spells show the same magic level text, so without the reset the first row's frame
        // could satisfy the second row's check.
        test.engine.Reset();
        test.gui.Draw();
        EXPECT_TRUE(Shows("This spell requires magic level 3.")) << c.row;
        EXPECT_TRUE(Shows(c.mana)) << c.row;
        EXPECT_EQ(description.GetText(), c.description);
    }
    // No spell of this class was added, so the list is empty and the choice made on the other tab
    // must not linger in the details.
    ClickTab(AllSpellsWindow::MageTabId);
    EXPECT_TRUE(Listed().empty());
    test.engine.Reset();
    test.gui.Draw();
    EXPECT_TRUE(Shows(AllSpellsWindow::NoChoice));
}

TEST_F(AllSpellsWindowTest, CloseRemovesTheWindowAndTheListHoldsTheStoresBound) {
    std::vector<SpellInfo> many;
    // Five more than the store keeps, so the row count shows that the store's limit reaches the
    // list.
    for (size_t i = 0; i < LibraryStore::MaxSpells + 5; ++i)
        many.push_back(Spell(static_cast<int>(i + 1), 1, 4, "Spell " + std::to_string(i), static_cast<int>(i)));
    library.AppendEntries(many);
    spells.OpenWindow();
    EXPECT_EQ(List().GetRowCount(), static_cast<int>(LibraryStore::MaxSpells));
    spells.Close();
    test.gui.Draw();
    test.window.ProcessEvents();
    test.gui.Draw();
    EXPECT_EQ(test.gui.FindWindow(AllSpellsWindow::WindowId), nullptr);
}

TEST_F(AllSpellsWindowTest, SpellsOfUnnamedVocationsSortWithoutLeavingTheListGroupedByVocationThenMana) {
    // Vocations 8 and 9 both have the empty name. Past 16 spells std::sort partitions, and an order
    // that is no strict weak ordering came out scrambled.
    const std::vector<std::pair<int, int>> vocationAndMana = {
        {9, 39}, {8, 18}, {9, 13}, {9, 41}, {9, 32}, {8, 49}, {8, 43}, {9, 40}, {8, 21},
        {8, 16}, {8, 43}, {8, 4},  {9, 26}, {8, 2},  {9, 4},  {8, 46}, {9, 3}};
    std::vector<SpellInfo> hostile;
    for (const auto& [vocation, mana] : vocationAndMana)
        hostile.push_back(Spell(static_cast<int>(hostile.size() + 1), 1, vocation,
                                std::to_string(vocation) + "/" + std::to_string(mana), mana));
    // The direct check of the comparison adds two named vocations and vocation 0, so that named
    // and unnamed ones are also compared with each other.
    std::vector<SpellInfo> compared = hostile;
    compared.push_back(Spell(100, 1, 4, "Bless", 10));
    compared.push_back(Spell(101, 1, 1, "Totem", 10));
    compared.push_back(Spell(102, 1, 0, "Nothing", 10));
    EXPECT_TRUE(IsStrictWeakOrder(compared, AllSpellsWindow::CompareSpells));

    library.AppendEntries(hostile);
    spells.OpenWindow();
    // Pairs sort by vocation number and then by mana, which is the order expected here. The two
    // entries of 8 and 43 have the same text, so their order between themselves does not matter.
    std::vector<std::pair<int, int>> expected = vocationAndMana;
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> rows;
    // The vocation's name is empty, so each row ends right after the separator; the first one
    // reads "8/2 / ".
    for (const auto& [vocation, mana] : expected)
        rows.push_back(std::to_string(vocation) + "/" + std::to_string(mana) + " / ");
    EXPECT_EQ(Listed(), rows);
}

} // namespace
