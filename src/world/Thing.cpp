#include "world/Thing.h"

#include "engine/KWindow.h"
#include "engine/TextFormat.h"
#include "world/ItemType.h"
#include "world/ItemTypes.h"

#include <unordered_map>

namespace {

constexpr char LabelNumberStart = '\x01';
constexpr char LabelNumberEnd = '\x02';

// Every living thing by serial number; what a ThingRef looks in.
struct LiveThings {
    uint64_t nextSerial = 1;
    std::unordered_map<uint64_t, Thing*> bySerial;
};

LiveThings& Live() {
    // Lives until exit, so that things freed late at shut-down still find it.
    static LiveThings* live = new LiveThings();
    return *live;
}

uint64_t Register(Thing* thing) {
    LiveThings& live = Live();
    uint64_t serial = live.nextSerial++;
    live.bySerial.emplace(serial, thing);
    return serial;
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

Thing::Thing(const Thing& other)
    : tag(other.tag), creationTime(other.creationTime), ownerText(other.ownerText),
      labelText(other.labelText), thirdText(other.thirdText), detailFlags(other.detailFlags),
      position(other.position), id(other.GetId()), count(other.GetCount()), tier(other.tier),
      details(other.details ? std::make_unique<EquipmentInfo>(*other.details) : nullptr),
      serial(Register(this)) {}

Thing::~Thing() {
    Live().bySerial.erase(serial);
}

void Thing::Reset() {
    SetId(0);
    SetCount(0);
    tier = 0;
    tag = -1;
    details.reset();
    ownerText.clear();
    labelText.clear();
    thirdText.clear();
    detailFlags = 0;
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
    if (serial == 0)
        return nullptr;
    auto& bySerial = Live().bySerial;
    auto found = bySerial.find(serial);
    return found == bySerial.end() ? nullptr : found->second;
}
