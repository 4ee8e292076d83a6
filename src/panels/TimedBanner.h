#pragma once
#include <cstdint>
#include <string>

class KWindow;

// A picture with a caption over a ribbon that fades in for half a second, stays, and fades out
// over the last half second of its seven.
class TimedBanner {
public:
    static constexpr uint64_t LifetimeMs = 7000;

    TimedBanner(std::string caption, int sprite, uint64_t startMs);

    // Centred on centreX, its bottom part at baseY, with the opacity of the moment.
    void Draw(KWindow& window, int centreX, int baseY) const;
    uint64_t GetEndTime() const { return start + LifetimeMs; }
    // The opacity 0 to 255 at `now` (milliseconds on KWindow::GetTimeMs).
    int AlphaAt(uint64_t now) const;

    std::string caption;
    int sprite;
    uint64_t start;
};
