#pragma once
#include <array>
#include <cstdint>

// One measured quantity of an analyzer session: the total since the session began and the
// amounts of the last hour, minute by minute (entry 0 the current minute, entry k k minutes ago).
struct AnalyzerSeries {
    static constexpr int Minutes = 60;
    static constexpr uint64_t SecondsPerMinute = 60;

    uint64_t total = 0;
    std::array<uint64_t, Minutes> perMinute{};
    // The minute number (wall-clock seconds / 60) that entry 0 stands for.
    uint64_t minute = 0;

    // Adds to the total and to the current minute.
    void Add(uint64_t value);
    // Moves entry 0 to minute m: older entries shift towards the end, the last fall off, the new
    // ones are 0. True when the series moved.
    bool Advance(uint64_t m);
    // The hourly rate: the average per second times 3600 in the first five minutes, then a
    // weighted mean of the last five minutes. end 0 means the session still runs at `now`.
    uint64_t PerHour(uint64_t start, uint64_t end, uint64_t now) const;

    bool operator==(const AnalyzerSeries&) const = default;
};
