#include "gui/StatusBars.h"

#include "engine/KGraphics.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int Opaque = 255;
constexpr int Red = 220;
// The flicker's red, green and blue stay below this, its alpha below FlickerAlpha.
constexpr int FlickerShade = 6;
constexpr int FlickerAlpha = 10;

int Share(float fraction, int scale) {
    return static_cast<int>(std::trunc(fraction * static_cast<float>(scale)));
}

} // namespace

Color StatusBarColor(int kind, float fraction) {
    switch (kind) {
    case 1:
        return Color(Red, 80 + Share(fraction, 140), 0, Opaque);
    case 2:
        return Color(Red, 60 + Share(fraction, 100), 0, Opaque);
    case 3: {
        int grey = 60 + Share(fraction, 180);
        return Color(grey, grey, grey, Opaque);
    }
    default:
        return Color(Red, Share(fraction, 200), Share(fraction, 70), Opaque);
    }
}

uint32_t StatusBarFrameColor(int kind, bool mana) {
    switch (kind) {
    case 1:
        return mana ? 0xffa5a000 : 0xff00a0a5;
    case 2:
        return mana ? 0xffa54119 : 0xff0069a5;
    case 3:
        return mana ? 0xff737373 : 0xffafafaf;
    default:
        return mana ? 0xffa50000 : 0xff0000a5;
    }
}

void DrawHealthBar(KGraphics& graphics, Color fill, int x, int y, int fillLength, int height, int frameLength,
                   uint32_t edgeLight, uint32_t edgeDark, uint32_t frameFill) {
    graphics.DrawBevelBox(x - 1, y - 1, frameLength, height + 2, edgeLight, edgeDark, frameFill);
    graphics.FillRect(fill.Value(), x, y, fillLength, height);
    Color flicker(std::rand() % FlickerShade, std::rand() % FlickerShade, std::rand() % FlickerShade,
                  std::rand() % FlickerAlpha);
    graphics.FillRect(flicker.Value(), x, y, fillLength, height);
}
