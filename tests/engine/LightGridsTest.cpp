#include "engine/LightGrids.h"

#include "engine/ShadedGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int Columns = 7, Rows = 5, Cell = 16;

// Shade corners black with an alpha, tint corners opaque, as the light makes them; alphas and
// colours 0 and 255 come often, as in full darkness and daylight.
struct Grids {
    std::vector<uint32_t> shade, tint;
};

Grids LightLikeGrids(std::mt19937& random) {
    Grids grids;
    auto byte = [&random] {
        const uint32_t pick = random() % 4;
        return pick == 0 ? 0u : pick == 1 ? 255u : random() & 0xff;
    };
    for (int i = 0; i < Columns * Rows; ++i) {
        grids.shade.push_back(byte() << 24);
        grids.tint.push_back(0xff000000 | byte() << 16 | byte() << 8 | byte());
    }
    return grids;
}

} // namespace

// Both grids in one pass give the window exactly the pixels of the shade blended over it and then
// the tint added, each grid shaded and blended on its own: over whole and cut cells, anywhere in
// the grids, with the window's top byte kept; in place or read into another picture; two, four and
// eight pixels at a time alike.
class LightGridsWaysTest : public testing::TestWithParam<LightGrids::Way> {};

TEST_P(LightGridsWaysTest, LightIsTheShadeBlendedThenTheTintAdded) {
    const LightGrids::Way way = GetParam();
    if (!LightGrids::Available(way))
        GTEST_SKIP() << "this processor cannot go this way";
    std::mt19937 random(11);
    for (int round = 0; round < 400; ++round) {
        const Grids grids = LightLikeGrids(random);
        const int x = int(random() % 40) - 20, y = int(random() % 40) - 20;
        const int width = Cell * (Columns - 1), height = Cell * (Rows - 1);
        const int left = x + int(random() % width), top = y + int(random() % height);
        const PixelRect area = round == 0 ? PixelRect{x, y, x + width, y + height}
                                          : PixelRect{left, top, left + 1 + int(random() % (x + width - left)),
                                                      top + 1 + int(random() % (y + height - top))};
        const int pitch = area.right - area.left + 5;
        std::vector<uint32_t> window(static_cast<size_t>(pitch * (area.bottom - area.top)));
        for (uint32_t& pixel : window)
            pixel = random();
        std::vector<uint32_t> expected = window;
        ShadedGrid(grids.shade.data(), Columns, Rows, float(x), float(y), Cell).BlendOnto(area, expected.data(), pitch, 1);
        ShadedGrid(grids.tint.data(), Columns, Rows, float(x), float(y), Cell).BlendOnto(area, expected.data(), pitch, 2);
        const LightGrids light(grids.shade.data(), grids.tint.data(), Columns, Rows, float(x), float(y), Cell);
        ASSERT_TRUE(light.Blendable(area));
        // Read from the window into a picture whose rows lie otherwise apart.
        const std::vector<uint32_t> source = window;
        const int areaWidth = area.right - area.left, picturePitch = areaWidth + 3;
        std::vector<uint32_t> picture(static_cast<size_t>(picturePitch * (area.bottom - area.top)));
        light.BlendOnto(area, source.data(), pitch, picture.data(), picturePitch, LightGrids::Top::Kept, way);
        light.BlendOnto(area, window.data(), pitch, LightGrids::Top::Kept, way);
        ASSERT_EQ(window, expected) << "round " << round;
        for (int row = 0; row < area.bottom - area.top; ++row)
            ASSERT_TRUE(std::equal(expected.begin() + row * pitch, expected.begin() + row * pitch + areaWidth,
                                   picture.begin() + row * picturePitch))
                << "round " << round << ", row " << row;
    }
}

