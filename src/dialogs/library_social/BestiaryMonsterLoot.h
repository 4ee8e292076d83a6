#pragma once
#include "gui/GUIControl.h"
#include "stores/LibraryRecords.h"

#include <array>
#include <functional>
#include <vector>

class GUIButton;

// What a monster page's loot holds: a row of item buttons for each rarity (common, uncommon, rare,
// very rare) under its label. A click on any entry, a hidden one with its id 0, toggles it on the
// player's loot list; a revealed item carries the loot mark while it is on the list, a hidden one
// says how to reveal it.
// At most LibraryLimits::MaxLootEntries buttons, as many as a monster keeps entries.
class BestiaryMonsterLoot : public GUIControl {
public:
    static constexpr int Rarities = 4;
    static constexpr int ButtonSize = 44;
    static constexpr int ButtonGap = 8;
    static constexpr int LabelHeight = 16;
    static constexpr int RowHeight = 50;
    static constexpr int RowMargin = 8;
    static constexpr int ButtonSprite = 12133;
    static constexpr int HiddenIcon = 9086;
    static constexpr int OnListCorner = 12641;
    static constexpr int OffListCorner = 12465;
    static constexpr int MenuId = 376;
    static constexpr int MenuToggleLoot = 1;
    static constexpr int MenuViewInLibrary = 2;
    static constexpr int MenuWidth = 150;
    static constexpr int MenuHeight = 48;

    // Toggles an item on the loot list; tells whether it is on it; shows it in the item library.
    struct Hooks {
        std::function<void(int itemId)> toggleLoot;
        std::function<bool(int itemId)> isOnLootList;
        std::function<void(int itemId)> showInLibrary;
    };

    explicit BestiaryMonsterLoot(Hooks hooks);

    // New buttons for the entries; an entry of another rarity is not shown.
    void SetLoot(const std::vector<MonsterLoot>& entries);

    const std::vector<GUIButton*>& GetRow(int rarity) const { return rows[static_cast<size_t>(rarity)]; }

private:
    void AddButton(const MonsterLoot& entry);
    void ShowMenu(const MonsterLoot& entry);
    void ToggleLoot(int itemId) const;

    Hooks hooks;
    std::array<std::vector<GUIButton*>, Rarities> rows;
};
