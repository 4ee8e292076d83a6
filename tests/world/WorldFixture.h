#pragma once
#include "ScopedItemTypes.h"
#include "world/Creature.h"
#include "world/Map.h"
#include "world/Tile.h"

#include <memory>

// A map in memory with the own creature standing at (100, 100, 7) and a few item types: ground
// of speeds 100, 50 and 200, a wall, items of the path-avoid flags, a roof and a view cover.
class WorldFixture {
public:
    static constexpr uint32_t OwnId = 1;
    static constexpr uint16_t Ground = 1000;
    static constexpr uint16_t SlowGround = 1001;
    static constexpr uint16_t FastGround = 1002;
    static constexpr uint16_t Wall = 1003;
    static constexpr uint16_t AvoidItem = 1004;
    static constexpr uint16_t ViewCover = 1005;
    static constexpr uint16_t Roof = 1006;
    static constexpr Position Start{100, 100, 7};

    WorldFixture() {
        types.AddGround(Ground);
        types.AddGround(SlowGround, 50);
        types.AddGround(FastGround, 200);
        types.Add(Wall, ItemFlag::BlocksWalking | ItemFlag::BlocksDrop);
        types.Add(AvoidItem, ItemFlag::AvoidA);
        types.Add(ViewCover, ItemFlag::CoversView);
        types.Add(Roof);
        map.ownCreatureId = OwnId;
        own = AddCreature(OwnId, Start);
    }

    // A creature known to the map and standing on its square's tile (made when missing).
    Creature* AddCreature(uint32_t id, Position where, uint32_t flags = 0) {
        auto creature = std::make_unique<Creature>();
        creature->SetId(id);
        creature->SetPosition(where);
        creature->SetCreatureFlags(flags);
        creature->SetName(std::string("c").append(std::to_string(id)));
        Creature* added = creature.get();
        map.AddCreature(std::move(creature));
        if (Tile* tile = map.GetOrCreateTile(where))
            tile->AddThing(added);
        return added;
    }

    // A tile with one more item of the type. A ground goes first, where the map readers leave
    // it; anything else after the items that lie there.
    Tile* Put(Position where, uint16_t itemType) {
        Tile* tile = map.GetOrCreateTile(where);
        if (!tile)
            return nullptr;
        std::vector<std::unique_ptr<Thing>> below;
        const ItemType* type = ItemTypes::GetInstance().Get(itemType);
        if (!type || type->kind != GroundKind)
            for (Thing* thing : tile->GetThings())
                if (auto item = tile->RemoveThing(thing))
                    below.push_back(std::move(item));
        auto item = std::make_unique<Thing>();
        item->SetId(itemType);
        item->SetPosition(where);
        tile->AddThing(std::move(item));
        for (auto it = below.rbegin(); it != below.rend(); ++it)
            tile->AddThing(std::move(*it));
        return tile;
    }

    // Ground over the rectangle of squares around the start, on its floor.
    void Floor(int left, int top, int right, int bottom, uint16_t ground = Ground) {
        for (int x = left; x <= right; ++x)
            for (int y = top; y <= bottom; ++y)
                Put({x, y, Start.z}, ground);
    }

    ScopedItemTypes types;
    Map map;
    Creature* own = nullptr;
};
