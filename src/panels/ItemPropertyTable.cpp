/*
 * Maps a tooltip row label to its icon sprite by a linear search through a fixed table. The
 * table's order decides which entry wins, and its length has to agree with the 44 in the header.
 */
#include "panels/ItemPropertyTable.h"

#include <cstdint>

const std::array<ItemPropertyName, 44> ItemPropertyTable{{
    {"Class", 14418},
    {"Owner", 14418},
    {"Subclass", 14374},
    {"Count", 14286},
    {"Counter", 14286},
    {"Duration", 14439},
    {"Buff", 14275},
    {"Attack", 14415},
    {"Defense", 14419},
    {"Guild", 14484},
    {"Magic Level", 14384},
    {"Melee", 14375},
    {"Distance", 14352},
    {"Defending", 14373},
    {"Gathering", 14326},
    {"Gathering Boost", 14359},
    {"Brewing", 14381},
    {"Fishing", 14313},
    {"Fishing Boost", 14358},
    {"Magic Resistance", 14344},
    {"Physical Resistance", 14414},
    {"Critical Hit Boost", 14434},
    {"Health Steal", 14301},
    {"Health", 14335},
    {"Mana Steal", 14302},
    {"Speed Boost", 14411},
    {"Dodge", 14300},
    {"Minimum Level", 14417},
    {"Level", 14417},
    {"Ammo", 14261},
    {"Experience Boost", 14357},
    {"Stamina Boost", 14370},
    {"Loot Boost", 14362},
    {"Gold Loot Boost", 14328},
    {"Collectible Loot Boost", 11471},
    {"Enchantable", 14458},
    {"Healing", 14361},
    {"Areal Arrow", 14448},
    {"Two-handed", 14421},
    {"Loot", 14263},
    {"Reborn", 9947},
    {"Recently Traded", 14312},
    {"Set", 13711},
    {"Ironborn", 0},
}};

int ItemPropertySprite(const std::string& label) {
    for (const ItemPropertyName& entry : ItemPropertyTable) {
        // The comparison is exact and case-sensitive. "Set Attack" finds the "Attack" entry and
        // gives 14415, while plain "Set" has its own entry, 13711. "Ironborn" is found but holds
        // 0, so a caller can't tell it from an unknown label.
        if (label == entry.name || label == std::string("Set ") + entry.name)
            return static_cast<uint16_t>(entry.sprite);
    }
    return 0;
}
