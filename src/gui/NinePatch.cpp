/*
 * Builds a nine-slice picture in memory and keeps it as a texture for one size at a time. SetSize
 * drops the old texture, has ComposeNinePatch lay out the new picture and turns it into a texture
 * through the window's sprite store.
 */
#include "gui/NinePatch.h"

#include "engine/Image.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"

#include <algorithm>

Image ComposeNinePatch(const Image& source, int border, int width, int height) {
    const int W = source.width;
    const int H = source.height;
    // The new picture's pixels are not cleared: without a centre slice some would stay unset.
    const int b = std::clamp(border, 0, std::max(0, (std::min(W, H) - 1) / 2));
    // A 16 by 16 source with border 9 gets 7, which leaves a centre of 2 by 2.
    const int w = width;
    const int h = height;
    Image picture;
    picture.Allocate(static_cast<uint16_t>(w), static_cast<uint16_t>(h));
    // The centre goes over the whole picture first; the edges and corners then overwrite its rim,
    // so this copy must stay ahead of them.
    picture.CopyRegion(source, b, b, W - 2 * b, H - 2 * b, 0, 0, w, h);
    picture.CopyRegion(source, 0, 0, b, b, 0, 0, b, b);
    picture.CopyRegion(source, b, 0, W - 2 * b, b, b, 0, w - 2 * b, b);
    picture.CopyRegion(source, W - b, 0, b, b, w - b, 0, b, b);
    picture.CopyRegion(source, 0, b, b, H - 2 * b, 0, b, b, h - 2 * b);
    picture.CopyRegion(source, W - b, b, b, H - 2 * b, w - b, b, b, h - 2 * b);
    picture.CopyRegion(source, 0, H - b, b, b, 0, h - b, b, b);
    picture.CopyRegion(source, b, H - b, W - 2 * b, b, b, h - b, w - 2 * b, b);
    picture.CopyRegion(source, W - b, H - b, b, b, w - b, h - b, b, b);
    return picture;
}

NinePatch::NinePatch(KWindow* window, int sprite, int border)
    : source(window->GetSpriteStore()->GetImage(static_cast<unsigned>(sprite))), window(window),
      border(border) {}

void NinePatch::SetSize(int newWidth, int newHeight) {
    if (newWidth == cachedWidth && newHeight == cachedHeight)
        return;
    // Noted before the checks, so a size that yields no texture is not tried again on each call.
    cachedWidth = newWidth;
    cachedHeight = newHeight;
    texture.reset();
    if (source == nullptr || source->pixels == nullptr || newWidth <= 0 || newHeight <= 0 ||
        newWidth > 0xffff || newHeight > 0xffff)
        return;
    Image picture = ComposeNinePatch(*source, border, newWidth, newHeight);
    texture = window->GetSpriteStore()->CreateTexture(&picture, false);
}
