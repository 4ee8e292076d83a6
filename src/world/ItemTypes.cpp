/*
 * Creates the registry, fills its slots and reads names back out of it, giving each accepted
 * record a fresh revision number.
 */
#include "world/ItemTypes.h"

#include "world/ItemType.h"

ItemTypes::ItemTypes() : types(Count), revisions(Count) {}

ItemTypes::~ItemTypes() = default;

ItemTypes& ItemTypes::Make() {
    static ItemTypes* made = new ItemTypes();
    // Stored only after construction, so a thread that loads the pointer sees a finished registry.
    registry.store(made, std::memory_order_release);
    return *made;
}

void ItemTypes::Add(std::unique_ptr<ItemType> record, unsigned id) {
    if (id >= Count)
        return;
    // Read before the record is moved into its slot.
    std::string typeName = record ? record->GetAttribute("Type") : std::string();
    if (!typeName.empty() && typeNames.size() < MaxTypeNames)
        typeNames.insert(typeName);
    types[id] = std::move(record);
    revisions[id] = ++revision;
}

std::string ItemTypes::GetName(unsigned id) const {
    const ItemType* type = Get(id);
    return type ? type->name : "Unknown Item";
}

std::vector<std::string> ItemTypes::GetTypeNames() const {
    return {typeNames.begin(), typeNames.end()};
}
