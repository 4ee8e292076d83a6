#pragma once
#include "world/Outfit.h"

#include <cstdint>
#include <string>
#include <vector>

// The reference records of the library store: plain values that the protocol's readers fill,
// the store keeps and windows copy.
//
// Bounds the readers keep, so that no record grows without limit: at most MaxLootEntries loot
// entries and MaxBoosts boosts per monster, MaxPrices payment options per boost; the texts a
// monster takes from the bestiary's tables (its name, class and boost texts) at most
// MaxCopiedText bytes, so that one long table entry cannot multiply across every monster of a
// message; the talent trees of one message are bounded by its size.
namespace LibraryLimits {
inline constexpr size_t MaxLootEntries = 255;
inline constexpr size_t MaxBoosts = 8;
inline constexpr size_t MaxPrices = 8;
inline constexpr size_t MaxCopiedText = 256;
} // namespace LibraryLimits

// One spell of the spell library.
struct SpellInfo {
    std::string name;
    std::string description;
    // 1 Warrior, 2 Ranger, 3 Mage.
    int32_t spellClass = 0;
    int32_t vocation = 0;
    // Also the sprite id of its icon.
    int32_t id = 0;
    int32_t manaUsage = 0;
    int32_t magicLevel = 0;
    int32_t unused = 0;
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
    bool flag4 = false;

    bool operator==(const SpellInfo&) const = default;
};

// One loot entry of a bestiary monster.
struct MonsterLoot {
    // 0 while the player has not revealed the entry.
    uint16_t itemId = 0;
    // 0 common, 1 uncommon, 2 rare, 3 very rare.
    int32_t rarity = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int64_t counter = 0;

    bool operator==(const MonsterLoot&) const = default;
};

// One payment option of a boost.
struct BoostPrice {
    uint16_t currencyItem = 0;
    int32_t oneHour = 0;
    int32_t twoHours = 0;
    // Subtracted from the amount shown.
    int32_t offset = 0;
    int32_t unused = 0;

    bool operator==(const BoostPrice&) const = default;
};

// One boost kind of a monster.
struct MonsterPlayerBoost {
    uint8_t kind = 0;
    std::string name;
    std::string description;
    std::vector<BoostPrice> prices;
    // Unix seconds; the boost runs while the current time is before this.
    uint32_t activeUntil = 0;
    uint32_t cooldownUntil = 0;

    bool operator==(const MonsterPlayerBoost&) const = default;
};

// One bestiary monster.
struct MonsterInfo {
    std::string name;
    std::string category;
    Outfit look;
    int32_t health = 0;
    int32_t experience = 0;
    int32_t defenseMin = 0;
    int32_t defenseMax = 0;
    int32_t damageMin = 0;
    int32_t damageMax = 0;
    std::vector<MonsterLoot> loot;
    int32_t killsToUnlock = 0;
    int32_t killsToFamiliar = 0;
    int32_t killsToMaster = 0;
    int32_t kills = 0;
    int32_t enragedKills = 0;
    int32_t eliteKills = 0;
    std::vector<MonsterPlayerBoost> boosts;

    bool operator==(const MonsterInfo&) const = default;
};

struct TalentInfo {
    // The talent's slot 0..29 in the player's level array.
    int32_t index = 0;
    int32_t maxLevel = 0;
    int32_t learnedIcon = 0;
    int32_t unlearnedIcon = 0;
    std::string name;
    std::string description;

    bool operator==(const TalentInfo&) const = default;
};

struct TalentTier {
    std::vector<TalentInfo> talents;
    int32_t previousTierPoints = 0;
    // Points spent in all earlier tiers together.
    int32_t usedPoints = 0;
    // At most one talent of the tier may be learned.
    bool onlyOne = false;

    bool operator==(const TalentTier&) const = default;
};

// One subclass's talent tree, top tier first.
struct TalentTree {
    std::vector<TalentTier> tiers;
    int32_t levelsPerPoint = 0;
    // 1 to 7; 0 none.
    int32_t subclass = 0;

    bool operator==(const TalentTree&) const = default;
};

// One person of the world map.
struct PersonInfo {
    uint16_t x = 0;
    uint16_t y = 0;
    uint8_t floor = 0;
    // Bit 0 shop, 1 bank, 3 house, 4 market, 5 temple, 6 boat.
    uint8_t flags = 0;
    std::string name;
    std::string secondText;
    Outfit look;

    bool operator==(const PersonInfo&) const = default;
};

// One pet of the pet library.
struct PetInfo {
    std::string name;
    std::string description;
    Outfit look;
    bool owned = false;

    bool operator==(const PetInfo&) const = default;
};
