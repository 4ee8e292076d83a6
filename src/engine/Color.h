#pragma once
#include <cstdint>

// A colour as four bytes red, green, blue, alpha; read as one word it is 0xAABBGGRR,
// the form every drawing call takes.
struct Color {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;

    Color() = default;
    // Each component is clamped to 0..255.
    Color(int red, int green, int blue, int alpha);

    // The colour of a 0xAABBGGRR word.
    static Color FromValue(uint32_t value);

    uint32_t Value() const;
};
