#pragma once
#include "engine/Color.h"
#include "world/EquipmentInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Flag bits of an item type as the world model reads them.
namespace ItemFlag {
inline constexpr uint32_t GivesLight = 0x1;
inline constexpr uint32_t BlocksWalking = 0x2;
inline constexpr uint32_t BlocksDrop = 0x4;
// Avoided by path finding except on the goal square.
inline constexpr uint32_t AvoidA = 0x8;
inline constexpr uint32_t AvoidB = 0x10;
inline constexpr uint32_t Top = 0x20;
// What lies on top of an item of this type is drawn one level higher.
inline constexpr uint32_t Elevates = 0x40;
inline constexpr uint32_t ClickFirst = 0x80;
inline constexpr uint32_t Stackable = 0x100;
// Also: an item of this type under the mouse on the map gets a tooltip.
inline constexpr uint32_t DimLight = 0x200;
// Handed to the "Trade Item" window with the amount to trade.
inline constexpr uint32_t TradedByAmount = 0x800;
// The same bit in the item menu of the item windows: an item the player may label (a bag).
inline constexpr uint32_t Labelled = 0x800;
inline constexpr uint32_t BlocksSight = 0x1000;
inline constexpr uint32_t CoversView = 0x10000;
// A missile of this type is turned toward its target.
inline constexpr uint32_t RotatedMissile = 0x40000;
// A missile of this type has one frame set for every direction and is never turned.
inline constexpr uint32_t OneFrameSetMissile = 0x80000;
inline constexpr uint32_t AnimatesCreatureLook = 0x100000;
inline constexpr uint32_t NotStackable = 0x200000;
// Traded on the market one piece at a time, the piece itself named by the place it lies.
inline constexpr uint32_t MarketPiece = 0x400000;
inline constexpr uint32_t OneShotAnimation = 0x1000000;
inline constexpr uint32_t OwnLightLevel = 0x4000000;
inline constexpr uint32_t OwnLightColour = 0x8000000;
} // namespace ItemFlag

// The kind byte of a walkable floor.
inline constexpr uint8_t GroundKind = 1;

struct ItemAttribute {
    std::string name;
    std::string value;
};

// One NPC's offer for an item: flag 1 when the NPC sells it, 0 when the NPC buys it.
struct TradeOffer {
    std::string text;
    int32_t value = 0;
    uint8_t flag = 0;
};

struct TierDetails {
    int32_t key = 0;
    EquipmentInfo details;
};

// One item kind as the server's item list describes it. Its sprites start at its id.
class ItemType {
public:
    explicit ItemType(uint16_t id) : id(id) {}

    void AddAttribute(std::string attributeName, std::string value);
    // The value of the first attribute with exactly this name; empty when none.
    std::string GetAttribute(const std::string& attributeName) const;
    const std::vector<ItemAttribute>& GetAttributes() const { return attributes; }

    void AddProperty(TradeOffer offer);
    // Offers the NPCs buy (flag 0) first, dearest first; then those they sell, cheapest first.
    void SortProperties();
    const std::vector<TradeOffer>& GetProperties() const { return properties; }
    std::vector<TradeOffer> GetFlaggedProperties() const;
    std::vector<TradeOffer> GetUnflaggedProperties() const;

    void AddListedId(uint16_t listedId) { listedIds.push_back(listedId); }
    const std::vector<uint16_t>& GetListedIds() const { return listedIds; }

    // Records arrive in ascending key order.
    void AddTierDetails(TierDetails record) { tierDetails.push_back(std::move(record)); }
    int GetLastTierKey() const { return tierDetails.empty() ? 0 : tierDetails.back().key; }
    // The record of the highest key at most tier; found false (details not to be used) when none.
    struct TierLookup {
        EquipmentInfo details;
        bool found = false;
    };
    TierLookup FindTierDetails(int tier) const;

    // Takes the base attribute record (null allowed).
    void SetExtra(std::unique_ptr<EquipmentInfo> record) { extra = std::move(record); }
    EquipmentInfo* GetExtra() const { return extra.get(); }

    // Flag 0x2 for walking, 0x4 for a drop.
    bool BlocksPath(bool walking) const;
    bool HasFlag(uint32_t mask) const { return (flags & mask) != 0; }
    int GetPatternSize() const { return patternSize; }

    std::string name = "unknown";
    // The description text the tooltip shows.
    std::string secondText;
    uint16_t id;
    // The type whose animation plays when this item is used.
    uint16_t useAnimationItem = 0;
    uint32_t flags = 0;
    uint16_t patternSize = 32;
    uint8_t kind = 0;
    // Animation phases minus one; 0 is not animated.
    uint8_t phases = 0;
    // Stored as received; the world model does not read it.
    uint8_t seventhByte = 0;
    // Percent of normal walking speed.
    uint8_t groundSpeed = 100;
    // Phases per second; 0 makes the whole cycle last one second.
    uint8_t phaseSpeed = 0;
    uint8_t lightLevel = 0;
    Color lightColour;

private:
    std::vector<ItemAttribute> attributes;
    std::vector<TradeOffer> properties;
    std::vector<uint16_t> listedIds;
    std::vector<TierDetails> tierDetails;
    std::unique_ptr<EquipmentInfo> extra;
};
