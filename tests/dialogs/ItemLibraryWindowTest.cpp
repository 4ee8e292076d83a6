// The item library: which items it lists under which category and in which order, the look it
// sends for the chosen item, the trade block under the server's text, the NPC names that open the
// world map, the loot switch and the search.
#include "dialogs/items_economy/ItemLibraryWindow.h"

#include "FixedFont.h"
#include "GuiTestWindow.h"
#include "ScopedItemTypes.h"
#include "StrictWeakOrder.h"
#include "gui/GUICheckbox.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"
#include "stores/PlayerStore.h"
#include "world/EquipmentInfo.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fills the item registry with a few made-up items, opens the library window on them and checks
// its lists, texts and requests. The usual path is AddItem, then Open, then SelectCategory, after
// which the rows are read back. What the window asks for, such as a look, a loot switch or a
// person on the map, lands in the fixture's vectors instead of going to a server. Items are added
// before the window that is to list them is opened. Tests of the search or of mouse clicks also
// draw a frame first.
constexpr uint32_t LibraryFlag = 0x200;
// An item needs both this kind and the flag above to be listed; tests break one of them to keep an
// item out.
constexpr uint8_t LibraryKind = 6;

struct ItemLibraryWindowTest : ::testing::Test {
    GuiTestWindow test;
    ScopedItemTypes types;
    PlayerStore player;
    std::vector<Position> looks;
    std::vector<int> switched;
    std::vector<std::string> people;

    void SetUp() override { test.UseFixedWidthFont(fixedGlyphWidth); }

    // Returns the registered record, so a test can still change its flags, kind or trade entries
    // before opening the window. An empty category leaves the type attribute out altogether.
    ItemType& AddItem(uint16_t id, const std::string& name, const std::string& category, float attack = 0,
                      float defense = 0) {
        // Whole before it is added: the registry learns the type names as records arrive.
        auto type = std::make_unique<ItemType>(id);
        type->flags = LibraryFlag;
        type->kind = LibraryKind;
        type->name = name;
        if (!category.empty())
            type->AddAttribute("Type", category);
        // Items with neither value get no equipment record. NaN compares unequal to 0, so a NaN
        // attack or defense does get one, which the sorting test relies on.
        if (attack != 0 || defense != 0) {
            auto extra = std::make_unique<EquipmentInfo>();
            extra->attack = attack;
            extra->defense = defense;
            type->SetExtra(std::move(extra));
        }
        return types.Add(std::move(type));
    }

    // Each callback only records its argument, so a test can check both what was asked for and
    // that nothing was. The GUI receives the window, and the reference serves until it is removed.
    ItemLibraryWindow& Open() {
        ItemLibraryWindow::Requests requests;
        requests.look = [this](Position at) { looks.push_back(at); };
        requests.switchLoot = [this](int id) { switched.push_back(id); };
        requests.showPerson = [this](const std::string& name) { people.push_back(name); };
        auto* window = new ItemLibraryWindow(player, std::move(requests));
        test.gui.AddControl(window, true);
        return *window;
    }

    // Stands in for a click on a category row. A missing name fails the test, but FAIL only leaves
    // this helper, so the caller goes on.
    static void SelectCategory(ItemLibraryWindow& window, const std::string& name) {
        GUISelect& categories = window.GetCategories();
        for (int row = 0; row < categories.GetRowCount(); ++row)
            if (categories.GetItem(row)->text == name) {
                categories.SetSelected(row);
                // The tests run the press handler by hand after setting the row, since the handler
                // is where the window reacts to the choice.
                categories.onLeftPress();
                return;
            }
        FAIL() << "no category " << name;
    }

    // Reads the rows by index and not from the screen. Tests of the search probe pixels with
    // ItemAt instead, to see what is really shown.
    static std::vector<std::string> Listed(ItemLibraryWindow& window) {
        std::vector<std::string> names;
        for (int row = 0; row < window.GetItems().GetRowCount(); ++row)
            names.push_back(window.GetItems().GetItem(row)->text);
        return names;
    }
};

