#include "dialogs/items_economy/ItemUpgradeAnimation.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"

#include <algorithm>

namespace {

// The strip restarts, reshuffled, once its offset is down to -0.8 of its width.
constexpr int RestartOffset = ItemUpgradeAnimation::StripWidth * -4 / 5;
static_assert(ItemUpgradeAnimation::StripWidth * 4 % 5 == 0, "the restart lies on a whole pixel");
// Offsets from the whole width down to just above the restart, then the same again.
constexpr uint64_t CycleSteps = ItemUpgradeAnimation::StripWidth - RestartOffset;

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
    // The offset after so many one-pixel steps, each restart counted, however long the pause.
    uint64_t travelled = static_cast<uint64_t>(StripWidth - offset) + steps;
    offset = StripWidth - static_cast<int>(travelled % CycleSteps);
    // Every restart reshuffles; one shuffle leaves the order as random as many would.
    if (travelled >= CycleSteps)
        std::shuffle(order.begin(), order.end(), shuffler);
    lastTime = now;
}

void ItemUpgradeAnimation::Draw() {
    KWindow* owner = window;
    KGraphics* graphics = owner ? owner->GetGraphics() : nullptr;
    SpriteStore* sprites = owner ? owner->GetSpriteStore() : nullptr;
    if (graphics && sprites) {
        // Pictures partly in the strip show their part in it; none spills over the window.
        graphics->SetClip(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width),
                          static_cast<float>(y + height));
        for (size_t i = 0; i < order.size(); ++i)
            if (Texture* texture = sprites->GetTexture(static_cast<unsigned>(order[i])))
                graphics->DrawSprite(texture, x - offset + PictureStep * static_cast<int>(i), y);
        graphics->ResetClip();
    }
    Advance();
}
