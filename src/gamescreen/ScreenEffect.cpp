#include "gamescreen/ScreenEffect.h"

#include "engine/Clock.h"
#include "engine/StableSort.h"
#include "engine/TextFormat.h"
#include "gamescreen/BlackScreenEffects.h"
#include "gamescreen/EarthquakeScreenEffect.h"
#include "gamescreen/ProgressBarScreenEffect.h"
#include "gamescreen/TextOverlayScreenEffect.h"

#include <algorithm>
#include <cstdint>

namespace {

namespace EffectKind {
constexpr int Blackout = 0;
constexpr int FadeIn = 1;
constexpr int TextOverlay = 2;
constexpr int Earthquake = 3;
constexpr int ProgressBar = 4;
} // namespace EffectKind

// The signed distance from one tick to a later one, across the counter's wrap.
int32_t Since(int from, int now) {
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(from));
}

} // namespace

ScreenEffect::ScreenEffect(int duration, int delay)
    : start(static_cast<int>(static_cast<uint32_t>(Clock::Now()) + static_cast<uint32_t>(delay))),
      end(static_cast<int>(static_cast<uint32_t>(start) + static_cast<uint32_t>(duration))) {}

std::unique_ptr<ScreenEffect> ScreenEffect::Create(int kind, int duration, int delay, std::vector<std::string> texts,
                                                   Map& map) {
    auto text = [&texts](size_t index) { return index < texts.size() ? texts[index] : std::string(); };
    switch (kind) {
    case EffectKind::Blackout:
        return std::make_unique<BlackoutScreenEffect>(duration, delay);
    case EffectKind::FadeIn:
        return std::make_unique<FadeInScreenEffect>(duration, delay);
    case EffectKind::TextOverlay:
        return std::make_unique<TextOverlayScreenEffect>(std::move(texts), duration, delay);
    case EffectKind::Earthquake:
        return std::make_unique<EarthquakeScreenEffect>(map, duration, delay);
    case EffectKind::ProgressBar:
        return std::make_unique<ProgressBarScreenEffect>(duration, delay, ParseIntOr(text(0), 0), text(1), text(2));
    default:
        return nullptr;
    }
}

bool ScreenEffect::HasStarted(int now) const {
    return Since(start, now) >= 0;
}

bool ScreenEffect::HasEnded(int now) const {
    return Since(end, now) > 0;
}

void ScreenEffectList::Add(std::unique_ptr<ScreenEffect> effect) {
    if (effect->ClearsOthers()) {
        // They end in the order they draw.
        StableSort(effects.begin(), effects.end(), [](const Entry& a, const Entry& b) { return a.layer < b.layer; });
        effects.clear();
    }
    if (effects.size() >= MaxEffects)
        effects.erase(effects.begin());
    int layer = effect->GetLayer();
    effects.push_back({std::move(effect), layer});
    RemoveEnded(Clock::Now());
}

void ScreenEffectList::Draw(KWindow& window, int x1, int y1, int x2, int y2) {
    int now = Clock::Now();
    RemoveEnded(now);
    drawOrder.clear();
    for (const Entry& entry : effects)
        drawOrder.push_back(&entry);
    auto lower = [](const Entry* a, const Entry* b) { return a->layer < b->layer; };
    if (!std::is_sorted(drawOrder.begin(), drawOrder.end(), lower))
        StableSort(drawOrder.begin(), drawOrder.end(), lower);
    for (const Entry* entry : drawOrder)
        if (entry->effect->HasStarted(now))
            entry->effect->Draw(window, x1, y1, x2, y2);
}

void ScreenEffectList::RemoveEnded(int now) {
    std::erase_if(effects, [now](const Entry& e) { return e.effect->HasEnded(now); });
}
