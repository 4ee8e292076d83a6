#include "panels/Container.h"

#include "world/Thing.h"

Container::Container(int index) : index(index) {
    for (auto& slot : slots)
        slot = std::make_unique<Thing>();
}

Container::~Container() = default;

Thing* Container::SlotAt(int slot) {
    return slot >= 0 && slot < MaxSlots ? slots[static_cast<size_t>(slot)].get() : nullptr;
}

void Container::SetLabel(const std::string& name, const std::string& text) {
    title = name;
    label = text;
}
