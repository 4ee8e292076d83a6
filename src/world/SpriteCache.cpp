/*
 * Keeps two arrays in step: entries give out plain pointers, while compositions at the same index
 * hold the share that keeps a composed texture alive.
 */
#include "world/SpriteCache.h"

#include "engine/Texture.h"

void SpriteCache::Clear() {
    entries = {};
    compositions = {};
    coloured = false;
}

void SpriteCache::Set(int index, SpriteCacheEntry entry) {
    if (index < 0 || index >= Size)
        return;
    entries[static_cast<size_t>(index)] = entry;
    compositions[static_cast<size_t>(index)].reset();
}

void SpriteCache::SetComposed(int index, std::shared_ptr<Texture> composition, Texture* mask) {
    if (index < 0 || index >= Size)
        return;
    // The plain pointer is read first, since the move below empties the shared one.
    entries[static_cast<size_t>(index)] = {composition.get(), mask};
    compositions[static_cast<size_t>(index)] = std::move(composition);
}

SpriteCacheEntry SpriteCache::Get(int index) const {
    return index >= 0 && index < Size ? entries[static_cast<size_t>(index)] : SpriteCacheEntry{};
}
