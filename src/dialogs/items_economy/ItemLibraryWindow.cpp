// The item library:
//   building       constructor, InitializeCategories
//   the item list  IsLibraryItem, IsEquipmentType, CompareItems, FillItems, Draw (search filter)
//   the chosen row ShowSelectedItem, TradeInfoText, ShowItem
#include "dialogs/items_economy/ItemLibraryWindow.h"

#include "engine/KWindow.h"
#include "engine/TextFormat.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckbox.h"
#include "gui/GUISelect.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"
#include "gui/StringFunctions.h"
#include "panels/DialogControls.h"
#include "panels/GameTooltip.h"
#include "stores/PlayerStore.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Three columns with gaps of 10: categories from 10 to 210, items from 220 to 530, information
// from 540 to 850, in a window 860 wide. A change to one width must move the columns to its right.
constexpr int CategoryLeft = 10;
constexpr int ListTop = 30;
constexpr int CategoryWidth = 200;
// The "HeightLess" values are taken off the window's height of 520. The categories get 445 from a
// top of 30 and the items 415 from a top of 60, so both end at 475.
constexpr int CategoryHeightLess = 75;
constexpr int ItemsLeft = 220;
constexpr int ItemsWidth = 310;
constexpr int SearchHeight = 24;
constexpr int ItemsTop = 60;
constexpr int ItemsHeightLess = 105;
constexpr int InformationLeft = 540;
constexpr int InformationWidth = 310;
constexpr int InformationHeightLess = 107;
// Counted from the information box's height, not from its lower edge: 413 + 37 puts the switch at
// 450, 7 below the box, which ends at 443.
constexpr int LootSwitchBelow = 37;
constexpr int LootSwitchSize = 15;
constexpr int CloseWidth = 100;
constexpr int CloseHeight = 25;
constexpr int CloseRight = 10;
constexpr int CloseAboveBottom = 35;
constexpr int ResetSprite = 14490;

// A library item: listed (flag 0x200), not hidden from the library (flag 0x2000000), of kind 6.
constexpr uint32_t LibraryFlag = 0x200;
constexpr uint32_t HiddenFromLibraryFlag = 0x2000000;
constexpr uint8_t LibraryKind = 6;
// A look at an item type rather than at a thing in the world.
constexpr int LookTypeY = 0xFFFF;
constexpr int LookTypeZ = 255;

// The order matters: the first WeaponTypes entries are the ones sorted by attack. The names are
// compared exactly, case included, with the "Type" attribute.
constexpr std::array<const char*, 14> EquipmentTypes = {
    "Melee", "Distance", "Wand", "Shield", "Spellbook", "Quiver", "Helmet",
    "Armor", "Legs", "Boots", "Necklace", "Ring", "Bracers", "Gauntlets"};
constexpr size_t WeaponTypes = 3;

// The name as the list sorts it: lower case, without every "a " and then every "an ".
std::string SortName(const std::string& name) {
    // Matches are not tied to the start of a word: "An Amulet" becomes "amulet", but "Panda Teddy"
    // becomes "pandteddy". The key is only for comparing, never for showing. After an erase the
    // search resumes at the same place, so "a a box" ends as "box".
    std::string key = ToLower(name);
    for (const std::string article : {"a ", "an "})
        for (size_t at = key.find(article); at != std::string::npos; at = key.find(article, at))
            key.erase(at, article.size());
    return key;
}

float AttackOf(const ItemType& type) {
    // A type without extra data counts as 0 and sorts among the weakest.
    return type.GetExtra() ? type.GetExtra()->attack : 0;
}

float DefenseOf(const ItemType& type) {
    return type.GetExtra() ? type.GetExtra()->defense : 0;
}

// Ascending, with a value that is no number before all others: a plain < makes it equal to every
// number, which is no strict weak ordering, as std::sort needs (the order came out scrambled, and
// the behaviour is undefined).
bool ValueLess(float a, float b) {
    // Two values that are no number compare as equal, since neither comes before the other.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && !std::isnan(b);
    return a < b;
}

