#include "gamescreen/ScreenEffect.h"

#include "engine/Clock.h"

#include <algorithm>
#include <cstdint>

namespace {

// The signed distance from one tick to a later one, across the counter's wrap.
int32_t Since(int from, int now) {
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(from));
}

} // namespace

ScreenEffect::ScreenEffect(int duration, int delay)
    : start(static_cast<int>(static_cast<uint32_t>(Clock::Now()) + static_cast<uint32_t>(delay))),
      end(static_cast<int>(static_cast<uint32_t>(start) + static_cast<uint32_t>(duration))) {}

bool ScreenEffect::HasStarted(int now) const {
    return Since(start, now) >= 0;
}

bool ScreenEffect::HasEnded(int now) const {
    return Since(end, now) > 0;
}

void ScreenEffectList::Add(std::unique_ptr<ScreenEffect> effect) {
    if (effect->ClearsOthers())
        effects.clear();
    effects.push_back(std::move(effect));
    int now = Clock::Now();
    std::erase_if(effects, [now](const std::unique_ptr<ScreenEffect>& e) { return e->HasEnded(now); });
    std::stable_sort(effects.begin(), effects.end(),
                     [](const auto& a, const auto& b) { return a->GetLayer() < b->GetLayer(); });
}

void ScreenEffectList::Draw(KWindow& window, int x1, int y1, int x2, int y2) {
    int now = Clock::Now();
    std::erase_if(effects, [now](const std::unique_ptr<ScreenEffect>& e) { return e->HasEnded(now); });
    for (const std::unique_ptr<ScreenEffect>& effect : effects)
        if (effect->HasStarted(now))
            effect->Draw(window, x1, y1, x2, y2);
}
