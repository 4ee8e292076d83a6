#pragma once
#include "gui/GUILinearLayout.h"

#include <array>
#include <cstdint>
#include <functional>
#include <random>

// The strip of item pictures that scrolls right while an enchantment runs: 14 pictures 20 pixels
// apart, coming in from the left and moving one pixel every 6 ms of the clock; once the strip has
// moved 1.8 of its width it starts again from the left, reshuffled. Pictures are drawn at their
// own size, cut at the control's edges.
class ItemUpgradeAnimation final : public GUILinearLayout {
public:
    static constexpr int PictureStep = 20;
    static constexpr int MillisecondsPerPixel = 6;
    static constexpr std::array<int, 14> Pictures = {11999, 12420, 12458, 12444, 12445, 12446, 12447,
                                                     12448, 12449, 12450, 12464, 12463, 12466, 12470};
    static constexpr int StripWidth = PictureStep * static_cast<int>(Pictures.size());

    // clock: milliseconds; its value at construction seeds the shuffling.
    explicit ItemUpgradeAnimation(std::function<uint64_t()> clock);

    // Back to the start: the whole strip left of the control, not started.
    void Reset();
    void Draw() override;

    int GetOffset() const { return offset; }
    const std::array<int, 14>& GetOrder() const { return order; }

private:
    // Moves the strip by the time passed since the last step; the remainder carries over.
    void Advance();

    std::function<uint64_t()> clock;
    std::mt19937 shuffler;
    std::array<int, 14> order = Pictures;
    // 0: not started.
    uint64_t lastTime = 0;
    int offset = StripWidth;
};
