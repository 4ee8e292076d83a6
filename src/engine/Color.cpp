/*
 * Packs clamped components into one 0xAABBGGRR word and back: 0x80FF0000 gives blue 255, alpha
 * 128.
 */
#include "engine/Color.h"

#include <algorithm>

namespace {

uint8_t ClampByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

} // namespace

Color::Color(int red, int green, int blue, int alpha)
    : red(ClampByte(red)), green(ClampByte(green)), blue(ClampByte(blue)), alpha(ClampByte(alpha)) {}

Color Color::FromValue(uint32_t value) {
    return Color(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff, value >> 24);
}

uint32_t Color::Value() const {
    // Alpha is widened to unsigned first, since 128 << 24 overflows an int.
    return red | (green << 8) | (blue << 16) | (static_cast<uint32_t>(alpha) << 24);
}
