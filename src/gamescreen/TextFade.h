#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A text over the game view that fades and rises in for its first 300 ms and out for its last
// 300 ms. Times are Clock::Now milliseconds; ages are taken modulo 2^32, so the clock's wrap
// after about 49 days changes nothing.
struct TextFade {
    static constexpr int FadeMs = 300;
    static constexpr int RisePixels = 14;

    std::vector<std::string> lines;
    uint32_t start = 0;
    int duration = 4000;

    // Milliseconds since start.
    int64_t Age(uint32_t now) const { return static_cast<uint32_t>(now - start); }
    bool IsOver(uint32_t now) const { return Age(now) > duration; }
    // 0 to 255: rising while fading in, 255 in between, falling while fading out.
    int Alpha(uint32_t now) const;
    // Pixels below the text's place: 14 at the start down to 0, then up to 14 above it (negative).
    int Offset(uint32_t now) const;
};

// One entry of the timed lines: its four seconds start when it is first drawn.
struct TimedLines : TextFade {
    bool started = false;
};
