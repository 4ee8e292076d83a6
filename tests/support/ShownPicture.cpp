/*
 * Fills an image from rows of pixels, turning the row order over.
 */
#include "ShownPicture.h"

#include <cstddef>

Image ShownPicture(int width, std::initializer_list<std::vector<uint32_t>> rowsFromTop) {
    const int height = static_cast<int>(rowsFromTop.size());
    Image image;
    uint8_t* pixels = image.Allocate(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
    // With three rows, the first one given is stored as row 2 and the last as row 0.
    int row = height - 1;
    for (const auto& shownRow : rowsFromTop) {
        for (int x = 0; x < width; ++x) {
            const uint32_t c = shownRow[static_cast<size_t>(x)];
            uint8_t* p = pixels + (row * width + x) * 4;
            // Bytes are stored blue, green, red, alpha: 0xff0000ff, opaque red, becomes 0, 0, 255,
            // 255.
            p[0] = static_cast<uint8_t>(c >> 16), p[1] = static_cast<uint8_t>(c >> 8), p[2] = static_cast<uint8_t>(c),
            p[3] = static_cast<uint8_t>(c >> 24);
        }
        --row;
    }
    return image;
}
