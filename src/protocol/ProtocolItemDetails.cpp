// The item details record and the attribute record inside it, read for every message that
// carries an item.
#include "protocol/ItemDetails.h"
#include "protocol/Protocol.h"
#include "world/Thing.h"

namespace {

namespace Detail {
// Bits of the varint that opens an item's details. The payloads don't follow bit order: count,
// owner, label, third text, tier with attributes, then tag. Flags of 0x51 mean a u16 count, the
// label, a tier byte and the attribute record.
constexpr uint32_t Count = 0x01;
constexpr uint32_t Owner = 0x02;
constexpr uint32_t Attributes = 0x10;
constexpr uint32_t Tag = 0x20;
constexpr uint32_t Label = 0x40;
constexpr uint32_t Third = 0x80;
} // namespace Detail

// Payload widths of the first mask word's bits.
enum class Payload { Byte, Word, Float };

// The bit counts from the lowest, 0 to 31; a mask of 0x20 has bit 5 set.
bool HasBit(uint32_t word, int bit) {
    return (word >> bit & 1u) != 0;
}

void ReadPayload(NetMessage& message, Payload payload, int32_t& field) {
    field = payload == Payload::Word ? message.GetU16() : message.GetByte();
}

// A text the flags announce, into a string that keeps its room; empty when not announced.
void ReadIf(NetMessage& message, uint32_t flags, uint32_t bit, std::string& text) {
    // The clearing matters because records and things are reused: a market row read into an old
    // record would otherwise keep the previous item's text.
    if ((flags & bit) != 0)
        message.ReadString(text);
    else
        text.clear();
}

} // namespace

ItemDetails Protocol::ReadItemDetails(NetMessage& message) {
    ItemDetails details;
    ReadItemDetails(message, details);
    return details;
}

// Sets every field whether or not its bit is present, so a record can be filled again without
// resetting it first.
void Protocol::ReadItemDetails(NetMessage& message, ItemDetails& details) {
    details.flags = static_cast<uint32_t>(message.GetVarint());
    // An item without the count bit is a single one, so the default is 1 and not 0.
    details.count = (details.flags & Detail::Count) != 0 ? message.GetU16() : 1;
    ReadIf(message, details.flags, Detail::Owner, details.owner);
    ReadIf(message, details.flags, Detail::Label, details.label);
    ReadIf(message, details.flags, Detail::Third, details.third);
    if ((details.flags & Detail::Attributes) != 0) {
        details.tier = message.GetByte();
        // Always a fresh object, as ParseItemAttributes writes only the announced fields and would
        // leave old values standing in a reused one.
        details.attributes = std::make_unique<EquipmentInfo>();
        ParseItemAttributes(message, *details.attributes);
    } else {
        details.tier = 0;
        details.attributes.reset();
    }
    if ((details.flags & Detail::Tag) != 0)
        details.tag = message.GetByte();
    else
        details.tag.reset();
}

// The record's fields in ReadItemDetails' order, put on the thing as ItemDetails::ApplyTo puts
// them, without a record between: items come by the dozen in square and container messages, and
// their texts keep the thing's room.
void Protocol::ParseItemDetails(NetMessage& message, Thing* thing) {
    // Without a thing the bytes still have to be consumed, or the caller's next field would be
    // read from the middle of this record.
    if (!thing) {
        ReadItemDetails(message);
        return;
    }
    uint32_t flags = static_cast<uint32_t>(message.GetVarint());
    thing->SetCount((flags & Detail::Count) != 0 ? message.GetU16() : 1);
    ReadIf(message, flags, Detail::Owner, thing->ownerText);
    ReadIf(message, flags, Detail::Label, thing->labelText);
    ReadIf(message, flags, Detail::Third, thing->thirdText);
    if ((flags & Detail::Attributes) != 0) {
        thing->SetTier(message.GetByte());
        auto attributes = std::make_unique<EquipmentInfo>();
        ParseItemAttributes(message, *attributes);
        thing->SetDetails(std::move(attributes));
    } else {
        thing->SetTier(0);
        thing->SetDetails(nullptr);
    }
    if ((flags & Detail::Tag) != 0)
        thing->tag = message.GetByte();
    thing->detailFlags = static_cast<uint16_t>(flags);
}

// The nine bytes of masks come first: u32 mask, u8 second mask, u32 marked attributes. The
// payloads follow in ascending bit order, so these reads can't be rearranged. Fields without a bit
// mostly keep their initial value, so info should be newly made.
void Protocol::ParseItemAttributes(NetMessage& message, EquipmentInfo& info) {
    uint32_t mask = message.GetU32();
    uint8_t second = message.GetByte();
    info.markedAttributes = message.GetU32();
    if (HasBit(mask, 0))
        ReadPayload(message, Payload::Byte, info.firstValue);
    if (HasBit(mask, 1))
        ReadPayload(message, Payload::Byte, info.weaponKind);
    if (HasBit(mask, 2))
        info.attack = message.GetFloat();
    if (HasBit(mask, 3))
        info.defense = message.GetFloat();
    if (HasBit(mask, 4))
        ReadPayload(message, Payload::Word, info.ammunition);
    if (HasBit(mask, 5))
        ReadPayload(message, Payload::Word, info.minimumLevel);
    // Bits 6 to 18 and 23 to 29 carry one byte each, in this order.
    int32_t* const lowBytes[] = {&info.magicLevel, &info.melee, &info.distance, &info.defending,
                                 &info.magicResistance, &info.criticalHitBoost, &info.healthSteal,
                                 &info.physicalResistance, &info.gathering, &info.brewing, &info.fishing,
                                 &info.speedBoost, &info.dodge};
    // The table index is the bit less 6: bit 8 fills entry 2, distance. Table and range must
    // change together.
    for (int bit = 6; bit <= 18; ++bit)
        if (HasBit(mask, bit))
            ReadPayload(message, Payload::Byte, *lowBytes[bit - 6]);
    // Bits 19 to 22 are the whole information; no payload byte follows them.
    if (HasBit(mask, 19))
        info.twoHanded = 1;
    info.warriorClass = HasBit(mask, 20);
    info.rangerClass = HasBit(mask, 21);
    info.mageClass = HasBit(mask, 22);
    int32_t* const highBytes[] = {&info.experienceBoost, &info.staminaBoost, &info.arealArrow,
                                  &info.fishingBoost, &info.lootBoost, &info.goldLootBoost,
                                  &info.collectibleLootBoost};
    // Same scheme from bit 23: bit 25 fills entry 2, arealArrow.
    for (int bit = 23; bit <= 29; ++bit)
        if (HasBit(mask, bit))
            ReadPayload(message, Payload::Byte, *highBytes[bit - 23]);
    if (HasBit(mask, 30))
        info.stars = message.GetByte();
    if (HasBit(mask, 31))
        ReadPayload(message, Payload::Byte, info.manaSteal);
    // The second mask's payload comes after all those of the first. Its bit 1 is a plain flag
    // without a byte.
    if (HasBit(second, 0))
        ReadPayload(message, Payload::Byte, info.healing);
    if (HasBit(second, 1))
        info.attributeList = 1;
}
