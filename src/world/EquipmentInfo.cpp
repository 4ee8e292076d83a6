/*
 * Links each numeric equipment attribute to its place in the key table and to its bit in the
 * marked-attributes word. The table pairs a field with its number kind, and
 * FindEquipmentAttributeKey searches it for an exact pair. IsMarked and IsFloatMarked split the
 * fields by kind and both read their bit through MarkBit. The bit numbers are partly computed from
 * the enum order, so moving a field in the enum changes which bit it reads.
 */
#include "world/EquipmentInfo.h"

#include <cstddef>

namespace {

using F = EquipmentField;
using K = AttributeKind;

// Bits of the marked-attributes word, by field.
int MarkBit(EquipmentField field) {
    switch (field) {
    case F::Attack: return 0;
    case F::Defense: return 1;
    case F::ManaSteal: return 22;
    case F::Healing: return 23;
    case F::None: return -1;
    default: break;
    }
    // Gathering, for example, is 12 - 11 + 9 = bit 10. Fields outside the two runs must return in
    // the switch above.
    int index = static_cast<int>(field);
    // Magic level to health steal take bits 2 to 8, physical resistance to collectible loot
    // boost bits 9 to 21: in field order, with mana steal left out.
    if (field <= F::HealthSteal)
        return index - static_cast<int>(F::MagicLevel) + 2;
    return index - static_cast<int>(F::PhysicalResistance) + 9;
}

// The test for a negative bit comes first, because shifting by a negative count is undefined.
bool HasBit(uint32_t word, int bit) {
    return bit >= 0 && (word >> bit & 1u) != 0;
}

} // namespace

const std::array<EquipmentAttributeKey, 25> EquipmentAttributeKeys{{
    {F::None, K::Integer},
    {F::Attack, K::Float},
    {F::Defense, K::Float},
    {F::MagicLevel, K::Integer},
    {F::Melee, K::Integer},
    {F::Distance, K::Integer},
    {F::Defending, K::Integer},
    {F::MagicResistance, K::Integer},
    {F::CriticalHitBoost, K::Integer},
    {F::HealthSteal, K::Integer},
    {F::ManaSteal, K::Integer},
    {F::PhysicalResistance, K::Integer},
    {F::Gathering, K::Integer},
    {F::Brewing, K::Integer},
    {F::Fishing, K::Integer},
    {F::SpeedBoost, K::Integer},
    {F::Dodge, K::Integer},
    {F::ExperienceBoost, K::Integer},
    {F::StaminaBoost, K::Integer},
    {F::ArealArrow, K::Integer},
    {F::FishingBoost, K::Integer},
    {F::LootBoost, K::Integer},
    {F::GoldLootBoost, K::Integer},
    {F::CollectibleLootBoost, K::Integer},
    {F::Healing, K::Integer},
}};

int FindEquipmentAttributeKey(EquipmentField field, AttributeKind kind) {
    if (field == F::None)
        return -1;
    // Starts past the None entry. A known field with the wrong kind, such as Attack as Integer,
    // also gives -1.
    for (std::size_t i = 1; i < EquipmentAttributeKeys.size(); ++i)
        if (EquipmentAttributeKeys[i].field == field && EquipmentAttributeKeys[i].kind == kind)
            return static_cast<int>(i);
    return -1;
}

bool EquipmentInfo::IsMarked(EquipmentField field) const {
    if (field == F::None || field == F::Attack || field == F::Defense)
        return false;
    return HasBit(markedAttributes, MarkBit(field));
}

bool EquipmentInfo::IsFloatMarked(EquipmentField field) const {
    if (field != F::Attack && field != F::Defense)
        return false;
    return HasBit(markedAttributes, MarkBit(field));
}
