#pragma once
#include "engine/Image.h"

// A square sprite picture with a pattern of colours and every fifth pixel transparent, as the
// sprite-drawing benchmarks draw it.
inline Image PatternedSprite(int size) {
    Image image;
    uint8_t* pixels = image.Allocate(static_cast<uint16_t>(size), static_cast<uint16_t>(size));
    for (int i = 0; i < size * size; ++i) {
        pixels[i * 4 + 0] = static_cast<uint8_t>(i * 7);
        pixels[i * 4 + 1] = static_cast<uint8_t>(i * 3);
        pixels[i * 4 + 2] = static_cast<uint8_t>(i);
        pixels[i * 4 + 3] = (i % 5 == 0) ? 0 : 255;
    }
    return image;
}
