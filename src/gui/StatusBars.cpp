/*
 * Chooses the colours and sprites of the health and mana bars by scheme number and draws the bars
 * in two ways. The choosers are pure lookups, so a caller asks them first and hands the results on
 * to a draw function. The thin bar is painted straight onto the screen as frame, fill and flicker.
 * The large bar is first put together from two sprites in a capture at picture size and then drawn
 * scaled.
 */
#include "gui/StatusBars.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"

#include <algorithm>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int Opaque = 255;
constexpr int Red = 220;
// The flicker's red, green and blue stay below this, its alpha below FlickerAlpha.
constexpr int FlickerShade = 6;
constexpr int FlickerAlpha = 10;

constexpr uint32_t BarBackgroundShade = 0x78000000;
constexpr uint32_t White = 0xffffffff;
// Background and fill sprites alternate, so twice the bar number is added to each base: bar 1 in
// style 1 uses 13714 and 13715.
constexpr int FirstBackground = 13712;
constexpr int FirstFill = 13713;
constexpr int SecondBackground = 13748;
constexpr int SecondFill = 13749;

// A colour component within 0..255.
int Share(float fraction, int scale) {
    // A negative fraction stays negative here: -0.5 at scale 140 gives -70, and Component then
    // brings the whole sum into 0..255.
    return std::clamp(static_cast<int>(std::trunc(fraction * static_cast<float>(scale))), -Opaque, Opaque);
}

int Component(int value) {
    return std::clamp(value, 0, Opaque);
}

} // namespace

// Red stays fixed while the fraction raises the other parts. Half full, scheme 1 has green 80 + 70
// = 150, and the classic scheme has green 100 and blue 35. Scheme 3 uses one grey for all three,
// from 60 when empty to 240 when full.
Color StatusBarColor(int kind, float fraction) {
    switch (kind) {
    case 1:
        return Color(Red, Component(80 + Share(fraction, 140)), 0, Opaque);
    case 2:
        return Color(Red, Component(60 + Share(fraction, 100)), 0, Opaque);
    case 3: {
        int grey = Component(60 + Share(fraction, 180));
        return Color(grey, grey, grey, Opaque);
    }
    default:
        return Color(Red, Component(Share(fraction, 200)), Component(Share(fraction, 70)), Opaque);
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
    // The shade parts are 0..5 and the alpha 0..9, so the fill beneath barely changes. The four
    // values come from the shared std::rand sequence.
    Color flicker(std::rand() % FlickerShade, std::rand() % FlickerShade, std::rand() % FlickerShade,
                  std::rand() % FlickerAlpha);
    graphics.FillRect(flicker.Value(), x, y, fillLength, height);
}

// The top byte 0xb4 keeps the tint partly transparent (180 of 255), while the frame colours are
// opaque.
uint32_t StatusBarTintColor(int kind, bool mana) {
    switch (kind) {
    case 1:
        return mana ? 0xb4c8c800 : 0xb400c8dc;
    case 2:
        return mana ? 0xb4dc6428 : 0xb4008cdc;
    case 3:
        return mana ? 0xb4a0a0a0 : 0xb4e6e6e6;
    default:
        return mana ? 0xb4ff0000 : 0xb40000ff;
    }
}

int StatusBarIconSprite(int kind, bool mana) {
    switch (kind) {
    case 1:
        return mana ? 16268 : 16267;
    case 2:
        return mana ? 16270 : 16269;
    case 3:
        return mana ? 16272 : 16271;
    default:
        return mana ? 6196 : 6195;
    }
}

// The cast to float comes before the division, which as whole numbers would give 0 for lengths
// below 640. A length of 320 gives a width of 83.
StatusBarScale::StatusBarScale(int barLength)
    : width(static_cast<float>(barLength) / PictureLength * PictureWidth), length(static_cast<float>(barLength)) {}

void DrawStatusBar(KWindow& window, int x, int y, int w, int h, float fraction, uint32_t tint, uint8_t which,
                   int style, float alpha) {
    KGraphics* graphics = window.GetGraphics();
    SpriteStore* sprites = window.GetSpriteStore();
    if (!graphics || !sprites)
        return;
    int offset = 2 * which;
    Texture* background =
        sprites->GetTexture(static_cast<unsigned>((style == 1 ? FirstBackground : SecondBackground) + offset));
    Texture* fill = sprites->GetTexture(static_cast<unsigned>((style == 1 ? FirstFill : SecondFill) + offset));
    // Leaving here, before BeginCapture, means no capture is left open.
    if (!background || !fill)
        return;
    constexpr int Width = StatusBarScale::PictureWidth;
    constexpr int Length = StatusBarScale::PictureLength;
    graphics->BeginCapture();
    // The fill shows from the bottom up to the fraction.
    graphics->SetClip(0, std::trunc(Length - fraction * Length), Width, Length);
    graphics->SetColor(tint);
    graphics->DrawSprite(fill, 0, 0);
    // The background covers the whole picture, so the clip has to go first. With a fraction of
    // 0.25 the clip's top edge is at 640 - 160 = 480.
    graphics->ResetClip();
    graphics->SetColor(BarBackgroundShade);
    graphics->DrawSprite(background, 0, 0);
    graphics->EndCapture();
    // The alpha is applied once to the finished capture, so fill and background fade together as
    // one picture; 0.5 gives 127.
    int shown = std::clamp(static_cast<int>(std::trunc(alpha * Opaque)), 0, Opaque);
    graphics->SetColor(static_cast<uint32_t>(shown) << 24 | (White & 0x00ffffff));
    graphics->DrawCapture(x, y, w, h, Width, Length);
    graphics->SetColor(White);
}
