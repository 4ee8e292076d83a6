#include "world/Thing.h"

#include "engine/KWindow.h"
#include "engine/TextFormat.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"

#include <vector>

namespace {

constexpr char LabelNumberStart = '\x01';
constexpr char LabelNumberEnd = '\x02';

// Every living thing by serial number; what a ThingRef looks in. A serial is a slot of the
// table (low 32 bits, from 1) and the slot's generation (high 32 bits), which moves on whenever
// the slot's thing goes, so that a reference to a gone thing finds nothing even after the slot
// serves another (an old serial comes back only after 2^32 reuses of its slot). Freed slots are
// reused, so making a thing allocates nothing once the table has grown to the most things alive
// at once.
struct LiveThings {
    struct Slot {
        Thing* thing = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
};

// Never destroyed, so that things freed late at shut-down still find it, and made before any
// code runs (its vectors start empty), so that a thing made during another file's start-up finds
// it too and no use pays for a first-use check: every thing made, renewed or looked up asks it.
union LiveTable {
    constexpr LiveTable() : live() {}
    ~LiveTable() {}
    LiveThings live;
};
constinit LiveTable liveTable;

LiveThings& Live() {
    return liveTable.live;
}

uint64_t Register(Thing* thing) {
    LiveThings& live = Live();
    uint32_t index;
    if (live.freeSlots.empty()) {
        index = static_cast<uint32_t>(live.slots.size());
        live.slots.emplace_back();
    } else {
        index = live.freeSlots.back();
        live.freeSlots.pop_back();
    }
    LiveThings::Slot& slot = live.slots[index];
    slot.thing = thing;
    return (static_cast<uint64_t>(slot.generation) << 32) | (index + 1u);
}

// The same slot under its next generation: references to the old serial find nothing.
uint64_t Reregister(uint64_t serial) {
    LiveThings::Slot& slot = Live().slots[static_cast<uint32_t>(serial) - 1];
    ++slot.generation;
    return (static_cast<uint64_t>(slot.generation) << 32) | static_cast<uint32_t>(serial);
}

void Unregister(uint64_t serial) {
    LiveThings& live = Live();
    uint32_t index = static_cast<uint32_t>(serial) - 1;
    LiveThings::Slot& slot = live.slots[index];
    slot.thing = nullptr;
    ++slot.generation;
    live.freeSlots.push_back(index);
}

// The stack picture for a count above 1: offsets 1 to 3 for 2 to 4, 4 for 5 to 19, 5 from 20.
int StackOffset(int itemCount) {
    if (itemCount <= 4)
        return itemCount - 1;
    return itemCount < 20 ? 4 : 5;
}

} // namespace

Thing::Thing()
    : creationTime(static_cast<uint32_t>(KWindow::GetTicks())), serial(Register(this)) {}

Thing::Thing(Unclocked) : creationTime(0), serial(Register(this)) {}

Thing::Thing(const Thing& other)
    : tag(other.tag), creationTime(other.creationTime), ownerText(other.ownerText),
      labelText(other.labelText), thirdText(other.thirdText), detailFlags(other.detailFlags),
      setPieces(other.setPieces), position(other.position), id(other.GetId()), count(other.GetCount()),
      tier(other.tier),
      details(other.details ? std::make_unique<EquipmentInfo>(*other.details) : nullptr),
      serial(Register(this)) {}

Thing::~Thing() {
    Unregister(serial);
}

void Thing::Renew() {
    serial = Reregister(serial);
}

void Thing::Recycle(uint32_t now) {
    Reset();
    count = 1;
    position = Position{};
    creationTime = now;
    Renew();
}

void Thing::Reset() {
    id = 0;
    count = 0;
    tier = 0;
    tag = -1;
    details.reset();
    ownerText.clear();
    labelText.clear();
    thirdText.clear();
    detailFlags = 0;
    setPieces = 255;
}

ItemType* Thing::GetItemType() const {
    return ItemTypes::GetInstance().Get(GetId());
}

std::string Thing::GetLabel() const {
    size_t end = labelText.find(LabelNumberEnd);
    return end == std::string::npos ? labelText : labelText.substr(end + 1);
}

int Thing::GetLabelNumber() const {
    if (labelText.empty() || labelText[0] != LabelNumberStart)
        return 0;
    size_t end = labelText.find(LabelNumberEnd);
    if (end == std::string::npos)
        return 0;
    return ParseIntOr(labelText.substr(1, end - 1), 0);
}

int Thing::GetSpriteIndex(uint32_t itemId, int itemCount, const Thing* thing) {
    const ItemType* type = ItemTypes::GetInstance().Get(itemId);
    int base = static_cast<int>(itemId);
    if (!type)
        return base;
    if (itemCount > 1 && type->HasFlag(ItemFlag::Stackable) && !type->HasFlag(ItemFlag::NotStackable))
        return base + StackOffset(itemCount);
    int lastPhase = type->phases;
    if (lastPhase == 0)
        return base;
    int64_t phaseLength = 1000 / (type->phaseSpeed != 0 ? type->phaseSpeed : lastPhase + 1);
    uint64_t now = static_cast<uint32_t>(KWindow::GetTicks());
    if (thing && type->HasFlag(ItemFlag::OneShotAnimation)) {
        uint64_t start = thing->creationTime;
        if (now > start + static_cast<uint64_t>(lastPhase * phaseLength))
            return base + lastPhase;
        uint64_t elapsed = now >= start ? now - start : 0;
        return base + static_cast<int>(elapsed / static_cast<uint64_t>(phaseLength) % static_cast<uint64_t>(lastPhase + 1));
    }
    return base + static_cast<int>(now / static_cast<uint64_t>(phaseLength) % static_cast<uint64_t>(lastPhase + 1));
}

Thing* ThingRef::Get() const {
    const auto& slots = Live().slots;
    uint32_t index = static_cast<uint32_t>(serial) - 1;
    if (static_cast<uint32_t>(serial) == 0 || index >= slots.size() ||
        slots[index].generation != static_cast<uint32_t>(serial >> 32))
        return nullptr;
    return slots[index].thing;
}
