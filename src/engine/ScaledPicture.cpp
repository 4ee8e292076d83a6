/*
 * Keeps one sprite region scaled to its size on screen, so that the scaling is paid for only when
 * the placement changes. Prepare compares the wanted placement with the last and rebuilds on a
 * difference; Show draws whatever texture resulted, and Draw does both.
 */
#include "engine/ScaledPicture.h"

#include "engine/ImageScale.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"

#include <algorithm>
#include <utility>

void ScaledPicture::Draw(KWindow& window, unsigned sprite, float srcX1, float srcY1, float srcX2, float srcY2,
                         int x, int y, int w, int h) {
    Prepare(window, sprite, srcX1, srcY1, srcX2, srcY2, x, y, w, h);
    Show(window);
}

void ScaledPicture::Show(KWindow& window) const {
    if (texture)
        window.GetGraphics()->DrawSprite(texture.get(), left, top);
}

bool ScaledPicture::Prepare(KWindow& window, unsigned sprite, float srcX1, float srcY1, float srcX2, float srcY2,
                            int x, int y, int w, int h) {
    // The window's size is part of the key because the picture is clipped to it.
    Placement wanted{sprite, srcX1, srcY1, srcX2, srcY2, x, y, w, h, window.GetWidth(), window.GetHeight()};
    if (placement == wanted)
        return false;
    Rebuild(window, wanted);
    return true;
}

void ScaledPicture::Rebuild(KWindow& window, const Placement& p) {
    // Recorded before the early returns, so a placement with nothing to show is not retried on
    // every call; the old texture goes too, so Show then draws nothing.
    placement = p;
    texture.reset();
    copy = Image();
    SpriteStore* store = window.GetSpriteStore();
    const Image* picture = store ? store->GetImage(p.sprite) : nullptr;
    if (!picture || p.w <= 0 || p.h <= 0)
        return;
    // Only the part inside the window is kept.
    left = std::max(p.x, 0);
    top = std::max(p.y, 0);
    int right = std::min(p.x + p.w, p.windowWidth);
    int bottom = std::min(p.y + p.h, p.windowHeight);
    if (right <= left || bottom <= top)
        return;
    float scaleX = (p.srcX2 - p.srcX1) / static_cast<float>(p.w);
    float scaleY = (p.srcY2 - p.srcY1) / static_cast<float>(p.h);
    // Stored rows run upwards, so the rows cut at the bottom of the window move the source's start.
    int cutBelow = p.y + p.h - bottom;
    // With x -20, w 100 and a source 50 wide, the scale is 0.5: the start moves by 10 and 40
    // source columns fill 80 pixels.
    Image scaled = ScaleImageRegion(*picture, p.srcX1 + static_cast<float>(left - p.x) * scaleX,
                                    p.srcY1 + static_cast<float>(cutBelow) * scaleY,
                                    static_cast<float>(right - left) * scaleX,
                                    static_cast<float>(bottom - top) * scaleY, right - left, bottom - top);
    if (!scaled.pixels)
        return;
    // Must come before the move, which empties scaled.
    texture = store->CreateTexture(&scaled, false);
    copy = std::move(scaled);
}