// One NPC line of the trade block: the name in gold as a clickable keyword, then the price.
std::string TradeLine(const TradeOffer& offer) {
    // The casts are needed: in braces, a constant such as 220 does not convert to a signed char by
    // itself.
    const std::string nameColour{'\x01', char(220), char(200), char(70), char(255)};
    const std::string textColour{'\x01', char(200), char(200), char(200), char(255)};
    // Bytes 0x03 and 0x04 enclose the name. The information box passes the text of a clicked
    // keyword to showPerson, so only the name may stand between them.
    return "- " + nameColour + "\x03" + offer.text + "\x04" + textColour + " for " + FormatThousands(offer.value) +
           " gold\n";
}

} // namespace

ItemLibraryWindow::ItemLibraryWindow(PlayerStore& player, Requests requests)
    : player(player), requests(std::move(requests)) {
    id = WindowId;
    SetRect(0, 0, Width, Height);
    SetTitle("Item Library");

    categories = new GUISelect;
    categories->SetRect(CategoryLeft, ListTop, CategoryWidth, Height - CategoryHeightLess);
    AddChild(categories, true);
    categories->onLeftPress = [this] {
        // The search is emptied before the refill, because FillItems takes its filter from the
        // box; the old search would otherwise narrow the new category.
        search->SetText("");
        FillItems();
        ShowSelectedItem();
    };

    search = new GUITextbox;
    search->SetRect(ItemsLeft, ListTop, ItemsWidth, SearchHeight);
    search->SetPlaceholder("Search...");
    AddChild(search, true);
    search->SetResetButton(ResetSprite);

    items = new GUISelect;
    items->rowHeight = RowHeight;
    items->SetRect(ItemsLeft, ItemsTop, ItemsWidth, Height - ItemsHeightLess);
    AddChild(items, true);
    items->onLeftPress = [this] { ShowSelectedItem(); };

    auto* close = new GUIButton;
    close->SetText("Close");
    close->SetRect(Width - CloseRight - CloseWidth, Height - CloseAboveBottom, CloseWidth, CloseHeight);
    close->onClick = [this](int, int) {
        if (window)
            CloseDialogToChat(*window->GetGUI(), WindowId);
    };
    AddChild(close, true);

    information = new GUITextbox;
    information->AddFlags(GUIControlFlag::ReadOnly | GUIControlFlag::MultiLine);
    information->SetRect(InformationLeft, ListTop, InformationWidth, Height - InformationHeightLess);
    information->SetKeywordsEnabled(true);
    // Within the constructor the bare name "requests" means the parameter, which has already been
    // moved from, so the callbacks reach the member through this.
    information->SetKeywordHandler([this](const GUITextboxKeyword& keyword) {
        if (this->requests.showPerson)
            this->requests.showPerson(keyword.text);
    });
    AddChild(information, true);
    information->SetText(NothingText);

    lootSwitch = new GUICheckbox;
    lootSwitch->label = "Automatically loot this item";
    // Placed by the information box's height, so that box must have its rectangle first.
    lootSwitch->SetRect(InformationLeft, information->requestedHeight + LootSwitchBelow, LootSwitchSize,
                        LootSwitchSize);
    lootSwitch->onLeftPress = [this] {
        // 0 means that no row is selected, and no request is sent for it.
        int itemId = SelectedItemId();
        if (itemId != 0 && this->requests.switchLoot)
            this->requests.switchLoot(itemId);
    };
    AddChild(lootSwitch, true);

    // These three calls come after all controls exist and in this order: FillItems reads the
    // chosen category, the search and the item list, and ShowSelectedItem then uses the item list,
    // the information box and the loot switch.
    InitializeCategories();
    FillItems();
    ShowSelectedItem();
}

bool ItemLibraryWindow::IsEquipmentType(const std::string& type) {
    return std::find(EquipmentTypes.begin(), EquipmentTypes.end(), type) != EquipmentTypes.end();
}