TEST_F(ItemLibraryWindowTest, CategoriesGroupTheTypesAndEachSortsItsOwnWay) {
    AddItem(5001, "an apple", "Food");
    AddItem(5002, "mana potion", "Food");
    AddItem(5003, "Manor Key", "Food");
    AddItem(5004, "bread", "Food");
    AddItem(5011, "club", "Melee", 4);
    AddItem(5012, "axe", "Melee", 11);
    AddItem(5013, "sword", "Melee", 7.5f);
    AddItem(5021, "cap", "Helmet", 0, 3);
    // Has the higher attack but the lower defense, so the order "helm", "cap" can only come from
    // sorting helmets by defense: 1 before 3.
    AddItem(5022, "helm", "Helmet", 9, 1);
    AddItem(5031, "leaf", "");
    // Not library items: the wrong kind, no library flag, or marked as hidden from it.
    AddItem(5041, "wrong kind", "Food").kind = 0;
    AddItem(5042, "unlisted", "Food").flags = 0;
    AddItem(5043, "hidden", "Food").flags |= 0x2000000;
    ItemLibraryWindow& window = Open();

    // The registry remembers the type names of every item list it was given: only ours are checked.
    const std::vector<std::string> ours{"Everything", "Food", "Equipment", "Helmet", "Melee", "Other", "Loot disabled"};
    std::vector<std::string> categories;
    for (int row = 0; row < window.GetCategories().GetRowCount(); ++row) {
        const std::string& text = window.GetCategories().GetItem(row)->text;
        if (std::find(ours.begin(), ours.end(), text) != ours.end())
            categories.push_back(text);
    }
    EXPECT_EQ(categories, ours);
    // The filtered list above drops foreign names, so it cannot tell whether one stands before
    // "Everything" or after "Loot disabled". These two checks look at the whole list.
    EXPECT_EQ(window.GetCategories().GetItem(0)->text, "Everything");
    EXPECT_EQ(window.GetCategories().GetItem(window.GetCategories().GetRowCount() - 1)->text, "Loot disabled");

    struct Case {
        const char* category;
        std::vector<std::string> listed;
    };
    // Melee goes by rising attack, 4, 7.5, 11, and not by name. "Everything" mixes all types by
    // name and includes the untyped leaf. "Equipment" itself lists nothing, although melee items
    // and helmets exist.
    const Case cases[] = {
        // Without articles: "an apple" sorts as "apple"; "mana potion" as "manpotion", after "manor key".
        {"Food", {"an apple", "bread", "Manor Key", "mana potion"}},
        {"Melee", {"club", "sword", "axe"}},
        {"Helmet", {"helm", "cap"}},
        {"Everything",
         {"an apple", "axe", "bread", "cap", "club", "helm", "leaf", "Manor Key", "mana potion", "sword"}},
        {"Equipment", {}},
    };
    for (const Case& c : cases) {
        SelectCategory(window, c.category);
        EXPECT_EQ(Listed(window), c.listed) << c.category;
    }
}

TEST_F(ItemLibraryWindowTest, ANotANumberAttackOrDefenseSortsFirstWithoutLeavingTheList) {
    // Past 16 items std::sort partitions; with NaN equal to every number the order came out
    // scrambled.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Seventeen values, just past the limit of 16, with four NaNs among them and 13, 16 and 4 each
    // given twice, so ties are covered too.
    const std::vector<float> values = {39, nan, nan, 13, 41, 32, nan, 16, 13, nan, 21, 16, 43, 4, 26, 2, 4};
    // NaN is not equal even to itself, so lists of floats holding it would never match. As text,
    // each NaN becomes the same "none".
    auto shown = [](float value) { return std::isnan(value) ? std::string("none") : std::to_string(value); };
    struct Case {
        const char* category;
        uint16_t firstId;
        bool attack;
    };
    // The same values go in once as attack and once as defense. The first ids lie 100 apart, so
    // the 17 items of each case do not overlap.
    for (const Case& c : {Case{"Melee", 5101, true}, Case{"Helmet", 5201, false}}) {
        std::map<std::string, float> valueOf;
        std::vector<const ItemType*> compared;
        for (size_t i = 0; i < values.size(); ++i) {
            std::string name = std::string(c.category) + " " + std::to_string(i);
            // Leads from a listed name back to its value. The order is then compared by value, so
            // either of two items with the same value may come first.
            valueOf[name] = values[i];
            compared.push_back(&AddItem(static_cast<uint16_t>(c.firstId + i), name, c.category,
                                        c.attack ? values[i] : 0, c.attack ? 0 : values[i]));
        }
        // Tests the comparison directly as well, because a faulty one can still happen to give the
        // right order for a single input.
        EXPECT_TRUE(IsStrictWeakOrder(compared, [&c](const ItemType* a, const ItemType* b) {
            return ItemLibraryWindow::CompareItems(*a, *b, c.category);
        })) << c.category;
        std::vector<float> expected = values;
        // The NaNs are moved to the front before sorting, since std::sort with plain < needs a
        // range without them. The result is four times "none", then 2, 4, 4, 13 and so on up to
        // 43.
        std::stable_partition(expected.begin(), expected.end(),
                              [](float value) { return std::isnan(value); });
        std::sort(
            std::find_if(expected.begin(), expected.end(), [](float value) { return !std::isnan(value); }),
            expected.end());
        std::vector<std::string> expectedShown;
        for (float value : expected)
            expectedShown.push_back(shown(value));
        ItemLibraryWindow& window = Open();
        SelectCategory(window, c.category);
        std::vector<std::string> listedShown;
        for (const std::string& name : Listed(window))
            listedShown.push_back(shown(valueOf[name]));
        EXPECT_EQ(listedShown, expectedShown) << c.category;
    }
}

