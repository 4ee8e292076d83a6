#pragma once
#include "world/EquipmentInfo.h"
#include "world/Position.h"

#include <cstdint>
#include <memory>
#include <string>

class Creature;
class ItemType;

// Detail flag bits of an item as the item details record sets them.
namespace DetailFlag {
inline constexpr uint16_t Lootable = 0x04;
inline constexpr uint16_t Marked = 0x08;
// Shown with the loot mark in item cells.
inline constexpr uint16_t LootMark = 0x100;
} // namespace DetailFlag

// Every object of the world the client keeps: an item on a tile, in a container or worn, or a
// creature. Items are plain things whose id is an item type id.
//
// Things vanish whenever the server says so. Whoever keeps one beyond the current call (a
// tooltip, a target, a drag, a menu) holds a ThingRef, never a raw pointer: every thing has a
// serial number of its own, and a reference finds it only while it is alive.
class Thing {
public:
    Thing();
    // A copy with its own details record and a serial number of its own.
    Thing(const Thing& other);
    Thing& operator=(const Thing&) = delete;
    virtual ~Thing();

    // Plain, not virtual: every scan of a square asks each item for its id.
    void SetId(uint32_t value) { id = value; }
    void SetCount(int value) { count = value; }
    uint32_t GetId() const { return id; }
    int GetCount() const { return count; }
    virtual bool IsCreature() const { return false; }
    virtual Creature* AsCreature() { return nullptr; }
    // Plain, not virtual: every square looked up asks the own creature for it.
    Position GetPosition() const { return position; }
    virtual void SetPosition(Position value) { position = value; }

    // Makes the thing reusable for another item; position and creation time stay.
    void Reset();
    // The thing stands for a new one: references to it find nothing from now on.
    void Renew();
    // A plain item made anew in place: as a fresh Thing made at now (KWindow::GetTicks), with a
    // new serial. The clock comes from the caller, who reads it once for a message's items.
    void Recycle(uint32_t now);

    std::string GetOwner() const { return ownerText; }
    EquipmentInfo* GetDetails() const { return details.get(); }
    // Takes the record (null allowed).
    void SetDetails(std::unique_ptr<EquipmentInfo> record) { details = std::move(record); }
    uint8_t GetTier() const { return tier; }
    void SetTier(uint8_t value) { tier = value; }
    // The registry's record for the id, or null.
    ItemType* GetItemType() const;
    // The label after its first byte 0x02, or the whole label.
    std::string GetLabel() const;
    // The number between a leading byte 0x01 and the first 0x02, else 0.
    int GetLabelNumber() const;
    uint64_t GetSerial() const { return serial; }

    // The sprite that draws an item of this id and count: a stack picture, an animation phase,
    // or the id itself. A given thing times one-shot animations from its creation.
    static int GetSpriteIndex(uint32_t itemId, int itemCount, const Thing* thing);

    // An 8-bit value from the details (for a bag, its container window); -1 when none came.
    int32_t tag = -1;
    // KWindow::GetTicks at construction, which times an item's one-shot animation; creatures
    // have none and leave it 0, as reading the clock is dear beside the rest of a step.
    uint64_t creationTime;
    std::string ownerText;
    std::string labelText;
    // Shown as "Auto Loot".
    std::string thirdText;
    uint16_t detailFlags = 0;
    // How many pieces of the item's set the player wears, counted by the equipment store for
    // worn items whether or not their details came; 255 when not counted or of no set.
    uint8_t setPieces = 255;

protected:
    // For creatures: no creation time.
    struct Unclocked {};
    explicit Thing(Unclocked);

    Position position;
    uint32_t id = 0;
    int32_t count = 1;
    // An item's tier; a player creature's class.
    uint8_t tier = 0;

private:
    std::unique_ptr<EquipmentInfo> details;
    uint64_t serial;
};

// A reference to a thing that may be deleted at any time: Get gives it while it lives and null
// afterwards. Main thread only, like the world itself.
class ThingRef {
public:
    ThingRef() = default;
    explicit ThingRef(const Thing* thing) : serial(thing ? thing->GetSerial() : 0) {}

    Thing* Get() const;
    bool Refers(const Thing* thing) const { return thing && serial == thing->GetSerial(); }
    bool operator==(const ThingRef&) const = default;

private:
    uint64_t serial = 0;
};