bool ItemLibraryWindow::IsLibraryItem(const ItemType& type) {
    return type.id < ItemTypes::Count && type.HasFlag(LibraryFlag) && !type.HasFlag(HiddenFromLibraryFlag) &&
           type.kind == LibraryKind;
}

bool ItemLibraryWindow::CompareItems(const ItemType& a, const ItemType& b, const std::string& category) {
    auto equipment = std::find(EquipmentTypes.begin(), EquipmentTypes.end(), category);
    if (equipment != EquipmentTypes.end()) {
        // "Wand" is at index 2 and is compared by attack; "Shield" at index 3 is compared by
        // defense. Both run upwards, the lowest value first.
        if (size_t(equipment - EquipmentTypes.begin()) < WeaponTypes)
            return ValueLess(AttackOf(a), AttackOf(b));
        return ValueLess(DefenseOf(a), DefenseOf(b));
    }
    return SortName(a.name) < SortName(b.name);
}

void ItemLibraryWindow::InitializeCategories() {
    // The rows are told apart by their text alone, both in FillItems and in ShowItem, so a fixed
    // row's text must stay equal to its constant.
    categories->Clear();
    std::vector<std::string> names = ItemTypes::GetInstance().GetTypeNames();
    std::vector<GUISelectOption> rows;
    auto add = [&rows](const std::string& text) {
        GUISelectOption row;
        row.text = text;
        rows.push_back(row);
    };
    add(Everything);
    for (const std::string& name : names)
        if (!IsEquipmentType(name))
            add(name);
    // To the code a heading is a row like the others: when chosen, its text is compared with the
    // "Type" attribute.
    add(EquipmentHeading);
    for (const std::string& name : names)
        if (IsEquipmentType(name))
            add(name);
    add(OtherHeading);
    add(LootDisabled);
    categories->AddOptions(rows);
}

std::string ItemLibraryWindow::SelectedCategory() const {
    GUISelectOption* row = categories->GetSelectedItem();
    // Without a selection the category is empty, and FillItems then lists the library items whose
    // "Type" reads as empty.
    return row ? row->text : std::string();
}

void ItemLibraryWindow::FillItems() {
    items->Clear();
    std::string category = SelectedCategory();
    const ItemTypes& registry = ItemTypes::GetInstance();
    std::vector<const ItemType*> listed;
    for (unsigned itemId = 0; itemId < ItemTypes::Count; ++itemId) {
        const ItemType* type = registry.Get(itemId);
        if (!type || !IsLibraryItem(*type))
            continue;
        // The two fixed rows are tested before the "Type" attribute, which does not hold their
        // meaning. The player's conditions are asked by item id here, and one that is set means
        // the item is not looted.
        bool wanted = category == LootDisabled ? player.HasCondition(static_cast<int32_t>(itemId))
                      : category == Everything ? true
                                               : type->GetAttribute("Type") == category;
        if (wanted)
            listed.push_back(type);
    }
    // The sort is not stable, so items that compare as equal, such as two swords of the same
    // attack, have no promised order between them.
    std::sort(listed.begin(), listed.end(),
              [&category](const ItemType* a, const ItemType* b) { return CompareItems(*a, *b, category); });
    std::vector<GUISelectOption> rows;
    rows.reserve(listed.size());
    for (const ItemType* type : listed) {
        GUISelectOption row;
        row.text = type->name;
        // The icon doubles as the row's item id: SelectedType, SelectedItemId and ShowItem all
        // read it back as such.
        row.icon = type->id;
        auto* tooltip = new GameTooltip;
        // The registry hands out const types while the tooltip takes a plain pointer, hence the
        // cast. A tooltip is built for each row at each refill, which makes FillItems costly for
        // long categories.
        tooltip->BuildItemTooltip(const_cast<ItemType*>(type), nullptr, 1, 0);
        row.rowTooltip = tooltip;
        rows.push_back(std::move(row));
    }
    // The list keeps its filter across a refill: it takes the box's text before the rows come.
    appliedFilter = search->GetText();
    // Recording the text as applied keeps the next Draw from filtering the same rows again.
    items->SetFilter(appliedFilter);
    items->AddOptions(rows);
}