TEST_F(ItemLibraryWindowTest, LootDisabledListsTheItemsThePlayerKeepsFromLootingAndTheSwitchShowsIt) {
    AddItem(5001, "apple", "Food");
    AddItem(5002, "bread", "Food");
    AddItem(5003, "fish", "Food");
    // 14409 belongs to no item added here, so it must be passed over and get no row.
    player.SetConditions({5001, 5003, 14409});
    ItemLibraryWindow& window = Open();
    SelectCategory(window, "Loot disabled");
    EXPECT_EQ(Listed(window), (std::vector<std::string>{"apple", "fish"}));
    // Nobody has clicked an item yet: choosing the category picks its first row and sends the look
    // for it.
    ASSERT_FALSE(looks.empty());
    // A look from the library carries the item id in the first field, with the other two fixed, as
    // the item lies at no place in the world.
    EXPECT_EQ(looks.back(), (Position{5001, 0xFFFF, 255}));
    GUICheckbox& lootSwitch = window.GetLootSwitch();
    EXPECT_FALSE(lootSwitch.HasFlag(GUIControlFlag::Hidden));
    // The box is ticked for items that are looted, so one from the player's disabled list shows it
    // unticked.
    EXPECT_FALSE(lootSwitch.checked);
    lootSwitch.onLeftPress();
    EXPECT_EQ(switched, std::vector<int>{5001});

    SelectCategory(window, "Food");
    // Rows are sorted by name, so row 1 is bread, which is not among the disabled ids.
    window.GetItems().SetSelected(1);
    window.GetItems().onLeftPress();
    EXPECT_EQ(looks.back(), (Position{5002, 0xFFFF, 255}));
    EXPECT_TRUE(lootSwitch.checked) << "bread is looted";

    SelectCategory(window, "Equipment" /* empty */);
    // Row -1 means no choice. The window must then show its placeholder text and hide the switch,
    // as there is no item to act on.
    window.GetItems().SetSelected(-1);
    window.GetItems().onLeftPress();
    EXPECT_EQ(window.GetInformation().GetText(), ItemLibraryWindow::NothingText);
    EXPECT_TRUE(lootSwitch.HasFlag(GUIControlFlag::Hidden));
}

