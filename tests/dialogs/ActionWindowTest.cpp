// The "Select Action" window: the order and texts of its lists, items dropped on it, the edited
// slot's action preselected on its tab, the details shown for a row, and what saving writes.
#include "dialogs/items_economy/ActionWindow.h"

#include "GuiTestWindow.h"
#include "IsolatedConfig.h"
#include "ScopedItemTypes.h"
#include "gui/GUICheckbox.h"
#include "gui/GUIDialog.h"
#include "gui/GUISelect.h"
#include "gui/GUITab.h"
#include "gui/GUITabgroup.h"
#include "gui/GUITextbox.h"
#include "settings/Options.h"
#include "stores/HotkeyStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int Bar = 2;
constexpr int Slot = 5;
// SetUp gives Torch a name and leaves the other type's name empty, which is enough for the window
// to refuse it as not usable.
constexpr uint16_t Torch = 2050;
constexpr uint16_t Nameless = 2051;

// The fixed level and cooldown come back in the expected rows as "magic level 3" and "4 seconds".
ActionRecord Spell(int id, std::string name, int cost, bool offensive, bool aim = false) {
    ActionRecord spell;
    spell.id = id;
    spell.name = std::move(name);
    spell.manaCost = cost;
    spell.offensive = offensive;
    spell.aimWithCursor = aim;
    spell.magicLevel = 3;
    spell.cooldown = 4;
    // Reads spell.name because the parameter has already been moved from.
    spell.description = "About " + spell.name + ".";
    return spell;
}

// Holds what one list row shows, so that a whole list can be compared in a single expectation.
struct Row {
    std::string text, right;
    int icon;
    std::string detail, detailRight;
    bool operator==(const Row&) const = default;
};

// Lets the test framework print rows in readable form when two lists differ.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.text << "|" << row.right << "|" << row.icon << "|" << row.detail << "|"
               << row.detailRight;
}

// The members depend on each other in order: the hotkey store needs the options, and the action
// window needs the test window and the store, so it has to be declared after them.
class ActionWindowTest : public testing::Test {
protected:
    void SetUp() override {
        test.UseFixedWidthFont(7);
        items.Add(Torch).name = "Torch";
        items.Add(Nameless).name.clear();
        // Chat lines are collected in a member so that a test can count them and compare their
        // texts.
        window.showServerLine = [this](const std::string& text) { lines.push_back(text); };
        window.SetEditedSlot(Bar, Slot);
        // Support: Heal (20), Cure (20, arrived later); offensive: Wave (40, aimed), Strike (10).
        for (const ActionRecord& spell :
             {Spell(1418, "Heal", 20, false), Spell(1500, "Cure", 20, false),
              Spell(2422, "Wave", 40, true, true), Spell(1431, "Strike", 10, true)})
            window.AddAction(spell);
    }

    // Dereferences the found control unchecked, as Box does, so both may be called only while the
    // action window is open.
    GUISelect& List() { return *dynamic_cast<GUISelect*>(test.gui.FindControl(ActionWindow::ListId)); }
    GUITextbox& Box(int id) { return *dynamic_cast<GUITextbox*>(test.gui.FindControl(id)); }
    // Finds the box by its type among the window's direct children; another checkbox placed ahead
    // of it would be returned instead.
    GUICheckbox* CursorBox() {
        for (GUIControl* child : test.gui.FindControl(ActionWindow::WindowId)->children)
            if (auto* box = dynamic_cast<GUICheckbox*>(child))
                return box;
        return nullptr;
    }
    // Gives 0 when the window is closed or no tab is active, so a comparison with a tab id fails
    // without a crash.
    int ActiveTabId() {
        auto* tabs = dynamic_cast<GUITabgroup*>(test.gui.FindControl(ActionWindow::TabsId));
        return tabs && tabs->activeTab ? tabs->activeTab->id : 0;
    }
    // Copies the rows, so a result taken earlier does not change when the list is filled again.
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        for (int i = 0; i < List().GetRowCount(); ++i) {
            const GUISelectOption& row = *List().GetItem(i);
            rows.push_back({row.text, row.rightText, row.icon, row.detail, row.detailRight});
        }
        return rows;
    }
    void ShowTab(int tabId) {
        // The tab must have been laid out before it can be clicked. A failed assertion here leaves
        // only this helper, not the test that called it.
        test.gui.Draw();
        ASSERT_TRUE(test.Click(tabId));
    }
    // Reads the store directly and returns a copy, so the tests see what was really written and
    // not what the window shows.
    HotkeyEntry Slotted() { return (*hotkeys.GetBar(Bar))[Slot]; }

    GuiTestWindow test{1000, 700};
    IsolatedConfig config;
    Options options;
    HotkeyStore hotkeys{options};
    ScopedItemTypes items;
    ActionWindow window{test.window, hotkeys};
    std::vector<std::string> lines;
};

