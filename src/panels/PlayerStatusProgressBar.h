#pragma once
#include "gui/GUIProgressBar.h"

#include <cstdint>

// The small progress bar of party members and pets: a sunken frame in the skin's shades and a
// green fill to the control's percentage (grey while the control is disabled).
class PlayerStatusProgressBar : public GUIProgressBar {
public:
    static constexpr uint32_t FrameFill = 0x50000000;
    static constexpr uint32_t FillColour = 0xff007800;
    static constexpr uint32_t DisabledFillColour = 0x96323232;

    // The skin's shades, from the options; the owner sets them.
    PlayerStatusProgressBar(uint32_t darkShade, uint32_t lightShade) : darkShade(darkShade), lightShade(lightShade) {}

    void Draw() override;
    // The filled width for the percentage (0..100) at the control's width.
    int FilledWidth() const;

private:
    uint32_t darkShade;
    uint32_t lightShade;
};