// The search is compared once per frame, so a text set by code, as in ShowItem, takes effect here
// just as typing does.
void ItemLibraryWindow::Draw() {
    GUIDialog::Draw();
    // Typing narrows the list at once; an unchanged text leaves a long list alone.
    if (search->GetText() != appliedFilter) {
        appliedFilter = search->GetText();
        items->SetFilter(appliedFilter);
    }
}

const ItemType* ItemLibraryWindow::SelectedType() const {
    GUISelectOption* row = items->GetSelectedItem();
    return row ? ItemTypes::GetInstance().Get(static_cast<unsigned>(row->icon)) : nullptr;
}

int ItemLibraryWindow::SelectedItemId() const {
    GUISelectOption* row = items->GetSelectedItem();
    return row ? row->icon : 0;
}

void ItemLibraryWindow::ShowSelectedItem() {
    GUISelectOption* row = items->GetSelectedItem();
    // With no row there is no item for the switch to act on, so it is hidden along with the text
    // being reset.
    if (!row) {
        information->SetText(NothingText);
        lootSwitch->AddFlags(GUIControlFlag::Hidden);
        return;
    }
    // Only asks for the text. The information box keeps what it shows until TradeInfoText is
    // called with the answer.
    if (requests.look)
        requests.look(Position{row->icon, LookTypeY, LookTypeZ});
    lootSwitch->SetFlag(GUIControlFlag::Hidden, false);
    // The condition means "do not loot", so the box shows its opposite: checked while the item is
    // still looted.
    lootSwitch->checked = !player.HasCondition(row->icon);
}

void ItemLibraryWindow::TradeInfoText(const std::string& text) {
    std::string shown = text;
    // The offers are those of the row selected when the text arrives; without a selection the text
    // is shown alone.
    const ItemType* type = SelectedType();
    if (type && !type->GetProperties().empty()) {
        std::string soldTo;
        std::string boughtFrom;
        // Flag 0 puts an offer under "sold to", every other value under "bought from". Within each
        // group the offers keep their order, and a group without offers gets no heading.
        for (const TradeOffer& offer : type->GetProperties())
            (offer.flag == 0 ? soldTo : boughtFrom) += TradeLine(offer);
        if (!soldTo.empty())
            shown += "\n\nThis item may be sold to:\n" + soldTo;
        if (!boughtFrom.empty())
            shown += "\n\nThis item may be bought from:\n" + boughtFrom;
    }
    information->SetText(shown);
    information->EnableScrollbar();
}

void ItemLibraryWindow::ShowItem(int itemId) {
    // A negative id is turned away before the cast, which would make it a huge number. For an
    // unknown item the window stays as it was.
    const ItemType* type = itemId >= 0 ? ItemTypes::GetInstance().Get(static_cast<unsigned>(itemId)) : nullptr;
    if (!type)
        return;
    std::string category = type->GetAttribute("Type");
    // A type without a category can be found only under the row that lists everything.
    if (category.empty())
        category = Everything;
    // If no row carries the category, the one selected before stays and the items are filled from
    // it.
    for (int row = 0; row < categories->GetRowCount(); ++row)
        if (categories->GetItem(row)->text == category) {
            categories->SetSelected(row);
            break;
        }
    FillItems();
    // A refill keeps the old selection: an item the library does not list (a bag, gold) would show
    // whichever item now sits in that row, hidden by the search, and let its loot switch act on it.
    items->selected = -1;
    // An item that is not listed leaves the selection at -1, so ShowSelectedItem shows the empty
    // text and hides the switch.
    for (int row = 0; row < items->GetRowCount(); ++row)
        if (items->GetItem(row)->icon == itemId) {
            items->SetSelected(row);
            break;
        }
    // Set after the refill, the name is not yet the list's filter; the next Draw sees the
    // difference and applies it.
    search->SetText(type->name);
    ShowSelectedItem();
}
