#pragma once
#include "engine/Color.h"

#include <cstdint>

class KGraphics;

// The health and mana bars every part of the game shares. The colour scheme ("kind") is the
// option "stat_colors": 1, 2 and 3 are the alternative schemes, anything else the classic one.

// The colour of a bar filled to the fraction.
Color StatusBarColor(int kind, float fraction);
// The frame colour of a health bar, or of a mana bar with mana set.
uint32_t StatusBarFrameColor(int kind, bool mana);
// A thin framed bar: a bevel box one pixel around (x, y, frameLength, height), the filled part
// (x, y, fillLength, height) in the fill colour, and over it a faint near-black flicker drawn
// anew every call.
void DrawHealthBar(KGraphics& graphics, Color fill, int x, int y, int fillLength, int height, int frameLength,
                   uint32_t edgeLight, uint32_t edgeDark, uint32_t frameFill);
