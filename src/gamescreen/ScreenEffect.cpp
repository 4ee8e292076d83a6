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
#include <limits>

namespace {

namespace EffectKind {
constexpr int Blackout = 0;
constexpr int FadeIn = 1;
constexpr int TextOverlay = 2;
constexpr int Earthquake = 3;
constexpr int ProgressBar = 4;
} // namespace EffectKind

constexpr int LongestSpan = std::numeric_limits<int32_t>::max();

// The signed distance from one tick to a later one, across the counter's wrap.
int32_t Since(int from, int now) {
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(from));
}

} // namespace

// Ticks compare by their signed distance, which reaches about 24.8 days: a longer wait or run
// would read as already past, so both are held within it.
ScreenEffect::ScreenEffect(int duration, int delay)
    : start(static_cast<int>(static_cast<uint32_t>(Clock::Now()) + static_cast<uint32_t>(std::max(delay, 0)))),
      end(static_cast<int>(static_cast<uint32_t>(start) +
                           static_cast<uint32_t>(std::clamp(duration, 0, LongestSpan - std::max(delay, 0))))) {}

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
    if (effect->ClearsOthers())
        EndAll();
    if (count >= MaxEffects) {
        slots[head].effect.reset();
        head = Slot(1);
        --count;
    }
    size_t slot = Slot(count);
    ends[slot] = effect->end;
    slots[slot].layer = effect->GetLayer();
    slots[slot].effect = std::move(effect);
    ++count;
    RemoveEnded(Clock::Now());
}

void ScreenEffectList::Draw(KWindow& window, int x1, int y1, int x2, int y2) {
    int now = Clock::Now();
    RemoveEnded(now);
    SortForDrawing();
    for (const Entry* entry : drawOrder)
        if (entry->effect->HasStarted(now))
            entry->effect->Draw(window, x1, y1, x2, y2);
}

void ScreenEffectList::SortForDrawing() {
    drawOrder.clear();
    for (size_t i = 0; i < count; ++i)
        drawOrder.push_back(&slots[Slot(i)]);
    auto lower = [](const Entry* a, const Entry* b) { return a->layer < b->layer; };
    if (!std::is_sorted(drawOrder.begin(), drawOrder.end(), lower))
        StableSort(drawOrder.begin(), drawOrder.end(), lower);
}

void ScreenEffectList::EndAll() {
    SortForDrawing();
    for (const Entry* entry : drawOrder)
        slots[static_cast<size_t>(entry - slots.data())].effect.reset();
    drawOrder.clear();
    head = 0;
    count = 0;
}

void ScreenEffectList::RemoveEnded(int now) {
    if (AnyEnded(now))
        DropEnded(now);
}

// Over every slot, the empty ones masked out: a loop of fixed length without branches, which the
// compiler turns into a few vector steps. It runs with every add and every frame and mostly finds
// nothing.
bool ScreenEffectList::AnyEnded(int now) const {
    // In 32 bits throughout: the vector steps hold four of them.
    constexpr auto mask = static_cast<uint32_t>(MaxEffects - 1);
    auto first = static_cast<uint32_t>(head);
    auto used = static_cast<uint32_t>(count);
    int ended = 0;
    for (uint32_t i = 0; i <= mask; ++i) {
        int occupied = ((i - first) & mask) < used;
        int over = Since(ends[i], now) > 0;
        ended |= occupied & over;
    }
    return ended != 0;
}

void ScreenEffectList::DropEnded(int now) {
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        size_t from = Slot(i);
        if (Since(ends[from], now) > 0) {
            slots[from].effect.reset();
            continue;
        }
        if (kept != i) {
            size_t to = Slot(kept);
            slots[to] = std::move(slots[from]);
            ends[to] = ends[from];
        }
        ++kept;
    }
    count = kept;
}
