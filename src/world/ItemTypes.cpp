#include "world/ItemTypes.h"

#include "world/ItemType.h"

ItemTypes::ItemTypes() : types(Count) {}

ItemTypes::~ItemTypes() = default;

ItemTypes& ItemTypes::GetInstance() {
    // Lives until exit: things keep asking it while the program shuts down.
    static ItemTypes* registry = new ItemTypes();
    return *registry;
}

void ItemTypes::Add(std::unique_ptr<ItemType> record, unsigned id) {
    if (id >= Count)
        return;
    std::string typeName = record ? record->GetAttribute("Type") : std::string();
    if (!typeName.empty())
        typeNames.insert(typeName);
    types[id] = std::move(record);
}

ItemType* ItemTypes::Get(unsigned id) const {
    return id < Count ? types[id].get() : nullptr;
}

std::string ItemTypes::GetName(unsigned id) const {
    const ItemType* type = Get(id);
    return type ? type->name : "Unknown Item";
}

std::vector<std::string> ItemTypes::GetTypeNames() const {
    return {typeNames.begin(), typeNames.end()};
}
