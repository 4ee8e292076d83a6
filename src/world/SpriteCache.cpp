#include "world/SpriteCache.h"

#include "engine/Texture.h"

void SpriteCache::Clear() {
    for (SpriteCacheEntry& entry : entries) {
        if (coloured && entry.texture) {
            entry.texture->Release();
            delete entry.texture;
        }
        entry = {};
    }
    coloured = false;
}

void SpriteCache::Set(int index, SpriteCacheEntry entry) {
    if (index < 0 || index >= Size)
        return;
    SpriteCacheEntry& slot = entries[static_cast<size_t>(index)];
    // A composition written over another one would be lost otherwise.
    if (coloured && slot.texture && slot.texture != entry.texture) {
        slot.texture->Release();
        delete slot.texture;
    }
    slot = entry;
}

SpriteCacheEntry SpriteCache::Get(int index) const {
    return index >= 0 && index < Size ? entries[static_cast<size_t>(index)] : SpriteCacheEntry{};
}
