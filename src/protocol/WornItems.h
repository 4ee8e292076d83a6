#pragma once
#include "stores/EquipmentStore.h"
#include "world/Thing.h"

#include <array>

struct ClientStores;

// The items of one equipment message, slots 0 to 16 (id 0 where a slot is empty), put into the
// equipment store in one piece of work. The protocol keeps one from message to message, so that
// a worn item's thing is made once instead of with every message.
struct WornItems {
    std::array<Thing, EquipmentStore::Slots> items;

    void operator()(ClientStores& stores) const;
};
