#include "engine/Cursor.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace {

// A picture of the given size, every pixel's red byte set to fill, stored bottom-up.
struct Picture {
    int width, height;
    std::vector<uint8_t> pixels;
    Picture(int width, int height, uint8_t fill) : width(width), height(height), pixels(width * height * 4, 0) {
        for (int i = 0; i < width * height; ++i)
            pixels[i * 4 + 2] = fill;
    }
    // Sets the red byte of the pixel at (x, y) counted from the top as shown.
    void SetShown(int x, int y, uint8_t red) { pixels[((height - 1 - y) * width + x) * 4 + 2] = red; }
};

bool Bit(const std::array<uint8_t, 128>& plane, int x, int y) {
    int bit = y * 32 + x;
    return plane[bit / 8] & (0x80 >> (bit % 8));
}

TEST(CursorBitmaps, RedByteDecidesBlackWhiteOrTransparent) {
    struct Case {
        uint8_t red;
        bool data, mask;
    } cases[] = {{0, true, true}, {255, false, true}, {1, false, false}, {128, false, false}};
    for (const auto& c : cases) {
        Picture picture(32, 32, 7);
        picture.SetShown(3, 5, c.red);
        CursorBitmaps bitmaps = MakeCursorBitmaps(picture.pixels.data(), 32, 32);
        EXPECT_EQ(Bit(bitmaps.data, 3, 5), c.data) << int(c.red);
        EXPECT_EQ(Bit(bitmaps.mask, 3, 5), c.mask) << int(c.red);
        EXPECT_FALSE(Bit(bitmaps.mask, 4, 5));
    }
}

TEST(CursorBitmaps, TheTopOfThePictureIsTheTopOfTheCursor) {
    Picture picture(32, 32, 7);
    picture.SetShown(0, 0, 0); // the tip of an arrow at the top-left
    CursorBitmaps bitmaps = MakeCursorBitmaps(picture.pixels.data(), 32, 32);
    EXPECT_EQ(bitmaps.data[0], 0x80);
    EXPECT_EQ(bitmaps.mask[0], 0x80);
    EXPECT_EQ(bitmaps.mask[124], 0);
}

TEST(CursorBitmaps, SmallerAndLargerPicturesUseTheirTopLeft) {
    Picture small(8, 4, 0);
    CursorBitmaps bitmaps = MakeCursorBitmaps(small.pixels.data(), 8, 4);
    EXPECT_TRUE(Bit(bitmaps.mask, 7, 3));
    EXPECT_FALSE(Bit(bitmaps.mask, 8, 3));
    EXPECT_FALSE(Bit(bitmaps.mask, 0, 4));

    Picture large(40, 40, 7);
    large.SetShown(0, 0, 0);
    large.SetShown(35, 35, 0);
    bitmaps = MakeCursorBitmaps(large.pixels.data(), 40, 40);
    EXPECT_TRUE(Bit(bitmaps.data, 0, 0));
    int set = 0;
    for (uint8_t byte : bitmaps.mask)
        set += std::popcount(byte);
    EXPECT_EQ(set, 1);

    bitmaps = MakeCursorBitmaps(nullptr, 32, 32);
    EXPECT_EQ(bitmaps.mask, (std::array<uint8_t, 128>{}));
}

} // namespace
