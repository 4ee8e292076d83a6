// The reach of a grid of corner colours: the pixels of the cells with a corner that changes them.
#include "engine/ShadedGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// The reach worked out cell by cell, as the bounds of every cell with a corner of the mask; the
// grid's corners lie on whole pixels.
PixelRect CellByCell(const std::vector<uint32_t>& corners, int columns, int rows, int x, int y, int cell,
                     uint32_t mask) {
    int firstColumn = columns, lastColumn = -1, firstRow = rows, lastRow = -1;
    auto at = [&](int i, int j) { return corners[static_cast<size_t>(j * columns + i)]; };
    for (int j = 0; j + 1 < rows; ++j)
        for (int i = 0; i + 1 < columns; ++i) {
            if (((at(i, j) | at(i + 1, j) | at(i, j + 1) | at(i + 1, j + 1)) & mask) == 0)
                continue;
            firstColumn = std::min(firstColumn, i);
            lastColumn = std::max(lastColumn, i);
            firstRow = std::min(firstRow, j);
            lastRow = std::max(lastRow, j);
        }
    if (lastColumn < 0)
        return {};
    return {x + cell * firstColumn, y + cell * firstRow, x + cell * (lastColumn + 1),
            y + cell * (lastRow + 1)};
}

} // namespace

TEST(ShadedGridReach, CoversTheCellsWithACornerOfTheMaskAndNoOthers) {
    // Grids with no, one, a few and nearly every corner of the mask, as the light's darkness
    // leaves them; the alpha is the mask.
    constexpr int Columns = 71, Rows = 47;
    constexpr uint32_t Alpha = 0xff000000;
    std::mt19937 random(3);
    for (int share : {0, 1, 20, 500, 1000}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<uint32_t> corners(Columns * Rows, 0x00123456);
            std::uniform_int_distribution<int> per(0, 999);
            for (uint32_t& corner : corners)
                if (per(random) < share)
                    corner |= 0x40000000;
            if (share == 1)
                corners[std::uniform_int_distribution<size_t>(0, corners.size() - 1)(random)] |= Alpha;
            PixelRect reach = ShadedGrid(corners.data(), Columns, Rows, -128.0f, -96.0f, 16.0f).Reach(Alpha);
            PixelRect expected = CellByCell(corners, Columns, Rows, -128, -96, 16, Alpha);
            EXPECT_TRUE(reach == expected) << share << ": " << reach.left << "," << reach.top << " "
                                           << reach.right << "," << reach.bottom;
            EXPECT_EQ(reach.Empty(), share == 0) << share;
        }
    }
}
