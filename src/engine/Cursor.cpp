/*
 * Frees an SDL cursor with its owner and turns a picture's red bytes into the two bit planes of a
 * cursor.
 */
#include "engine/Cursor.h"

#include "engine/Image.h"

#include <SDL.h>

#include <algorithm>

namespace {

constexpr int CursorPixels = 32 * 32;

} // namespace

Cursor::~Cursor() {
    if (handle)
        SDL_FreeCursor(handle);
}

CursorBitmaps MakeCursorBitmaps(const Image& picture) {
    CursorBitmaps bitmaps;
    if (!picture.pixels)
        return bitmaps;
    // The cap of 1024 pixels keeps bit / 8 within the 128-byte planes.
    int count = std::min(CursorPixels, int(picture.width) * int(picture.height));
    for (int bit = 0; bit < count; ++bit) {
        uint8_t red = picture.pixels[size_t(bit) * 4 + 2];
        // Pixel 10 lands in byte 1 as 0x20.
        uint8_t value = static_cast<uint8_t>(0x80 >> (bit % 8));
        if (red == 0) {
            bitmaps.data[bit / 8] |= value;
            bitmaps.mask[bit / 8] |= value;
        } else if (red == 255) {
            bitmaps.mask[bit / 8] |= value;
        }
    }
    return bitmaps;
}
