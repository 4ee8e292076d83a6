/*
 * Manages the memory of a picture: copies duplicate the pixel array, moves hand it over and the
 * destructor frees it, while the payload pointer is only passed on or dropped, never freed here.
 * Pixel access relies on width and height matching the buffer, as Allocate leaves them.
 */
#include "engine/Image.h"

#include <cstring>
#include <utility>

namespace {

uint8_t* Duplicate(const uint8_t* bytes, size_t count) {
    if (!bytes)
        return nullptr;
    auto* copy = new uint8_t[count];
    std::memcpy(copy, bytes, count);
    return copy;
}

size_t PixelBytes(const Image& image) {
    // Widened before multiplying, since two 16-bit sides are multiplied as int and 65,535 squared
    // would overflow it.
    return size_t(image.width) * image.height * 4;
}

} // namespace

Image::Image(const Image& other)
    : pixels(Duplicate(other.pixels, PixelBytes(other))), width(other.width), height(other.height),
      size(other.size) {}

Image& Image::operator=(const Image& other) {
    if (this != &other) {
        // The copy is made before anything changes, so a failed allocation leaves this picture
        // whole; after the swap the copy's destructor frees the old pixels.
        Image copy(other);
        payload = nullptr;
        std::swap(pixels, copy.pixels);
        width = other.width;
        height = other.height;
        size = other.size;
    }
    return *this;
}

// The source keeps its width, height and size but has no pixels, so test the pointer and not the
// size to see whether a picture is there.
Image::Image(Image&& other) noexcept
    : payload(std::exchange(other.payload, nullptr)), pixels(std::exchange(other.pixels, nullptr)),
      width(other.width), height(other.height), size(other.size) {}

Image& Image::operator=(Image&& other) noexcept {
    if (this != &other) {
        delete[] pixels;
        payload = std::exchange(other.payload, nullptr);
        pixels = std::exchange(other.pixels, nullptr);
        width = other.width;
        height = other.height;
        size = other.size;
    }
    return *this;
}

Image::~Image() {
    delete[] pixels;
}

uint8_t* Image::Allocate(uint16_t newWidth, uint16_t newHeight) {
    // Pointers from an earlier Allocate are dead from here on.
    delete[] pixels;
    width = newWidth;
    height = newHeight;
    size = uint32_t(newWidth) * newHeight * 4;
    pixels = new uint8_t[size];
    return pixels;
}

void Image::GetPixel(int x, int y, uint8_t& b, uint8_t& g, uint8_t& r, uint8_t& a) const {
    if (!pixels || x < 0 || y < 0 || x >= width || y >= height) {
        b = g = r = a = 0;
        return;
    }
    const uint8_t* p = pixels + (size_t(y) * width + x) * 4;
    b = p[0];
    g = p[1];
    r = p[2];
    a = p[3];
}

void Image::CopyRegion(const Image& source, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) {
    // An empty source rectangle has nothing to repeat.
    if (!pixels || sw <= 0 || sh <= 0)
        return;
    for (int j = 0; j < dh; ++j) {
        int y = dy + j;
        if (y < 0 || y >= height)
            continue;
        for (int i = 0; i < dw; ++i) {
            int x = dx + i;
            if (x < 0 || x >= width)
                continue;
            uint8_t* p = pixels + (size_t(y) * width + x) * 4;
            // Tiles are anchored at dx even where clipped: with sx = 10, sw = 3 and dx = -1,
            // columns 0, 1, 2 read source columns 11, 12, 10. Source positions outside its picture
            // write zeros.
            source.GetPixel(sx + i % sw, sy + j % sh, p[0], p[1], p[2], p[3]);
        }
    }
}
