#pragma once
#include <array>
#include <memory>

struct Texture;

// One ready picture of a creature: the sprite (or its coloured composition) and its silhouette.
struct SpriteCacheEntry {
    Texture* texture = nullptr;
    Texture* mask = nullptr;
};

// The ready pictures of one animation of a creature, by entry index. In a coloured cache the
// textures are compositions the cache holds a share of; otherwise they and every mask belong to
// the sprite store and the outfit looks, and are only forgotten.
class SpriteCache {
public:
    static constexpr int Size = 64;

    // Empties every entry and the coloured flag, letting go of held compositions.
    void Clear();
    void SetColoured(bool value) { coloured = value; }
    bool IsColoured() const { return coloured; }
    // Indexes outside 0 to 63 are ignored (Set) or give an empty entry (Get).
    void Set(int index, SpriteCacheEntry entry);
    // An entry whose picture is a composition the cache holds with the others who hold it.
    void SetComposed(int index, std::shared_ptr<Texture> composition, Texture* mask);
    SpriteCacheEntry Get(int index) const;
    bool HasFirstTexture() const { return entries[0].texture != nullptr; }

private:
    std::array<SpriteCacheEntry, Size> entries{};
    std::array<std::shared_ptr<Texture>, Size> compositions{};
    bool coloured = false;
};
