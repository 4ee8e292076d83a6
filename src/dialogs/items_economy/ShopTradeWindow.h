#pragma once
#include "gui/GUIDialog.h"
#include "world/Thing.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The NPC sell window "Sell ..." (GUI id 383), so far the smallest form: an empty dialog that
// keeps what the server sends for it: the item type it sells for and its value, the two price
// modifiers and the items the player may sell. Its controls come with the window. Items are
// appended message after message, so at most MaxItems are kept (later ones are dropped).
class ShopTradeWindow final : public GUIDialog {
public:
    static constexpr int WindowId = 383;
    static constexpr size_t MaxItems = 1000;

    ShopTradeWindow() { id = WindowId; }

    // The title becomes "Sell " and the name of the item type.
    void SetNpcName(int itemType, uint32_t itemValue);
    // A modifier above 100 counts as value / 100 - 1, one of 100 or less as 0.
    void SetPriceModifiers(int first, int second);
    void AddItems(std::vector<std::unique_ptr<Thing>> list);
    // Rebuilds the selection list (with the window's controls).
    void RefreshSelection() { ++selectionRefreshes; }

    std::string title;
    int itemId = 0;
    uint32_t value = 0;
    float firstModifier = 0;
    float secondModifier = 0;
    std::vector<std::unique_ptr<Thing>> items;
    int selectionRefreshes = 0;
};
