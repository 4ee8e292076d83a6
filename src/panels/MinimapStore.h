#pragma once
#include "stores/MinimapMarkers.h"

#include <cstdint>
#include <string>
#include <vector>

class Protocol;

// The explored minimap areas, cached on disk per map revision, and the map markers. Its areas come
// with the minimap window; the server's quest and minimap markers are kept here already. Neither
// list emits a change: the windows read them when they draw.
//
// Bounds: at most MaxQuestMarkers quest markers and MaxServerMarkers server markers; more are
// dropped.
class MinimapStore {
public:
    static constexpr size_t MaxQuestMarkers = 2000;
    static constexpr size_t MaxServerMarkers = 2000;

    MinimapStore(Protocol*, uint32_t /*mapRevision*/) {}

    void ClearQuestMarkers() { questMarkers.clear(); }
    // The text splits at every "|"; the first two parts become the marker's texts.
    void AddQuestMarker(int x, int y, int z, const std::string& text, int valueA, int valueB);
    void AddServerMarker(const ServerMarker& marker);

    std::vector<QuestMarker> questMarkers;
    std::vector<ServerMarker> serverMarkers;
};
