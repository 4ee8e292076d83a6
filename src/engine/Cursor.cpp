#include "engine/Cursor.h"

#include <SDL.h>

Cursor::~Cursor() {
    if (handle)
        SDL_FreeCursor(handle);
}

CursorBitmaps MakeCursorBitmaps(const uint8_t* pixels, int width, int height) {
    CursorBitmaps bitmaps;
    if (!pixels)
        return bitmaps;
    for (int row = 0; row < 32 && row < height; ++row) {
        // Stored rows run bottom-up, so the top row of the cursor is the last one stored.
        const uint8_t* stored = pixels + static_cast<size_t>(height - 1 - row) * width * 4;
        for (int column = 0; column < 32 && column < width; ++column) {
            uint8_t red = stored[column * 4 + 2];
            int bit = row * 32 + column;
            uint8_t value = static_cast<uint8_t>(0x80 >> (bit % 8));
            if (red == 0) {
                bitmaps.data[bit / 8] |= value;
                bitmaps.mask[bit / 8] |= value;
            } else if (red == 255) {
                bitmaps.mask[bit / 8] |= value;
            }
        }
    }
    return bitmaps;
}
