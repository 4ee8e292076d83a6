/*
 * Writes items into the fixed slots field by field and emits the signal only when a slot ends up
 * showing something different. SetSlot passes an item of id 0 on to ClearSlot, and both ignore a
 * slot number out of range. CountSetPieces is a separate pass that emits nothing, so its counts
 * describe the slots as they were when it ran.
 */
#include "stores/EquipmentStore.h"

#include "world/ItemType.h"

#include <algorithm>
#include <unordered_set>

namespace {

bool SameDetails(const EquipmentInfo* stored, const EquipmentInfo* incoming) {
    // With a side missing, the pointers are equal only when both are null; otherwise the contents
    // decide, not the addresses.
    if (!stored || !incoming)
        return stored == incoming;
    return *stored == *incoming;
}

// Whether the held item already shows the given one with the given tag.
bool SameItem(const Thing& a, const Thing& b, int32_t tag) {
    return a.GetId() == b.GetId() && a.GetCount() == b.GetCount() && a.GetTier() == b.GetTier() &&
           a.tag == tag && a.ownerText == b.ownerText && a.labelText == b.labelText &&
           a.thirdText == b.thirdText && a.detailFlags == b.detailFlags &&
           SameDetails(a.GetDetails(), b.GetDetails());
}

} // namespace

void EquipmentStore::ClearSlot(int slot) {
    Thing* target = GetSlot(slot);
    if (!target || target->GetId() == 0)
        return;
    target->Reset();
    changed.Emit();
}

void EquipmentStore::SetSlot(int slot, const Thing& item) {
    if (item.GetId() == 0) {
        ClearSlot(slot);
        return;
    }
    Thing* target = GetSlot(slot);
    if (!target)
        return;
    // Settled before the comparison and before Reset: an item with tag -1 for a slot with tag 7 is
    // compared, and stored, with 7.
    int32_t tag = item.tag >= 0 ? item.tag : target->tag;
    if (SameItem(*target, item, tag))
        return;
    target->Reset();
    target->SetId(item.GetId());
    target->SetCount(item.GetCount());
    target->SetTier(item.GetTier());
    target->tag = tag;
    target->ownerText = item.ownerText;
    target->labelText = item.labelText;
    target->thirdText = item.thirdText;
    target->detailFlags = item.detailFlags;
    if (const EquipmentInfo* details = item.GetDetails())
        target->SetDetails(std::make_unique<EquipmentInfo>(*details));
    changed.Emit();
}

void EquipmentStore::CountSetPieces() {
    // Ids, not slots: for a set of 10, 11 and 12, wearing 10 twice and 12 once counts 2.
    std::unordered_set<uint32_t> worn;
    for (const Thing& thing : slots) {
        if (thing.GetId() != 0)
            worn.insert(thing.GetId());
    }
    const std::vector<uint16_t> noSet;
    for (Thing& thing : slots) {
        if (thing.GetId() == 0)
            continue;
        const ItemType* type = thing.GetItemType();
        const std::vector<uint16_t>& set = type ? type->GetListedIds() : noSet;
        if (set.empty()) {
            thing.setPieces = NoSet;
            continue;
        }
        thing.setPieces = static_cast<uint8_t>(
            std::count_if(set.begin(), set.end(), [&](uint16_t id) { return worn.contains(id); }));
    }
}