TEST_F(ItemLibraryWindowTest, TheServersTextGetsTheTradeBlocksWhoseNamesOpenTheWorldMap) {
    // The last number picks the block: with 1 the item may be bought from that person, with 0 it
    // may be sold to them. The middle one is the price.
    AddItem(5001, "apple", "Food").AddProperty({"Tobin", 12500, 1});
    ItemType& sword = AddItem(5002, "sword", "Food");
    sword.AddProperty({"Mira", 40, 0});
    sword.AddProperty({"Tobin", 120, 1});
    AddItem(5003, "stone", "Food");
    ItemLibraryWindow& window = Open();
    SelectCategory(window, "Food");
    // The char casts are needed because 220, 200 and 255 do not fit a signed char, and braces
    // refuse a narrowing conversion.
    const std::string gold{'\x01', char(220), char(200), char(70), char(255)};
    const std::string grey{'\x01', char(200), char(200), char(200), char(255)};
    struct Case {
        int row;
        std::string shown;
    };
    // The rows sort as apple, stone, sword, hence 0, 2, 1. The sword has both kinds of trade, and
    // the selling block comes first. Prices are grouped by thousands, 12500 as "12 500". The stone
    // has no trades, so the server's text stays as it came.
    const Case cases[] = {
        {0, "An apple.\n\nThis item may be bought from:\n- " + gold + "\x03Tobin\x04" + grey + " for 12 500 gold\n"},
        {2, "An apple.\n\nThis item may be sold to:\n- " + gold + "\x03Mira\x04" + grey +
                " for 40 gold\n\n\nThis item may be bought from:\n- " + gold + "\x03Tobin\x04" + grey +
                " for 120 gold\n"},
        {1, "An apple."},
    };
    for (const Case& c : cases) {
        // The row has to be set first, because the trade blocks added to the text are those of the
        // selected item.
        window.GetItems().SetSelected(c.row);
        window.TradeInfoText("An apple.");
        EXPECT_EQ(window.GetInformation().GetText(), c.shown) << c.row;
    }

    // Back to the apple, whose text holds a single name, so the only keyword is the one to click.
    window.GetItems().SetSelected(0);
    window.TradeInfoText("An apple.");
    // The keyword's rectangle is read after a frame has laid out the text. Its middle is then
    // clicked with a full move, press and release.
    test.gui.Draw();
    const std::vector<GUITextboxKeyword>& names = window.GetInformation().GetKeywords();
    ASSERT_EQ(names.size(), 1u);
    int x = static_cast<int>((names[0].x1 + names[0].x2) / 2);
    int y = static_cast<int>((names[0].y1 + names[0].y2) / 2);
    test.gui.OnMouseMove(x, y);
    test.gui.OnMouseDown(x, y, 0);
    test.gui.OnMouseUp(x, y, 0);
    EXPECT_EQ(people, std::vector<std::string>{"Tobin"});
}

TEST_F(ItemLibraryWindowTest, ShowItemPicksItsCategoryAndRowAndTheSearchNarrowsTheListFromTheNextFrame) {
    AddItem(5001, "apple", "Food");
    AddItem(5002, "bread", "Food");
    AddItem(5003, "leaf", "");
    ItemLibraryWindow& window = Open();
    struct Case {
        int id;
        std::string category;
        std::string search;
    };
    // The bread has a type and is shown under it. The leaf has none, so "Everything" is expected.
    // In both cases the item's name is put into the search box.
    for (const Case& c : {Case{5002, "Food", "bread"}, Case{5003, "Everything", "leaf"}}) {
        window.ShowItem(c.id);
        EXPECT_EQ(window.GetCategories().GetSelectedText(), c.category);
        // A row keeps its item id in the icon field, which is how the tests tell which item it
        // stands for.
        EXPECT_EQ(window.GetItems().GetSelectedItem()->icon, c.id);
        EXPECT_EQ(window.GetSearch().GetText(), c.search);
        EXPECT_EQ(looks.back(), (Position{c.id, 0xFFFF, 255}));
        test.gui.Draw();
        GUISelect& items = window.GetItems();
        // Five pixels in from the corner falls inside the first visible row; adding RowHeight
        // moves the probe down to the next one.
        GUISelectOption* first = items.ItemAt(items.x + 5, items.y + 5);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->icon, c.id) << c.search << ": the list shows the one row that matches";
        EXPECT_EQ(items.ItemAt(items.x + 5, items.y + 5 + ItemLibraryWindow::RowHeight), nullptr)
            << "and no second one";
    }
    // Counting the looks before and after shows that the unknown id sent nothing, which
    // looks.back() alone could not tell.
    size_t sent = looks.size();
    window.ShowItem(9999);
    EXPECT_EQ(looks.size(), sent) << "an unknown id changes nothing";
}

