/*
 * Hashes what a picture was composed from and keeps weak references under that key; a lookup
 * yields a shared picture only while someone holds it, and an insertion into a full map first
 * makes room.
 */
#include "world/CompositionCache.h"

#include "engine/Texture.h"

namespace {

void Mix(size_t& hash, uint32_t value) {
    hash = (hash ^ value) * 0x100000001b3ull;
}

} // namespace

size_t CompositionKeyHash::operator()(const CompositionKey& key) const {
    size_t hash = 0xcbf29ce484222325ull;
    const CompositionPlan& plan = key.plan;
    for (int32_t value : {key.frameSprite, key.colourDistance, key.secondValue, plan.secondSprite,
                          plan.thirdSprite, plan.variantSprite})
        Mix(hash, static_cast<uint32_t>(value));
    // Sprite 3 with flags 2 mixes in as 50. Larger flags may overlap the sprite's bits, which
    // costs only a collision, since the map still compares whole keys.
    for (const LayerSlot& slot : plan.slots)
        Mix(hash, static_cast<uint32_t>(slot.sprite) * 16 + slot.flags);
    Mix(hash, plan.skinColour);
    for (uint32_t colour : plan.colours)
        Mix(hash, colour);
    return hash;
}

std::shared_ptr<Texture> CompositionCache::Find(const CompositionKey& key) const {
    auto found = entries.find(key);
    // An expired entry stays in the map but locks to null, just like a key never kept.
    return found != entries.end() ? found->second.lock() : nullptr;
}

void CompositionCache::Keep(const CompositionKey& key, const std::shared_ptr<Texture>& picture) {
    if (entries.size() >= MaxEntries) {
        std::erase_if(entries, [](const auto& entry) { return entry.second.expired(); });
        // Forgetting all when most are held keeps each sweep paid for by many insertions.
        if (entries.size() > MaxEntries / 2)
            entries.clear();
    }
    // Assignment also replaces an expired reference left under the same key.
    entries[key] = picture;
}
