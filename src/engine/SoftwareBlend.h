#pragma once
#include <cstdint>

// Blends a row of 0xAARRGGBB pixels onto a row of the window's pixels (32 bits, red, green and
// blue in the low three bytes) with the arithmetic of SDL's software renderer, so that a picture
// blended here shows what a blended copy of it through the renderer shows, at a fraction of the
// cost. Each colour byte s of the source with alpha a over the target's byte t:
//   mode 1 (alpha blending): (s * a >> 8) + (t * (255 - a) >> 8); t where a is 0, s where 255;
//   mode 2 (adding): t + s * a / 255 (rounded down), at most 255.
// Any other mode leaves the target as it is; the target's top byte is always kept.
void BlendRow(int mode, const uint32_t* source, uint32_t* target, int count);
// BlendRow for a source of one colour throughout, several pixels at a time.
void BlendColour(int mode, uint32_t colour, uint32_t* target, int count);

// Whether BlendRow draws with the mode as the renderer does.
bool BlendRowHandles(int mode);
