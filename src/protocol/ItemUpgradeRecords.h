#pragma once
#include "protocol/ItemDetails.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

// One material line of the enchanting window: the material, its amount for each of the three
// item tiers, and how many of it the player owns.
struct ItemUpgradeMaterial {
    uint16_t itemId = 0;
    std::array<uint16_t, 3> amounts{};
    uint32_t owned = 0;
};

// The materials of each item that can be enchanted, by its item id. One message holds at most
// 255 recipes of 255 materials each.
using ItemUpgradeRecipes = std::map<uint16_t, std::vector<ItemUpgradeMaterial>>;

// An item of the enchanting result as read: its type id and details.
struct ItemUpgradeItem {
    uint16_t itemId = 0;
    ItemDetails details;
};
