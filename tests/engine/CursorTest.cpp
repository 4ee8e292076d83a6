#include "engine/Cursor.h"

#include "engine/Image.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

// A picture of the given size with every pixel's red byte set to fill.
Image Picture(int width, int height, uint8_t fill) {
    Image picture;
    uint8_t* pixels = picture.Allocate(uint16_t(width), uint16_t(height));
    for (int i = 0; i < width * height; ++i) {
        pixels[i * 4] = pixels[i * 4 + 1] = pixels[i * 4 + 3] = 0;
        pixels[i * 4 + 2] = fill;
    }
    return picture;
}

// Sets the red byte of the pixel stored at the given place in memory.
void SetStored(Image& picture, int index, uint8_t red) {
    picture.pixels[index * 4 + 2] = red;
}

bool Bit(const std::array<uint8_t, 128>& plane, int x, int y) {
    int bit = y * 32 + x;
    return plane[bit / 8] & (0x80 >> (bit % 8));
}

int BitsSet(const std::array<uint8_t, 128>& plane) {
    int set = 0;
    for (uint8_t byte : plane)
        set += std::popcount(byte);
    return set;
}

TEST(CursorBitmaps, RedByteDecidesBlackWhiteOrTransparent) {
    struct Case {
        uint8_t red;
        bool data, mask;
    } cases[] = {{0, true, true}, {255, false, true}, {1, false, false}, {128, false, false}};
    for (const auto& c : cases) {
        Image picture = Picture(32, 32, 7);
        SetStored(picture, 5 * 32 + 3, c.red);
        CursorBitmaps bitmaps = MakeCursorBitmaps(picture);
        EXPECT_EQ(Bit(bitmaps.data, 3, 5), c.data) << int(c.red);
        EXPECT_EQ(Bit(bitmaps.mask, 3, 5), c.mask) << int(c.red);
        EXPECT_FALSE(Bit(bitmaps.mask, 4, 5));
    }
}

TEST(CursorBitmaps, TheFirstStoredRowIsTheTopOfTheCursor) {
    // Pictures keep their rows bottom-up, but a cursor takes them in the order they are stored:
    // the first stored pixel is the cursor's top-left corner, the last its bottom-right.
    Image picture = Picture(32, 32, 7);
    SetStored(picture, 0, 0);
    SetStored(picture, 32 * 32 - 1, 255);
    CursorBitmaps bitmaps = MakeCursorBitmaps(picture);
    EXPECT_EQ(bitmaps.data[0], 0x80);
    EXPECT_EQ(bitmaps.mask[0], 0x80);
    EXPECT_EQ(bitmaps.data[127], 0);
    EXPECT_EQ(bitmaps.mask[127], 0x01);
    EXPECT_EQ(BitsSet(bitmaps.mask), 2);
}

TEST(CursorBitmaps, OtherSizesGiveTheirFirst1024PixelsInStoredOrder) {
    // A 40 pixels wide picture: stored pixel 40 (its second stored row's first) is the cursor's
    // ninth pixel of row 1, and only the first 1024 pixels count.
    Image large = Picture(40, 40, 7);
    SetStored(large, 40, 0);
    SetStored(large, 1023, 0);
    SetStored(large, 1024, 0);
    CursorBitmaps bitmaps = MakeCursorBitmaps(large);
    EXPECT_TRUE(Bit(bitmaps.data, 8, 1));
    EXPECT_TRUE(Bit(bitmaps.data, 31, 31));
    EXPECT_EQ(BitsSet(bitmaps.mask), 2);

    // A picture of fewer pixels fills the cursor's first ones; the rest is transparent.
    Image small = Picture(8, 4, 0);
    bitmaps = MakeCursorBitmaps(small);
    EXPECT_TRUE(Bit(bitmaps.mask, 31, 0));
    EXPECT_FALSE(Bit(bitmaps.mask, 0, 1));
    EXPECT_EQ(BitsSet(bitmaps.mask), 32);

    EXPECT_EQ(MakeCursorBitmaps(Image{}).mask, (std::array<uint8_t, 128>{}));
}

} // namespace