// Onto a picture with alpha the colours are the window's, and the alpha is what SDL's software
// renderer leaves: the shade's alpha blending keeps it where the shade is transparent, makes it
// opaque where the shade is, else takes a * 255 / 256 of the shade's alpha a and (255 - a) / 256
// of the picture's, each rounded down; adding the tint keeps it.
TEST_P(LightGridsWaysTest, PictureAlphaIsWhatTheGridsBlendingLeaves) {
    const LightGrids::Way way = GetParam();
    if (!LightGrids::Available(way))
        GTEST_SKIP() << "this processor cannot go this way";
    std::mt19937 random(17);
    for (int round = 0; round < 200; ++round) {
        const Grids grids = LightLikeGrids(random);
        const int width = Cell * (Columns - 1), height = Cell * (Rows - 1);
        const int left = int(random() % width), top = int(random() % height);
        const PixelRect area{left, top, left + 1 + int(random() % (width - left)),
                             top + 1 + int(random() % (height - top))};
        const int pitch = area.right - area.left;
        const size_t count = static_cast<size_t>(pitch * (area.bottom - area.top));
        std::vector<uint32_t> picture(count);
        for (uint32_t& pixel : picture) {
            const uint32_t pick = random() % 4;
            pixel = (pick == 0 ? 0u : pick == 1 ? 255u : random() >> 24) << 24 | (random() & 0xffffff);
        }
        std::vector<uint32_t> colours = picture, shades(count);
        ShadedGrid(grids.shade.data(), Columns, Rows, 0, 0, Cell).BlendOnto(area, colours.data(), pitch, 1);
        ShadedGrid(grids.tint.data(), Columns, Rows, 0, 0, Cell).BlendOnto(area, colours.data(), pitch, 2);
        ShadedGrid(grids.shade.data(), Columns, Rows, 0, 0, Cell).Draw(area, shades.data(), pitch);
        std::vector<uint32_t> expected(count);
        for (size_t i = 0; i < count; ++i) {
            const uint32_t a = shades[i] >> 24, under = picture[i] >> 24;
            const uint32_t alpha = a == 0     ? under
                                   : a == 255 ? 255
                                              : (a * 255 >> 8) + (under * (255 - a) >> 8);
            expected[i] = alpha << 24 | (colours[i] & 0xffffff);
        }
        LightGrids(grids.shade.data(), grids.tint.data(), Columns, Rows, 0, 0, Cell)
            .BlendOnto(area, picture.data(), pitch, LightGrids::Top::Blended, way);
        ASSERT_EQ(picture, expected) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, LightGridsWaysTest,
                         testing::Values(LightGrids::Way::Pairs, LightGrids::Way::Quads, LightGrids::Way::Eights),
                         [](const testing::TestParamInfo<LightGrids::Way>& info) {
                             return info.param == LightGrids::Way::Pairs   ? "Pairs"
                                    : info.param == LightGrids::Way::Quads ? "Quads"
                                                                           : "Eights";
                         });

// Other grids go the general way: cells of another size or off whole pixels, an area reaching
// past the grids, a shade with colour, a tint not opaque.
TEST(LightGridsTest, OnlyTheLightsOwnGridsAreTaken) {
    std::mt19937 random(5);
    Grids grids = LightLikeGrids(random);
    const PixelRect inside{0, 0, Cell * (Columns - 1), Cell * (Rows - 1)};
    auto blendable = [&](const Grids& g, float x, float y, float cell, const PixelRect& area) {
        return LightGrids(g.shade.data(), g.tint.data(), Columns, Rows, x, y, cell).Blendable(area);
    };
    EXPECT_TRUE(blendable(grids, 0, 0, Cell, inside));
    EXPECT_FALSE(blendable(grids, 0, 0, 13, {0, 0, 13, 13}));
    EXPECT_FALSE(blendable(grids, 0.5f, 0, Cell, {1, 0, 20, 20}));
    EXPECT_FALSE(blendable(grids, 0, 0, Cell, {0, 0, inside.right + 1, inside.bottom}));
    EXPECT_FALSE(blendable(grids, 0, 0, Cell, {-1, 0, 10, 10}));
    EXPECT_FALSE(blendable(grids, 0, 0, Cell, {}));
    Grids coloured = grids;
    coloured.shade[8] |= 0x010000;
    EXPECT_FALSE(blendable(coloured, 0, 0, Cell, inside));
    Grids seeThrough = grids;
    seeThrough.tint[Columns * Rows - 1] &= 0xfeffffff;
    EXPECT_FALSE(blendable(seeThrough, 0, 0, Cell, inside));
}
