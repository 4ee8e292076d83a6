#include "engine/ShadedGrid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The first pixel whose centre lies at or past the edge.
int FirstPixelFrom(float edge) {
    return static_cast<int>(std::ceil(edge - 0.5f));
}

uint32_t Channel(float value) {
    return static_cast<uint32_t>(std::clamp(value, 0.0f, 255.0f));
}

} // namespace

ShadedGrid::ShadedGrid(const uint32_t* corners, int columns, int rows, float x, float y, float cell)
    : corners(corners), columns(columns), rows(rows), x(x), y(y), cell(cell) {}

bool ShadedGrid::Valid() const {
    return corners && columns >= 2 && rows >= 2 && cell > 0;
}

PixelRect ShadedGrid::Reach(uint32_t mask) const {
    int firstColumn = columns, lastColumn = -1, firstRow = rows, lastRow = -1;
    for (int j = 0; j + 1 < rows; ++j) {
        const uint32_t* above = corners + static_cast<size_t>(j) * static_cast<size_t>(columns);
        const uint32_t* below = above + columns;
        for (int i = 0; i + 1 < columns; ++i) {
            if (((above[i] | above[i + 1] | below[i] | below[i + 1]) & mask) == 0)
                continue;
            firstColumn = std::min(firstColumn, i);
            lastColumn = std::max(lastColumn, i);
            firstRow = std::min(firstRow, j);
            lastRow = std::max(lastRow, j);
        }
    }
    if (lastColumn < 0)
        return {};
    return {FirstPixelFrom(x + cell * static_cast<float>(firstColumn)),
            FirstPixelFrom(y + cell * static_cast<float>(firstRow)),
            FirstPixelFrom(x + cell * static_cast<float>(lastColumn + 1)),
            FirstPixelFrom(y + cell * static_cast<float>(lastRow + 1))};
}

ShadedGrid::Place ShadedGrid::Locate(int pixel, float origin, int cells) const {
    float at = (static_cast<float>(pixel) + 0.5f - origin) / cell;
    int index = std::clamp(static_cast<int>(std::floor(at)), 0, cells - 1);
    return {index, std::clamp(at - static_cast<float>(index), 0.0f, 1.0f)};
}

void ShadedGrid::Draw(const PixelRect& area, std::vector<uint32_t>& pixels) {
    pixels.clear();
    if (!Valid() || area.Empty())
        return;
    const int width = area.right - area.left;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(area.bottom - area.top));
    channels.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (size_t i = 0; i < channels.size(); ++i) {
        uint32_t c = corners[i];
        channels[i] = {float(c & 0xff), float(c >> 8 & 0xff), float(c >> 16 & 0xff), float(c >> 24)};
    }
    columnPlaces.resize(static_cast<size_t>(width));
    for (int px = 0; px < width; ++px)
        columnPlaces[static_cast<size_t>(px)] = Locate(area.left + px, x, columns - 1);
    uint32_t* out = pixels.data();
    for (int py = area.top; py < area.bottom; ++py) {
        const Place row = Locate(py, y, rows - 1);
        const std::array<float, 4>* above = channels.data() + static_cast<size_t>(row.cell) * static_cast<size_t>(columns);
        const std::array<float, 4>* below = above + columns;
        for (const Place& column : columnPlaces) {
            const std::array<float, 4>& topLeft = above[column.cell];
            const std::array<float, 4>& bottomRight = below[column.cell + 1];
            // Above the diagonal the top-right corner counts, below it the bottom-left one.
            const bool upper = column.part >= row.part;
            const std::array<float, 4>& side = upper ? above[column.cell + 1] : below[column.cell];
            const float first = upper ? column.part : row.part;
            const float second = upper ? row.part : column.part;
            const float wTopLeft = 1.0f - first;
            const float wSide = first - second;
            const float wBottomRight = second;
            float c[4];
            for (int k = 0; k < 4; ++k)
                c[k] = topLeft[k] * wTopLeft + side[k] * wSide + bottomRight[k] * wBottomRight;
            *out++ = Channel(c[3]) << 24 | Channel(c[0]) << 16 | Channel(c[1]) << 8 | Channel(c[2]);
        }
    }
}