// "View in library" on a bag or on gold: no row holds it, so the library shows nothing chosen
// rather than the row the player had picked before, whose look and loot switch would act on an
// item the search hides.
TEST_F(ItemLibraryWindowTest, ShowItemOnAnItemTheLibraryDoesNotListShowsNothingChosen) {
    AddItem(5001, "apple", "Food");
    AddItem(5002, "bread", "Food");
    AddItem(5003, "fish", "Food");
    // Each of these two fails one condition for being listed: the backpack has the wrong kind, the
    // coin lacks the flag. Only the coin has a type, so the cases expect "Everything" and "Food".
    AddItem(5041, "backpack", "").kind = 0;
    AddItem(5042, "gold coin", "Food").flags = 0;
    struct Case {
        int id;
        const char* category;
    };
    for (const Case& c : {Case{5041, "Everything"}, Case{5042, "Food"}}) {
        ItemLibraryWindow& window = Open();
        SelectCategory(window, c.category);
        test.gui.Draw();
        GUISelect& items = window.GetItems();
        // The player picks the second row and reads the server's text on it.
        const int x = items.x + 5;
        // Apple, bread and fish are the only rows in both categories, so the second row is bread
        // each time.
        const int y = items.y + 5 + ItemLibraryWindow::RowHeight;
        test.gui.OnMouseMove(x, y);
        test.gui.OnMouseDown(x, y, 0);
        test.gui.OnMouseUp(x, y, 0);
        ASSERT_NE(items.GetSelectedItem(), nullptr) << c.category;
        ASSERT_EQ(looks.back(), (Position{5002, 0xFFFF, 255})) << c.category;
        window.TradeInfoText("You see bread.");

        // Taken after the click on bread, so that look is already counted and any further one
        // comes from ShowItem.
        const size_t sent = looks.size();
        window.ShowItem(c.id);
        // The category is still chosen for the unlisted item; it is only the row that stays empty.
        EXPECT_EQ(window.GetCategories().GetSelectedText(), c.category);
        EXPECT_EQ(items.GetSelectedItem(), nullptr) << c.id;
        EXPECT_EQ(looks.size(), sent) << c.id << ": no look at another item";
        EXPECT_EQ(window.GetInformation().GetText(), ItemLibraryWindow::NothingText) << c.id;
        EXPECT_TRUE(window.GetLootSwitch().HasFlag(GUIControlFlag::Hidden)) << c.id;
        // Runs the handler although the switch is hidden, so the handler itself has to notice that
        // no item is chosen.
        window.GetLootSwitch().onLeftPress();
        EXPECT_TRUE(switched.empty()) << c.id << ": the loot switch acts on no hidden item";
        // Removes this case's window so the next one starts with a fresh window. The references to
        // it must not be used after this.
        test.gui.RemoveControl(&window, true);
    }
}

TEST_F(ItemLibraryWindowTest, ACategoryChosenAfterASearchListsAllOfItsItems) {
    AddItem(5001, "apple", "Food");
    AddItem(5002, "bread", "Food");
    AddItem(5013, "sword", "Melee", 7.5f);
    ItemLibraryWindow& window = Open();
    SelectCategory(window, "Melee");
    window.GetSearch().SetText("sword");
    // The search takes effect with a frame. Without this one no filter would be in force when the
    // category changes, and the test would prove nothing.
    test.gui.Draw();
    SelectCategory(window, "Food");
    EXPECT_EQ(window.GetSearch().GetText(), "") << "choosing a category empties the search";
    test.gui.Draw();
    GUISelect& items = window.GetItems();
    std::vector<std::string> shown;
    const GUISelectOption* above = nullptr;
    // Three probes for two items, so a third row left over from the old search would be noticed.
    // The sword under "Melee" must not appear either.
    for (int row = 0; row < 3; ++row) {
        // Below its last row the list answers that row again.
        const GUISelectOption* option =
            items.ItemAt(items.x + 5, items.y + 5 + row * ItemLibraryWindow::RowHeight);
        // Compares addresses, so the same row answered twice in succession is counted once.
        if (option && option != above)
            shown.push_back(option->text);
        above = option;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"apple", "bread"}))
        << "the list keeps no part of the old search";
}

TEST_F(ItemLibraryWindowTest, TheListHoldsEveryLibraryItemOfTheRegistryAtItsBound) {
    // Fills each id from 0 up. The counter is wider than uint16_t, which would wrap round before
    // reaching a Count of 65536. Adding 100000 gives each number six digits, so sorting by name
    // matches sorting by id and id 0 comes first.
    for (unsigned id = 0; id < ItemTypes::Count; ++id)
        AddItem(static_cast<uint16_t>(id), "item " + std::to_string(100000 + id), "Food");
    ItemLibraryWindow& window = Open();
    EXPECT_EQ(window.GetItems().GetRowCount(), static_cast<int>(ItemTypes::Count));
    EXPECT_EQ(window.GetItems().GetItem(0)->text, "item 100000");
}

} // namespace