TEST_F(ActionWindowTest, SpellsAreListedByManaCostInArrivalOrderAndFoundByIdSupportFirst) {
    // A second window with its own spells, apart from the four that SetUp gave to the shared one.
    ActionWindow fresh(test.window, hotkeys);
    for (const ActionRecord& spell :
         {Spell(1, "A", 20, false), Spell(2, "B", 10, false), Spell(3, "C", 10, false)})
        fresh.AddAction(spell);
    std::vector<int> ids;
    for (const ActionRecord& spell : fresh.GetSpells(false))
        ids.push_back(spell.id);
    // B and C both cost 10 and keep their order of arrival; A came first but costs 20, so it goes
    // last.
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 1}));

    // The same id as Heal, but offensive and cheaper. The lookup must still return the support
    // spell, so neither cost nor arrival decides it.
    ActionRecord twin = Spell(1418, "Offensive Heal", 1, true);
    window.AddAction(twin);
    ASSERT_NE(window.FindAction(1418), nullptr);
    EXPECT_EQ(window.FindAction(1418)->name, "Heal");
    EXPECT_EQ(window.FindAction(9), nullptr);
    window.ClearActions();
    // An offensive spell is looked up after clearing, because the earlier lookups found only a
    // support one.
    EXPECT_EQ(window.FindAction(1431), nullptr);
}

TEST_F(ActionWindowTest, EachTabListsItsRowsWithTheirTexts) {
    // Every special text in one spell: cost 0 reads "Variable mana", cooldown 0 reads "Instant",
    // and the premium flag adds its suffix. Its cost also puts it ahead of Heal and Cure.
    ActionRecord free = Spell(7, "Free", 0, false);
    free.cooldown = 0;
    free.premium = true;
    free.magicLevel = 0;
    window.AddAction(free);
    window.OpenWindow();
    EXPECT_EQ(test.gui.FindControl(ActionWindow::WindowId)->x, 299);
    EXPECT_EQ(test.gui.FindControl(ActionWindow::WindowId)->y, 133);
    EXPECT_EQ(window.GetTab(), ActionWindow::GeneralTab);
    auto* tabs = dynamic_cast<GUITabgroup*>(test.gui.FindControl(ActionWindow::TabsId));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->fillColor, 0x32000000u) << "its own fill, not the theme's that attaching handed down";
    for (const GUITab* tab : tabs->GetTabs())
        EXPECT_EQ(tab->fillColor, 0u) << tab->title;
    // The general tab starts with two fixed rows, so an item added later begins at index 2.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Empty", "Action Key", 0, "", ""},
                                        {"Quick Loot", "Action Key", 246, "", ""}}));

    ShowTab(ActionWindow::SupportTabId);
    EXPECT_EQ(window.GetTab(), ActionWindow::SupportTab);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Free", "Variable mana", 7, "Instant (Premium)", "magic level 0"},
                                        {"Heal", "20 mana", 1418, "4 seconds", "magic level 3"},
                                        {"Cure", "20 mana", 1500, "4 seconds", "magic level 3"}}));
    ShowTab(ActionWindow::OffensiveTabId);
    EXPECT_EQ(window.GetTab(), ActionWindow::OffensiveTab);
    // Strike was added after Wave but costs 10 against 40, so it leads.
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[0].text, "Strike");
    EXPECT_EQ(Rows()[1].text, "Wave");

    // A second opening brings no second window; the list follows new spells while it is open.
    window.OpenWindow();
    EXPECT_EQ(test.gui.root->children.size(), 1u);
    // At a cost of 5 Bolt sorts ahead of Strike. The list is filled again by RefreshList; the test
    // does not expect AddAction alone to do it.
    window.AddAction(Spell(8, "Bolt", 5, true));
    window.RefreshList();
    EXPECT_EQ(Rows().front().text, "Bolt");
}

TEST_F(ActionWindowTest, ADroppedItemBecomesAUseRowAndAnUnusableOneOnlyAChatLine) {
    window.OpenWindow();
    // Two drops of the same item add two rows, which with the two fixed ones makes four. The
    // nameless type and the unknown id 60000 add no row and give one chat line each.
    window.OnItemDropped(Torch);
    window.OnItemDropped(Torch);
    window.OnItemDropped(Nameless);
    window.OnItemDropped(60000);
    EXPECT_EQ(lines, (std::vector<std::string>{"This item is not usable.", "This item is not usable."}));
    ASSERT_EQ(window.GetGeneralActions().size(), 4u);
    EXPECT_EQ(window.GetGeneralActions()[2],
              (GeneralAction{Torch, ActionWindow::ItemEntryType, "Use Torch",
                             "Choose this to use Torch when triggering this hotkey."}));
    EXPECT_EQ(Rows().size(), 4u);
    // The icon of an item row is the item's own type id.
    EXPECT_EQ(Rows()[3], (Row{"Use Torch", "Action Key", Torch, "", ""}));
}

