// Server opcode 49, the item-type list: u16 count, then per record u16 type id, u16 field mask
// and the fields of the set bits in a fixed order. The light level and colour follow the first
// eight fields when the record's own flags ask for them.
#include "protocol/Protocol.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"

namespace {

namespace ItemField {
// ParseItemTypes tests these bits from the lowest up, which is also the order of the fields in a
// record. A mask of 0x0009 means a name string followed directly by the u32 flags.
constexpr uint16_t Name = 0x0001;
constexpr uint16_t SecondText = 0x0002;
constexpr uint16_t Kind = 0x0004;
constexpr uint16_t Flags = 0x0008;
constexpr uint16_t PatternSize = 0x0010;
constexpr uint16_t Phases = 0x0020;
constexpr uint16_t SeventhByte = 0x0040;
constexpr uint16_t GroundSpeed = 0x0080;
constexpr uint16_t BaseAttributes = 0x0100;
constexpr uint16_t Attributes = 0x0200;
constexpr uint16_t TradeOffers = 0x0400;
constexpr uint16_t SetsAndTiers = 0x0800;
constexpr uint16_t PhaseSpeed = 0x1000;
constexpr uint16_t UseAnimation = 0x2000;
} // namespace ItemField

} // namespace

// Records and fields carry no lengths, so each field must be read in full and in order, or
// everything after it shifts. A field whose bit is clear keeps the value the new ItemType starts
// with.
void Protocol::ParseItemTypes(NetMessage& message) {
    int count = message.GetU16();
    // An empty name repeats the last name of this message.
    std::string lastName;
    for (int i = 0; i < count && message.GetRemaining() > 0; ++i) {
        uint16_t id = message.GetU16();
        auto type = std::make_unique<ItemType>(id);
        uint16_t mask = message.GetU16();
        if (mask & ItemField::Name) {
            // With the bit set, an empty string takes lastName, so "Sword" then "" names both
            // records "Sword". Without the bit, lastName is neither used nor changed.
            std::string name = message.GetString();
            if (!name.empty())
                lastName = name;
            type->name = lastName;
        }
        if (mask & ItemField::SecondText)
            type->secondText = message.GetString();
        if (mask & ItemField::Kind)
            type->kind = message.GetByte();
        if (mask & ItemField::Flags)
            type->flags = message.GetU32();
        if (mask & ItemField::PatternSize)
            type->patternSize = message.GetU16();
        // Two bytes in the message but one kept: 0x0104 is stored as 4.
        if (mask & ItemField::Phases)
            type->phases = static_cast<uint8_t>(message.GetU16());
        if (mask & ItemField::SeventhByte)
            type->seventhByte = message.GetByte();
        if (mask & ItemField::GroundSpeed)
            type->groundSpeed = message.GetByte();
        // No mask bit announces the light bytes, so the flags must be in place before this test.
        if (type->HasFlag(ItemFlag::OwnLightLevel))
            type->lightLevel = message.GetByte();
        if (type->HasFlag(ItemFlag::OwnLightColour)) {
            // Read into locals because C++ does not fix the order in which arguments are
            // evaluated; only the last byte can be read inside the call.
            int red = message.GetByte();
            int green = message.GetByte();
            int blue = message.GetByte();
            type->lightColour = Color(red, green, blue, message.GetByte());
        }
        if (mask & ItemField::BaseAttributes) {
            auto record = std::make_unique<EquipmentInfo>();
            ParseItemAttributes(message, *record);
            type->SetExtra(std::move(record));
        }
        if (mask & ItemField::Attributes) {
            int attributes = message.GetByte();
            for (int a = 0; a < attributes; ++a) {
                // The name has its own statement so that it is read before the value.
                std::string name = message.GetString();
                type->AddAttribute(std::move(name), message.GetString());
            }
        }
        if (mask & ItemField::TradeOffers) {
            int offers = message.GetByte();
            for (int o = 0; o < offers; ++o) {
                TradeOffer offer;
                offer.text = message.GetString();
                // The u32 is taken as signed: 0xFFFFFFFF becomes -1.
                offer.value = static_cast<int32_t>(message.GetU32());
                offer.flag = message.GetByte();
                type->AddProperty(std::move(offer));
            }
            type->SortProperties();
        }
        if (mask & ItemField::SetsAndTiers) {
            // Both counts are sent whenever the bit is set, so two empty lists still take two
            // bytes.
            int listed = message.GetByte();
            for (int s = 0; s < listed; ++s)
                type->AddListedId(message.GetU16());
            int tiers = message.GetByte();
            for (int t = 0; t < tiers; ++t) {
                TierDetails record;
                record.key = message.GetByte();
                ParseItemAttributes(message, record.details);
                type->AddTierDetails(std::move(record));
            }
        }
        if (mask & ItemField::PhaseSpeed)
            type->phaseSpeed = message.GetByte();
        if (mask & ItemField::UseAnimation)
            type->useAnimationItem = message.GetU16();
        // The type is given away here and must not be used afterwards; the id goes along from the
        // local.
        ItemTypes::GetInstance().Add(std::move(type), id);
    }
}
