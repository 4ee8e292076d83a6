#pragma once
#include "protocol/ItemDetails.h"

#include <array>
#include <cstdint>
#include <vector>

// One material line of the enchanting window: the material, its amount for each of the three
// item tiers, and how many of it the player owns.
struct ItemUpgradeMaterial {
    uint16_t itemId = 0;
    std::array<uint16_t, 3> amounts{};
    uint32_t owned = 0;
};

// An item that can be enchanted and its materials.
struct ItemUpgradeRecipe {
    uint16_t itemId = 0;
    std::vector<ItemUpgradeMaterial> materials;
};

// The enchanting data of one message: the owned count the window's title shows and one recipe per
// item, in item id order (at most 255 recipes of 255 materials each).
struct ItemUpgradeData {
    uint32_t titleCount = 0;
    std::vector<ItemUpgradeRecipe> recipes;

    // The recipe for the item, or null.
    const ItemUpgradeRecipe* FindRecipe(uint16_t itemId) const {
        for (const ItemUpgradeRecipe& recipe : recipes)
            if (recipe.itemId == itemId)
                return &recipe;
        return nullptr;
    }
};

// How many of a material the player owns, as the data message lists them.
struct ItemUpgradeOwned {
    uint16_t itemId = 0;
    uint32_t count = 0;
};

// An item of the enchanting result as read: its type id and details.
struct ItemUpgradeItem {
    uint16_t itemId = 0;
    ItemDetails details;
};
