#pragma once
// Explored minimap areas for the minimap benchmarks: sent to a store as the server sends them (so
// that they land in the area files), then read back into the store's cache with their pictures.
#include "engine/GraphicsEngine.h"
#include "stores/MinimapStore.h"
#include "world/MinimapArea.h"

#include <cstdint>
#include <vector>

// Cell flags of the area record: a kind byte, a speed byte and a run of the kind follow.
constexpr uint8_t KindFollows = 0x10;
constexpr uint8_t SpeedFollows = 0x40;
constexpr uint8_t RunFollows = 0x80;
constexpr int GroundRun = 16;
constexpr int PaintedKinds = 7;

// An area as the server sends it: area x, area y, floor, the empty flag 0, then rows of runs of
// varied ground kinds with their speeds, so that every picture is full and differs from its
// neighbours'.
inline std::vector<uint8_t> ExploredAreaBytes(int ax, int ay, int z) {
    std::vector<uint8_t> bytes{static_cast<uint8_t>(ax), static_cast<uint8_t>(ay), static_cast<uint8_t>(z), 0};
    for (int y = 0; y < MinimapArea::Size; ++y)
        for (int x = 0; x < MinimapArea::Size; x += GroundRun) {
            bytes.push_back(KindFollows | SpeedFollows | RunFollows);
            bytes.push_back(static_cast<uint8_t>(1 + (ax * 3 + ay * 5 + x / GroundRun + y / 8) % PaintedKinds));
            bytes.push_back(static_cast<uint8_t>(90 + (x + y) % 20));
            bytes.push_back(GroundRun - 1);
        }
    return bytes;
}

// The areas of a full cache: every area of the ground floor, then areas of the floor above it
// until the cache is full.
inline std::vector<MinimapAreaCoord> FullCacheAreas() {
    std::vector<MinimapAreaCoord> areas;
    for (int z : {7, 6})
        for (int ax = 0; ax < MinimapArea::Areas; ++ax)
            for (int ay = 0; ay < MinimapArea::Areas; ++ay)
                if (areas.size() < MinimapStore::MaxCachedAreas)
                    areas.push_back({ax, ay, z});
    return areas;
}

// Hands every area to the store as received from the server: each lands in its area file.
inline void ReceiveAreas(MinimapStore& store, const std::vector<MinimapAreaCoord>& areas) {
    for (const MinimapAreaCoord& area : areas) {
        std::vector<uint8_t> bytes = ExploredAreaBytes(area.ax, area.ay, area.z);
        store.OnAreaReceived(bytes.data(), bytes.size(), true);
    }
}

// Reads every area into the store's cache and makes its picture, as a map drawing them does;
// false when one is missing.
inline bool CacheAreas(MinimapStore& store, GraphicsEngine& engine, const std::vector<MinimapAreaCoord>& areas) {
    for (const MinimapAreaCoord& coord : areas) {
        MinimapArea* area = store.GetArea(coord.ax, coord.ay, coord.z);
        if (!area || !area->GetTexture(engine))
            return false;
    }
    return store.CachedAreaCount() == areas.size();
}
