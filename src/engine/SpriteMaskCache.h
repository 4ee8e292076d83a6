#pragma once
#include "engine/Texture.h"

#include <cstdint>
#include <vector>

class KWindow;
class SpriteStore;

// Silhouettes of sprites in one colour (the highlighted thing under the mouse, the outfit
// composer), made once per sprite and kept until the cache is destroyed.
class SpriteMaskCache {
public:
    SpriteMaskCache(KWindow& window, uint32_t maskColor);

    // The mask of the sprite, or null for an id outside 0 to 19,999 or a sprite that does not
    // exist. The cache keeps the texture.
    Texture* GetTexture(int id);

private:
    KWindow* window;
    SpriteStore* store;
    uint32_t maskColor; // 0xAABBGGRR
    std::vector<OwnedTexture> masks;
};
