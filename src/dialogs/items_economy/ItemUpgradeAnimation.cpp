#include "dialogs/items_economy/ItemUpgradeAnimation.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"

#include <algorithm>

namespace {

// The strip restarts once it has moved this share of its width past the left edge.
constexpr int RestartNumerator = -4;
constexpr int RestartDenominator = 5;

} // namespace

ItemUpgradeAnimation::ItemUpgradeAnimation(std::function<uint64_t()> clock)
    : GUILinearLayout(0), clock(std::move(clock)), shuffler(this->clock()) {
    std::shuffle(order.begin(), order.end(), shuffler);
}

void ItemUpgradeAnimation::Reset() {
    offset = StripWidth;
    lastTime = 0;
}

void ItemUpgradeAnimation::Advance() {
    uint64_t now = clock();
    if (lastTime == 0) {
        lastTime = now;
        return;
    }
    uint64_t steps = (now - lastTime) / MillisecondsPerPixel;
    if (steps == 0)
        return;
    // Past a whole strip's travel the pictures only repeat, so a long pause moves no further.
    steps = std::min<uint64_t>(steps, StripWidth * 2);
    for (uint64_t i = 0; i < steps; ++i) {
        --offset;
        if (offset * RestartDenominator <= RestartNumerator * StripWidth) {
            offset = StripWidth;
            std::shuffle(order.begin(), order.end(), shuffler);
        }
    }
    lastTime = now;
}

void ItemUpgradeAnimation::Draw() {
    KWindow* owner = window;
    KGraphics* graphics = owner ? owner->GetGraphics() : nullptr;
    SpriteStore* sprites = owner ? owner->GetSpriteStore() : nullptr;
    if (graphics && sprites)
        for (size_t i = 0; i < order.size(); ++i) {
            int left = x - offset + PictureStep * static_cast<int>(i);
            // Only pictures within the strip's own width, so that none spills over the window.
            if (left < x || left + PictureStep > x + width)
                continue;
            if (Texture* texture = sprites->GetTexture(static_cast<unsigned>(order[i])))
                graphics->DrawSprite(texture, left, y);
        }
    Advance();
}
