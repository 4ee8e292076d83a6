#pragma once
#include "gui/GUIProgressBar.h"

#include <cstdint>

// The small progress bar of party members and pets: a sunken frame in the skin's shades (the frame
// colours its window hands down, which a skin change sets anew) and a green fill to the control's
// percentage (grey while the control is disabled).
class PlayerStatusProgressBar : public GUIProgressBar {
public:
    static constexpr uint32_t FrameFill = 0x50000000;
    static constexpr uint32_t FillColour = 0xff007800;
    static constexpr uint32_t DisabledFillColour = 0x96323232;

    void Draw() override;
    // The filled width for the percentage (0..100) at the control's width.
    int FilledWidth() const;
};
