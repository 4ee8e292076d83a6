/*
 * Checks the pixel buffer of a picture and the starting state of a texture. Numbered writes each
 * pixel's own coordinates into its bytes, so a pixel read after a copy tells where it came from.
 * The copy tests first fill the target with 0xAA, a value no source pixel here holds, so an
 * untouched pixel can be told from one overwritten with zeros.
 */
#include "engine/Image.h"
#include "engine/Texture.h"

#include <gtest/gtest.h>

namespace {

// A picture whose pixel (x, y) holds the bytes x, y, 7, 255.
Image Numbered(uint16_t w, uint16_t h) {
    Image image;
    uint8_t* p = image.Allocate(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += 4) {
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = 7;
            p[3] = 255;
        }
    return image;
}

} // namespace

TEST(Image, AllocateSetsSizeAndKeepsBuffer) {
    Image image;
    uint8_t* pixels = image.Allocate(3, 2);
    EXPECT_EQ(image.pixels, pixels);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    // 3 * 2 pixels of 4 bytes each.
    EXPECT_EQ(image.size, 24u);
    EXPECT_EQ(image.payload, nullptr);
}

TEST(Image, GetPixelOutsideGivesZeros) {
    Image image = Numbered(3, 2);
    // The coordinates one past each edge must be checked separately: in a buffer 3 wide, an
    // unchecked (3, 0) would land on pixel (0, 1) and give 0, 1, 7, 255. Alpha is zero outside
    // too.
    struct Case {
        int x, y;
        uint8_t b, g, r, a;
    } cases[] = {{0, 0, 0, 0, 7, 255}, {2, 1, 2, 1, 7, 255}, {3, 0, 0, 0, 0, 0},
                 {0, 2, 0, 0, 0, 0},   {-1, 0, 0, 0, 0, 0},  {0, -1, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        uint8_t b, g, r, a;
        image.GetPixel(c.x, c.y, b, g, r, a);
        EXPECT_EQ(b, c.b) << c.x << "," << c.y;
        EXPECT_EQ(g, c.g) << c.x << "," << c.y;
        EXPECT_EQ(r, c.r) << c.x << "," << c.y;
        EXPECT_EQ(a, c.a) << c.x << "," << c.y;
    }
}

TEST(Image, CopyRegionRepeatsSourceColumns) {
    Image source = Numbered(4, 4);
    Image target;
    target.Allocate(6, 2);
    std::fill(target.pixels, target.pixels + target.size, uint8_t(0xAA));
    target.CopyRegion(source, 0, 0, 2, 2, 0, 0, 5, 1);
    // The source rectangle is 2 wide and the destination 5, so column i comes from source column i
    // % 2.
    const int expectColumns[] = {0, 1, 0, 1, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(target.pixels[i * 4], expectColumns[i]);
        EXPECT_EQ(target.pixels[i * 4 + 1], 0);
    }
    EXPECT_EQ(target.pixels[5 * 4], 0xAA); // outside the destination rectangle
    EXPECT_EQ(target.pixels[6 * 4], 0xAA); // second row untouched
}

TEST(Image, CopyRegionClipsAndReadsZerosOutsideSource) {
    Image source = Numbered(2, 2);
    Image target;
    target.Allocate(3, 3);
    std::fill(target.pixels, target.pixels + target.size, uint8_t(0xAA));
    // Repeating counts from the unclipped left edge at -1. Target column 0 is offset 1, source
    // column 1 + 1 = 2, which lies outside and is written as zeros. Target column 1 is offset 2,
    // which wraps to 0 and so to source column 1.
    target.CopyRegion(source, 1, 1, 2, 2, -1, 1, 5, 5);
    uint8_t b, g, r, a;
    target.GetPixel(0, 1, b, g, r, a); // source (2, 1): outside the source
    EXPECT_EQ(a, 0);
    target.GetPixel(1, 1, b, g, r, a); // source (1, 1)
    EXPECT_EQ(b, 1);
    EXPECT_EQ(g, 1);
    EXPECT_EQ(a, 255);
    target.GetPixel(0, 0, b, g, r, a); // above the destination rectangle
    EXPECT_EQ(b, 0xAA);
}

TEST(Image, CopyRegionWithEmptySourceChangesNothing) {
    Image source = Numbered(2, 2);
    Image target;
    target.Allocate(2, 2);
    std::fill(target.pixels, target.pixels + target.size, uint8_t(0xAA));
    // With no width, and then no height, there is nothing to repeat, so even a valid destination
    // keeps its fill.
    target.CopyRegion(source, 0, 0, 0, 2, 0, 0, 2, 2);
    target.CopyRegion(source, 0, 0, 2, 0, 0, 0, 2, 2);
    EXPECT_EQ(target.pixels[0], 0xAA);
}

TEST(Image, CopyIsDeep) {
    Image a = Numbered(2, 1);
    Image b = a;
    ASSERT_NE(a.pixels, b.pixels);
    // Writing through the copy must not reach the original, whose first byte is its x, 0.
    b.pixels[0] = 99;
    EXPECT_EQ(a.pixels[0], 0);
}

TEST(Texture, NewIsOneByOneAndReleaseClearsHandles) {
    Texture texture;
    EXPECT_EQ(texture.width, 1);
    EXPECT_EQ(texture.height, 1);
    EXPECT_EQ(texture.glName, 0u);
    EXPECT_EQ(texture.sdlTexture, nullptr);
    EXPECT_EQ(texture.d3dTexture, nullptr);
    // Release must also work on a texture for which no handle was ever made.
    texture.Release();
    EXPECT_EQ(texture.sdlTexture, nullptr);
}
