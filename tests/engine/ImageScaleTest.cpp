/*
 * Checks the scaling of a region of a picture to a new size, on pictures small enough to work out
 * by hand. Grey values go in through GreyRow, are scaled by ScaleImageRegion and come back through
 * Greys as plain lists to compare. Further tests cover rows and separate channels, and input that
 * must give a picture without pixels.
 */
#include "engine/ImageScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// One row of opaque grey pixels of these values.
Image GreyRow(const std::vector<int>& values) {
    Image picture;
    uint8_t* p = picture.Allocate(static_cast<uint16_t>(values.size()), 1);
    for (int value : values) {
        p[0] = p[1] = p[2] = static_cast<uint8_t>(value);
        p[3] = 255;
        p += 4;
    }
    return picture;
}

// Reads row 0 only, and red alone, since GreyRow gives blue, green and red the same value.
std::vector<int> Greys(const Image& picture) {
    std::vector<int> values;
    for (int x = 0; x < picture.width; ++x) {
        uint8_t b, g, r, a;
        picture.GetPixel(x, 0, b, g, r, a);
        values.push_back(r);
    }
    return values;
}

} // namespace

TEST(ImageScale, SamplesBetweenTheNearestSourcePixels) {
    // The expected values follow from sampling at srcX + (x + 0.5) * srcW / width - 0.5, held
    // within the region, and mixing the two nearest pixels by distance. Halving 0, 100, 200, 250
    // samples at 0.5 and 2.5, which gives 50 and 225. In the region case the first sample, 0.75,
    // is held at 1 and gives 200; mixing in the neighbour 0 would give 150.
    struct Case {
        std::vector<int> source;
        float srcX, srcW;
        int width;
        std::vector<int> expected;
    } cases[] = {
        {{10, 20, 30}, 0, 3, 3, {10, 20, 30}},              // own size: unchanged
        {{0, 100, 200, 250}, 0, 4, 2, {50, 225}},           // halved: pairs mixed
        {{0, 200}, 0, 2, 4, {0, 50, 150, 200}},             // doubled: edges held
        {{0, 200, 40, 80}, 1, 2, 4, {200, 160, 80, 40}},    // a region: its neighbours never mix in
        {{0, 100, 200, 250}, 1.5f, 1, 1, {150}},            // a fractional region
    };
    for (const Case& c : cases) {
        Image scaled = ScaleImageRegion(GreyRow(c.source), c.srcX, 0, c.srcW, 1, c.width, 1);
        EXPECT_EQ(Greys(scaled), c.expected) << c.srcX << " " << c.srcW << " -> " << c.width;
    }
}

TEST(ImageScale, RowsAreScaledInStoredOrderWithEveryChannel) {
    // Two stored rows: the bottom one opaque red, the top one transparent blue.
    Image source;
    uint8_t* p = source.Allocate(1, 2);
    const uint8_t rows[8] = {0, 0, 255, 255, 255, 0, 0, 0};
    std::copy(rows, rows + 8, p);
    Image scaled = ScaleImageRegion(source, 0, 0, 1, 2, 1, 4);
    ASSERT_EQ(scaled.height, 4);
    // The four rows sample the two stored ones at -0.25, 0.25, 0.75 and 1.25, with the ends held.
    // Row 1 is three quarters red: red and alpha 191.25 round to 191, blue 63.75 to 64.
    const int expected[4][4] = {{0, 0, 255, 255}, {64, 0, 191, 191}, {191, 0, 64, 64}, {255, 0, 0, 0}};
    for (int y = 0; y < 4; ++y) {
        uint8_t b, g, r, a;
        scaled.GetPixel(0, y, b, g, r, a);
        EXPECT_EQ((std::vector<int>{b, g, r, a}),
                  (std::vector<int>{expected[y][0], expected[y][1], expected[y][2], expected[y][3]}))
            << "row " << y;
    }
}

TEST(ImageScale, NothingToScaleGivesAnEmptyPicture) {
    const Image source = GreyRow({1, 2, 3});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        // The Image() bound to this reference in the last case lives as long as the array, because
        // brace initialisation of an aggregate extends the temporary's lifetime.
        const Image& picture;
        float srcX, srcW;
        int width, height;
    } cases[] = {
        {source, 0, 3, 0, 1},     {source, -infinity, 3, 2, 1},     {source, 0, 3, 2, -1}, {source, 0, 0, 2, 1},     {source, 0, -3, 2, 1},
        {source, nan, 3, 2, 1},   {source, 0, nan, 2, 1}, {source, 0, infinity, 2, 1}, {source, 0, 3, 70000, 1}, {Image(), 0, 3, 2, 1},
    };
    // A width of 70000 is refused like the others: it does not fit in 16 bits, where it would wrap
    // to 4464.
    for (const Case& c : cases) {
        Image scaled = ScaleImageRegion(c.picture, c.srcX, 0, c.srcW, 1, c.width, c.height);
        EXPECT_EQ(scaled.pixels, nullptr) << c.srcX << " " << c.srcW << " " << c.width << "x" << c.height;
    }
}