TEST_F(ActionWindowTest, TheEditedSlotsActionIsSelectedOnItsTab) {
    // The expected index counts rows within the tab's own list, and the first row's text proves
    // that the list really belongs to that tab.
    struct Case {
        const char* name;
        std::optional<HotkeyEntry> entry;
        ActionWindow::Tab tab;
        int tabId;
        int selected;
        std::string firstRow;
    };
    // Cure is at index 1 behind Heal, as they cost the same and Heal came first; Wave is at index
    // 1 behind the cheaper Strike. Id 999 matches no spell, so the window falls back to the first
    // general row. The torch gets a row of its own at index 2.
    const Case cases[] = {
        {"an empty slot", std::nullopt, ActionWindow::GeneralTab, ActionWindow::GeneralTabId, 0, "Empty"},
        {"a support spell", HotkeyEntry{1500, 0, "Ann", false}, ActionWindow::SupportTab,
         ActionWindow::SupportTabId, 1, "Heal"},
        {"an offensive spell", HotkeyEntry{2422, 0, "", true}, ActionWindow::OffensiveTab,
         ActionWindow::OffensiveTabId, 1, "Strike"},
        {"a spell the character lacks", HotkeyEntry{999, 0, "", false}, ActionWindow::GeneralTab,
         ActionWindow::GeneralTabId, 0, "Empty"},
        {"quick loot", HotkeyEntry{246, 2, "", false}, ActionWindow::GeneralTab, ActionWindow::GeneralTabId,
         1, "Empty"},
        {"an item", HotkeyEntry{Torch, 1, "", false}, ActionWindow::GeneralTab, ActionWindow::GeneralTabId, 2,
         "Empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case without an entry leaves the slot as it is, so it has to stay first: later cases
        // fill the slot and nothing empties it again.
        if (c.entry)
            hotkeys.SetSlot(Bar, Slot, c.entry->id, c.entry->type, c.entry->param, c.entry->useCursor);
        window.OpenWindow();
        EXPECT_EQ(window.GetTab(), c.tab);
        EXPECT_EQ(ActiveTabId(), c.tabId);
        EXPECT_EQ(List().selected, c.selected);
        EXPECT_EQ(Rows().front().text, c.firstRow);
        EXPECT_EQ(Box(ActionWindow::TargetId).GetText(), c.entry ? c.entry->param : "");
        ASSERT_NE(CursorBox(), nullptr);
        EXPECT_EQ(CursorBox()->checked, c.entry && c.entry->useCursor);
        // The window is looked for only after a draw has followed the closing. The assertion stops
        // the loop, so that no case runs against the window of the one before.
        window.Close();
        test.gui.Draw();
        ASSERT_EQ(test.gui.FindControl(ActionWindow::WindowId), nullptr);
    }
    // The item slot got its "Use" row once, and it was selected.
    EXPECT_EQ(window.GetGeneralActions().back().name, "Use Torch");
}

TEST_F(ActionWindowTest, ABarThatDoesNotExistFillsNothingAndSelectsNothing) {
    // The real bar's slot is filled first, so a window that fell back to it would show "Ann" and a
    // checked box.
    hotkeys.SetSlot(Bar, Slot, 1418, 0, "Ann", true);
    window.SetEditedSlot(11, Slot);
    window.OpenWindow();
    EXPECT_EQ(Box(ActionWindow::TargetId).GetText(), "");
    EXPECT_FALSE(CursorBox()->checked);
    EXPECT_EQ(window.GetTab(), ActionWindow::GeneralTab);
    // Saving with a bar that does not exist must also leave the real bar's entry as it was.
    ASSERT_TRUE(test.Click(ActionWindow::SaveId));
    EXPECT_EQ(Slotted(), (HotkeyEntry{1418, 0, "Ann", true}));
}

// Each case sets the selected row by hand and lets a draw bring the details up to date. Rows 5 and
// -1 lie past the end and before the start of their lists, and must give the "No information"
// texts.
TEST_F(ActionWindowTest, TheDetailsFollowTheTabAndTheSelectedRow) {
    struct Case {
        const char* name;
        int tabId;
        int row;
        std::string description;
        bool targetShown;
        bool cursorShown;
        int descriptionHeight;
    };
    // The description box is 30 lower in height on the spell tabs, 63 against 93, where the target
    // box is shown as well. The cursor box appears for a spell that is aimed, not for the whole
    // tab.
    const Case cases[] = {
        {"an aimed spell", ActionWindow::OffensiveTabId, 1, "About Wave.\n", true, true, 63},
        {"a spell not aimed", ActionWindow::OffensiveTabId, 0, "About Strike.\n", true, false, 63},
        {"no spell row", ActionWindow::SupportTabId, 5, "No information about this spell.", true, false, 63},
        {"quick loot", ActionWindow::GeneralTabId, 1, "Loot all opened bodies at once.", false, false, 93},
        {"no action row", ActionWindow::GeneralTabId, -1, "No information about this action.", false, false,
         93},
    };
    window.OpenWindow();
    // Read before any draw or click, this is the text that opening the window puts there.
    EXPECT_EQ(Box(ActionWindow::DescriptionId).GetText(), "Choose an action to see its description.");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowTab(c.tabId);
        List().selected = c.row;
        test.gui.Draw();
        EXPECT_EQ(Box(ActionWindow::DescriptionId).GetText(), c.description);
        EXPECT_EQ(Box(ActionWindow::DescriptionId).requestedHeight, c.descriptionHeight);
        EXPECT_EQ(!Box(ActionWindow::TargetId).HasFlag(GUIControlFlag::Hidden), c.targetShown);
        EXPECT_EQ(!CursorBox()->HasFlag(GUIControlFlag::Hidden), c.cursorShown);
        // Large icons go with the spell tabs, which are the same cases that show the target box,
        // so one flag serves both checks.
        EXPECT_EQ(List().HasFlag(GUIControlFlag::LargeIcons), c.targetShown);
    }
}

