#pragma once
#include "IsolatedConfig.h"
#include "ProtocolRig.h"
#include "app/Main.h"
#include "gamescreen/GameScreen.h"
#include "world/Creature.h"
#include "world/Map.h"
#include "world/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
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
    std::unique_ptr<GameScreen> screen = std::make_unique<GameScreen>(0, Main::GetInstance()->GameServices());
};

// Delivers every cut of the part (its first 1 to n - 1 bytes), each on a connection of its own to
// one game screen, runs the posted work, and expects each read safely.
inline void ExpectEveryCutReadSafely(const Bytes& part) {
    WorldRig world;
    for (size_t length = 1; length < part.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        ProtocolRig rig;
        rig.host.screen = world.screen.get();
        rig.Deliver({Bytes(part.begin(), part.begin() + static_cast<long>(length))});
        for (auto& work : rig.host.posted)
            work(*world.screen);
        ExpectReadSafely(rig);
    }
}
