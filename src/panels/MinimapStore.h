#pragma once
#include <cstdint>

class Protocol;

// The explored minimap areas, cached on disk per map revision, and the map markers. Its areas come
// with the minimap window.
class MinimapStore {
public:
    MinimapStore(Protocol*, uint32_t /*mapRevision*/) {}
};
