#pragma once
#include "engine/Color.h"

#include <cstdint>

class KGraphics;
class KWindow;

// The health and mana bars every part of the game shares. The colour scheme ("kind") is the
// option "stat_colors": 1, 2 and 3 are the alternative schemes, anything else the classic one.

// The colour of a bar filled to the fraction.
Color StatusBarColor(int kind, float fraction);
// The frame colour of a health bar, or of a mana bar with mana set.
uint32_t StatusBarFrameColor(int kind, bool mana);
// The fixed tint of the large bars beside the character.
uint32_t StatusBarTintColor(int kind, bool mana);
// The sprite of a bar's filling (64 by 13) by scheme.
int StatusBarIconSprite(int kind, bool mana);

// The on-screen size of a large bar of a given length: its picture is 166 wide and 640 long.
struct StatusBarScale {
    static constexpr int PictureWidth = 166;
    static constexpr int PictureLength = 640;

    explicit StatusBarScale(int length);

    float width;
    float length;
};

// A large sprite bar (health with which 0, mana with 1; style 1 or 2 picks the pictures) filled
// from the bottom up to the fraction in the tint, over its darkened background, drawn into
// (x, y, w, h) with the alpha. Nothing without both pictures.
void DrawStatusBar(KWindow& window, int x, int y, int w, int h, float fraction, uint32_t tint, uint8_t which,
                   int style, float alpha);
// A thin framed bar: a bevel box one pixel around (x, y, frameLength, height), the filled part
// (x, y, fillLength, height) in the fill colour, and over it a faint near-black flicker drawn
// anew every call.
void DrawHealthBar(KGraphics& graphics, Color fill, int x, int y, int fillLength, int height, int frameLength,
                   uint32_t edgeLight, uint32_t edgeDark, uint32_t frameFill);
