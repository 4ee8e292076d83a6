#pragma once
#include <algorithm>
#include <cstdint>

// A colour as four bytes red, green, blue, alpha; read as one word it is 0xAABBGGRR,
// the form every drawing call takes. Made many times a frame, so everything is inline.
struct Color {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;

    Color() = default;
    // Each component is clamped to 0..255.
    Color(int red, int green, int blue, int alpha)
        : red(ClampByte(red)), green(ClampByte(green)), blue(ClampByte(blue)), alpha(ClampByte(alpha)) {}

    // The colour of a 0xAABBGGRR word.
    static Color FromValue(uint32_t value) {
        return Color(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff, value >> 24);
    }

    uint32_t Value() const {
        return red | (green << 8) | (blue << 16) | (static_cast<uint32_t>(alpha) << 24);
    }

private:
    static uint8_t ClampByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }
};
