/*
 * Builds a one-colour copy of a sprite the first time its id is asked for and hands out that same
 * texture afterwards. Picture and size come from the window's sprite store.
 */
#include "engine/SpriteMaskCache.h"

#include "engine/GraphicsEngine.h"
#include "engine/Image.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"

SpriteMaskCache::SpriteMaskCache(KWindow& window, uint32_t maskColor)
    : window(&window), store(window.GetSpriteStore()), maskColor(maskColor),
      masks(SpriteStore::MaxSpriteId + 1) {}

Texture* SpriteMaskCache::GetTexture(int id) {
    if (id < 0 || id > int(SpriteStore::MaxSpriteId))
        return nullptr;
    if (masks[id])
        return masks[id].get();
    Texture* sprite = store->GetTexture(unsigned(id));
    const Image* picture = store->GetImage(unsigned(id));
    // Nothing is stored on this path, so a later call for the same id asks the store again.
    if (!sprite || !picture)
        return nullptr;

    OwnedTexture mask(new Texture);
    mask->width = sprite->width;
    mask->height = sprite->height;
    mask->extentX = sprite->extentX;
    mask->extentY = sprite->extentY;

    Image silhouette;
    uint8_t* out = silhouette.Allocate(picture->width, picture->height);
    const uint8_t colour[4] = {uint8_t(maskColor >> 16), uint8_t(maskColor >> 8), uint8_t(maskColor),
                               uint8_t(maskColor >> 24)};
    const uint8_t* in = picture->pixels;
    // Any alpha above 0, even 1, takes the full mask colour, so soft edges become hard; fully
    // transparent pixels become four zero bytes.
    for (size_t i = 0, n = size_t(picture->width) * picture->height; i < n; ++i, in += 4, out += 4)
        for (int k = 0; k < 4; ++k)
            out[k] = in[3] > 0 ? colour[k] : 0;
    if (GraphicsEngine* engine = window->GetGraphicsEngine())
        engine->CreateTexture(mask.get(), &silhouette, false);
    masks[id] = std::move(mask);
    return masks[id].get();
}
