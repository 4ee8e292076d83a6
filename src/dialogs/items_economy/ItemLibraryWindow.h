#pragma once
#include "gui/GUIDialog.h"
#include "world/Position.h"

#include <functional>
#include <string>
#include <vector>

class GUICheckbox;
class GUISelect;
class GUITextbox;
class ItemType;
class PlayerStore;

// The "Item Library" (GUI id 395): every library item of the item list, by category, searched by
// name; the server's text on the chosen item with the NPCs that buy and sell it (their names open
// the world map on them), and the switch that keeps the item from being looted. The lists hold at
// most one row per item type id (ItemTypes::Count) and one per distinct "Type" attribute.
class ItemLibraryWindow : public GUIDialog {
public:
    static constexpr int WindowId = 395;
    static constexpr int Width = 860;
    static constexpr int Height = 520;
    static constexpr int RowHeight = 42;
    static constexpr const char* NothingText = "You are looking at nothing.";
    static constexpr const char* Everything = "Everything";
    static constexpr const char* EquipmentHeading = "Equipment";
    static constexpr const char* OtherHeading = "Other";
    static constexpr const char* LootDisabled = "Loot disabled";

    // What the window asks of the game: a look at an item type (the server answers on "_Item"),
    // the switch of an item's looting, and the world map showing an NPC.
    struct Requests {
        std::function<void(Position)> look;
        std::function<void(int itemId)> switchLoot;
        std::function<void(const std::string& name)> showPerson;
    };

    ItemLibraryWindow(PlayerStore& player, Requests requests);

    // The weapon and armour categories of the item list's "Type" attribute.
    static bool IsEquipmentType(const std::string& type);
    // Item types 0 to 19,999 of kind 6 that the item list marks as library items.
    static bool IsLibraryItem(const ItemType& type);
    // The list's order within the category: weapons by attack, other equipment by defense (a
    // value that is no number first), all else by name without the articles "a " and "an ".
    static bool CompareItems(const ItemType& a, const ItemType& b, const std::string& category);

    void Draw() override;

    // The server's text on the item looked at, with the NPCs that buy and sell it appended.
    void TradeInfoText(const std::string& text);
    // Opens the library on that item type's category and row, the search holding its name.
    void ShowItem(int itemId);

    GUISelect& GetCategories() const { return *categories; }
    GUISelect& GetItems() const { return *items; }
    GUITextbox& GetSearch() const { return *search; }
    GUITextbox& GetInformation() const { return *information; }
    GUICheckbox& GetLootSwitch() const { return *lootSwitch; }

private:
    void InitializeCategories();
    void FillItems();
    void ShowSelectedItem();
    // The item type of the selected row; null without one.
    const ItemType* SelectedType() const;
    int SelectedItemId() const;
    std::string SelectedCategory() const;

    PlayerStore& player;
    Requests requests;
    GUISelect* categories = nullptr;
    GUISelect* items = nullptr;
    GUITextbox* search = nullptr;
    GUITextbox* information = nullptr;
    GUICheckbox* lootSwitch = nullptr;
    // The search text the list was last filtered by: a frame with the same text filters nothing.
    std::string appliedFilter;
};
