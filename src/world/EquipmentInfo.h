#pragma once
#include <array>
#include <cstdint>

// The numeric attributes an item can carry, named for the attribute key table and the marks.
enum class EquipmentField : uint8_t {
    None,
    Attack,
    Defense,
    MagicLevel,
    Melee,
    Distance,
    Defending,
    MagicResistance,
    CriticalHitBoost,
    HealthSteal,
    ManaSteal,
    PhysicalResistance,
    Gathering,
    Brewing,
    Fishing,
    SpeedBoost,
    Dodge,
    ExperienceBoost,
    StaminaBoost,
    ArealArrow,
    FishingBoost,
    LootBoost,
    GoldLootBoost,
    CollectibleLootBoost,
    Healing,
};

enum class AttributeKind : uint8_t { Integer = 0, Float = 1 };

struct EquipmentAttributeKey {
    EquipmentField field;
    AttributeKind kind;
};

// The numeric attributes in the order the item tooltip walks them; entry 0 names no field.
extern const std::array<EquipmentAttributeKey, 25> EquipmentAttributeKeys;

// The index of the key with this field and kind, or -1.
int FindEquipmentAttributeKey(EquipmentField field, AttributeKind kind);

// The optional attribute record of an item or an item type, as the server sends it.
struct EquipmentInfo {
    int32_t firstValue = 0;
    // 1 and 2 warrior, 3, 6 and 7 ranger, 4 and 5 mage weapons.
    int32_t weaponKind = 0;
    float attack = 0;
    float defense = 0;
    // An item type id.
    int32_t ammunition = 0;
    int32_t minimumLevel = 0;
    int32_t magicLevel = 0;
    int32_t melee = 0;
    int32_t distance = 0;
    int32_t defending = 0;
    int32_t magicResistance = 0;
    int32_t criticalHitBoost = 0;
    int32_t healthSteal = 0;
    int32_t manaSteal = 0;
    int32_t physicalResistance = 0;
    int32_t gathering = 0;
    int32_t brewing = 0;
    int32_t fishing = 0;
    int32_t speedBoost = 0;
    int32_t dodge = 0;
    int32_t experienceBoost = 0;
    int32_t staminaBoost = 0;
    int32_t arealArrow = 0;
    int32_t fishingBoost = 0;
    int32_t lootBoost = 0;
    int32_t goldLootBoost = 0;
    int32_t collectibleLootBoost = 0;
    int32_t healing = 0;
    uint8_t twoHanded = 0;
    uint8_t warriorClass = 1;
    uint8_t rangerClass = 1;
    uint8_t mageClass = 1;
    // One bit per attribute whose tooltip row gets an icon.
    uint32_t markedAttributes = 0;
    uint8_t stars = 0;
    // The tooltip lists the attribute rows.
    uint8_t attributeList = 0;

    // The mark of an integer attribute; false for attack, defense and None.
    bool IsMarked(EquipmentField field) const;
    // The mark of attack or defense; false for every other field.
    bool IsFloatMarked(EquipmentField field) const;

    bool operator==(const EquipmentInfo&) const = default;
};
