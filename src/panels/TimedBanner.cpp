/*
 * Computes a banner's opacity from the clock and draws ribbon, picture and caption with it.
 * Nothing changes while drawing: each Draw reads the time afresh, and the banner stays at opacity
 * 0 once its lifetime is over.
 */
#include "panels/TimedBanner.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "gui/DefaultFont.h"

#include <algorithm>

namespace {

constexpr int RibbonSprite = 11228;
constexpr double FadeMs = 500;
constexpr int64_t FadeOutStartMs = 6500;
constexpr uint32_t White = 0x00ffffff;
constexpr uint32_t OpaqueWhite = 0xffffffff;

} // namespace

TimedBanner::TimedBanner(std::string caption, int sprite, uint64_t startMs)
    : caption(std::move(caption)), sprite(sprite), start(startMs) {}

int TimedBanner::AlphaAt(uint64_t now) const {
    // Signed, so that a clock read before the start counts as the start.
    auto t = static_cast<int64_t>(now - start);
    auto remaining = static_cast<double>(static_cast<int64_t>(start + LifetimeMs - now));
    // After 250 ms the rise gives (1 - 250 / 500) * 255, cut to 127; at 6750 ms the 250 ms left
    // give 127 again.
    double alpha = t <= static_cast<int64_t>(FadeMs) ? (1 - (FadeMs - static_cast<double>(t)) / FadeMs) * 255
                   : t < FadeOutStartMs            ? 255
                                                   : remaining / FadeMs * 255;
    // Before the start and after the end the formulas fall below 0, which the clamp turns into
    // invisible.
    return std::clamp(static_cast<int>(alpha), 0, 255);
}

void TimedBanner::Draw(KWindow& window, int centreX, int baseY) const {
    auto alpha = static_cast<uint32_t>(AlphaAt(KWindow::GetTimeMs()));
    KGraphics* graphics = window.GetGraphics();
    graphics->SetColor(alpha << 24 | White);
    SpriteStore* sprites = window.GetSpriteStore();
    // The ribbon comes first so that the picture lies over it; a picture without a texture is
    // skipped.
    for (int picture : {RibbonSprite, sprite})
        if (Texture* texture = sprites->GetTexture(picture))
            graphics->DrawSprite(texture, centreX - 256, baseY - 160);
    DrawOutlinedText(graphics, caption, centreX - DefaultTextWidth(&window, caption) / 2, baseY - 180,
                     alpha << 24 | White);
    // Later drawing would otherwise inherit the faded colour.
    graphics->SetColor(OpaqueWhite);
}
