#pragma once
#include "world/ItemType.h"
#include "world/ItemTypes.h"

#include <cstdint>
#include <vector>

// Adds item types to the client's one registry for the life of a test and empties their slots
// again afterwards.
class ScopedItemTypes {
public:
    ScopedItemTypes() = default;
    ~ScopedItemTypes() {
        for (uint16_t id : ids)
            ItemTypes::GetInstance().Add(nullptr, id);
    }
    ScopedItemTypes(const ScopedItemTypes&) = delete;
    ScopedItemTypes& operator=(const ScopedItemTypes&) = delete;

    ItemType& Add(uint16_t id, uint32_t flags = 0, uint8_t kind = 0) {
        auto type = std::make_unique<ItemType>(id);
        type->flags = flags;
        type->kind = kind;
        return Add(std::move(type));
    }
    // A record built beforehand, as the item list reader builds it.
    ItemType& Add(std::unique_ptr<ItemType> type) {
        ItemType& added = *type;
        ids.push_back(type->id);
        ItemTypes::GetInstance().Add(std::move(type), added.id);
        return added;
    }
    // A walkable floor of the given speed.
    ItemType& AddGround(uint16_t id, uint8_t speed = 100) {
        ItemType& ground = Add(id, 0, GroundKind);
        ground.groundSpeed = speed;
        return ground;
    }

private:
    std::vector<uint16_t> ids;
};
