#pragma once
#include "IsolatedConfig.h"
#include "ProtocolRig.h"
#include "gamescreen/GameScreen.h"
#include "world/Creature.h"
#include "world/Map.h"
#include "world/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A protocol with a game screen whose world the handlers fill, in folders of its own. Posted
// work is run by RunPosted.
struct WorldRig : ProtocolRig {
    WorldRig() { host.screen = screen.get(); }

    Map& GetMap() { return *screen->map; }
    // The item type ids on a square, in the tile's order; empty without a tile.
    std::vector<uint32_t> ItemsAt(Position p) {
        std::vector<uint32_t> ids;
        if (Tile* tile = GetMap().GetTile(p))
            for (Thing* thing : tile->GetThings())
                if (!thing->IsCreature())
                    ids.push_back(thing->GetId());
        return ids;
    }
    void RunPosted() {
        for (auto& work : host.posted)
            work(*screen);
        host.posted.clear();
    }

    IsolatedConfig config;
    std::unique_ptr<GameScreen> screen = std::make_unique<GameScreen>(0);
};
