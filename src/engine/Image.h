#pragma once
#include <cstdint>

// A decoded picture or a sprite record. Pixels are 4 bytes (blue, green, red, alpha) and the first
// stored row is the bottom row of the picture as shown. The picture owns its pixels; a sprite's
// payload belongs to the sprite store, and a copy carries the pixels only.
struct Image {
    uint8_t* payload = nullptr; // enciphered WebP bytes of a sprite; null once decoded
    uint8_t* pixels = nullptr;  // width * height * 4 bytes; null until decoded
    uint16_t width = 0;
    uint16_t height = 0;
    uint32_t size = 0; // payload bytes of a sprite record, or width * height * 4

    Image() = default;
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    ~Image();

    // Replaces the pixels with a new, uncleared buffer of width * height * 4 bytes and returns it.
    uint8_t* Allocate(uint16_t newWidth, uint16_t newHeight);
    // The bytes at column x of stored row y in memory order, or zeros outside the picture.
    void GetPixel(int x, int y, uint8_t& b, uint8_t& g, uint8_t& r, uint8_t& a) const;
    // Fills (dx, dy, dw, dh) by tiling the source rectangle (sx, sy, sw, sh).
    void CopyRegion(const Image& source, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh);
};
