#include "stores/AnalyzerSeries.h"

#include <algorithm>

namespace {

constexpr uint64_t SecondsPerHour = 3600;
// Below this session length the rate is the plain average.
constexpr uint64_t ShortSessionSeconds = 300;
// The weights 5, 4, 3, 2, 1 of the last five minutes sum to 15 minutes, 900 seconds.
constexpr uint64_t WeightedSeconds = 900;
constexpr int WeightedMinutes = 5;

} // namespace

void AnalyzerSeries::Add(uint64_t value) {
    total += value;
    perMinute[0] += value;
}

bool AnalyzerSeries::Advance(uint64_t m) {
    if (m == minute)
        return false;
    // A clock that went back moves the series as far as one that jumped an hour ahead.
    uint64_t distance = m - minute;
    if (distance >= Minutes) {
        perMinute.fill(0);
    } else {
        auto shift = static_cast<std::ptrdiff_t>(distance);
        std::move_backward(perMinute.begin(), perMinute.end() - shift, perMinute.end());
        std::fill(perMinute.begin(), perMinute.begin() + shift, 0);
    }
    minute = m;
    return true;
}

uint64_t AnalyzerSeries::PerHour(uint64_t start, uint64_t end, uint64_t now) const {
    if (total == 0)
        return 0;
    uint64_t until = end != 0 ? end : now;
    uint64_t elapsed = until - start;
    if (elapsed == 0)
        return 0;
    if (elapsed < ShortSessionSeconds)
        return total / elapsed * SecondsPerHour;
    uint64_t weighted = 0;
    for (int i = 0; i < WeightedMinutes; ++i)
        weighted += static_cast<uint64_t>(WeightedMinutes - i) * perMinute[static_cast<size_t>(i)];
    return weighted * SecondsPerHour / WeightedSeconds;
}