TEST_F(ActionWindowTest, SavingWritesTheChosenRowIntoTheEditedSlotAndCloses) {
    struct Case {
        const char* name;
        int tabId;
        int row;
        std::string target;
        bool cursorChecked;
        HotkeyEntry saved;
    };
    // An entry unlike each saved result, so a save that wrote nothing cannot pass for one that
    // wrote the right thing.
    const HotkeyEntry before{1431, 0, "Bob", true};
    // What is saved depends on the row and not only on the controls: the checked box is dropped
    // for Heal, which is not aimed, and for quick loot, and the empty action drops the target too.
    // Row 7 is past the two support spells, so the slot keeps its old entry.
    const Case cases[] = {
        {"an aimed spell with the box checked", ActionWindow::OffensiveTabId, 1, "Ann", true,
         HotkeyEntry{2422, 0, "Ann", true}},
        {"a spell not aimed keeps no cursor", ActionWindow::SupportTabId, 0, "Ann", true,
         HotkeyEntry{1418, 0, "Ann", false}},
        {"quick loot", ActionWindow::GeneralTabId, 1, "", true, HotkeyEntry{246, 2, "", false}},
        {"empty drops the target", ActionWindow::GeneralTabId, 0, "Ann", false, HotkeyEntry{}},
        {"no row selected writes nothing", ActionWindow::SupportTabId, 7, "Ann", false, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because the case before has usually overwritten the slot.
        hotkeys.SetSlot(Bar, Slot, before.id, before.type, before.param, before.useCursor);
        window.OpenWindow();
        // The slot holds Strike, so the window opens on the offensive tab with "Bob" as the
        // target; the case then puts its own tab, row, target and box in place.
        ShowTab(c.tabId);
        List().selected = c.row;
        Box(ActionWindow::TargetId).SetText(c.target);
        CursorBox()->checked = c.cursorChecked;
        test.gui.Draw();
        ASSERT_TRUE(test.Click(ActionWindow::SaveId));
        // The store is read right after the click: the write does not wait for a draw, while the
        // window's removal is checked after one.
        EXPECT_EQ(Slotted(), c.saved);
        test.gui.Draw();
        EXPECT_EQ(test.gui.FindControl(ActionWindow::WindowId), nullptr);
    }
}

TEST_F(ActionWindowTest, CancelClosesWithoutWriting) {
    window.OpenWindow();
    ShowTab(ActionWindow::SupportTabId);
    // A valid row is chosen, so a cancel that saved would put Heal into the slot, which must still
    // equal a default entry.
    List().selected = 0;
    ASSERT_TRUE(test.Click(ActionWindow::CancelId));
    test.gui.Draw();
    EXPECT_EQ(test.gui.FindControl(ActionWindow::WindowId), nullptr);
    EXPECT_EQ(Slotted(), HotkeyEntry{});
}

} // namespace
