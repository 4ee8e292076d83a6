/*
 * Shades a grid by mixing corner colours over two triangles per cell, either writing the result or
 * blending it onto existing pixels. Draw and BlendOnto share one path: Prepare works out what
 * depends on the corners and on the area's columns, then WalkRow runs once per window row and
 * hands each cell's columns to a callback. WalkRow reads the vectors Prepare filled, so Prepare
 * must have run for the same area first. Those vectors are members overwritten by each call, so
 * one object cannot serve two draws at once. Reach needs none of this and reads the corners
 * directly.
 */
#include "engine/ShadedGrid.h"

#include "engine/SoftwareBlend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The first pixel whose centre lies at or past the edge.
int FirstPixelFrom(float edge) {
    // An edge at 2.5 gives pixel 2, whose centre is exactly there; an edge at 2.6 gives pixel 3.
    // Used for a right or bottom edge, the result is the exclusive end, so adjoining cells share
    // no pixel.
    return static_cast<int>(std::ceil(edge - 0.5f));
}

// Values are mixes of channels, so within 0..255 but for rounding.
uint32_t Channel(float value) {
    // The cast drops the fraction, so 254.9 becomes 254. Without the upper limit a value of 256
    // would spill into the neighbouring channel once shifted.
    return static_cast<uint32_t>(std::min(std::max(value, 0.0f), 255.0f));
}

} // namespace

// Only the pointer is kept, so the corner array must outlive the grid.
ShadedGrid::ShadedGrid(const uint32_t* corners, int columns, int rows, float x, float y, float cell)
    : corners(corners), columns(columns), rows(rows), x(x), y(y), cell(cell) {}

bool ShadedGrid::Valid() const {
    // Two corners each way make one cell; Locate divides by the cell size, which therefore must
    // not be 0.
    return corners && columns >= 2 && rows >= 2 && cell > 0;
}

// Draw and BlendOnto test Valid themselves; here the corners are read without that test, so the
// caller has to hold a valid grid.
PixelRect ShadedGrid::Reach(uint32_t mask) const {
    auto changes = [&](int i, int j) {
        const uint32_t* above = corners + static_cast<size_t>(j) * static_cast<size_t>(columns);
        const uint32_t* below = above + columns;
        return ((above[i] | above[i + 1] | below[i] | below[i + 1]) & mask) != 0;
    };
    // Looked for from each edge inwards, so that a grid changing all over is read only at its
    // edges: the rows first, then the columns within them.
    auto rowChanges = [&](int j) {
        for (int i = 0; i + 1 < columns; ++i)
            if (changes(i, j))
                return true;
        return false;
    };
    int firstRow = 0;
    while (firstRow + 1 < rows && !rowChanges(firstRow))
        ++firstRow;
    if (firstRow + 1 >= rows)
        return {};
    int lastRow = rows - 2;
    while (!rowChanges(lastRow))
        --lastRow;
    auto columnChanges = [&](int i) {
        for (int j = firstRow; j <= lastRow; ++j)
            if (changes(i, j))
                return true;
        return false;
    };
    int firstColumn = 0;
    // The column searches need no bounds check: the row search has already found a changing cell
    // between firstRow and lastRow, so both stop there at the latest.
    while (!columnChanges(firstColumn))
        ++firstColumn;
    int lastColumn = columns - 2;
    while (!columnChanges(lastColumn))
        --lastColumn;
    return {FirstPixelFrom(x + cell * static_cast<float>(firstColumn)),
            FirstPixelFrom(y + cell * static_cast<float>(firstRow)),
            FirstPixelFrom(x + cell * static_cast<float>(lastColumn + 1)),
            FirstPixelFrom(y + cell * static_cast<float>(lastRow + 1))};
}

ShadedGrid::Place ShadedGrid::Locate(int pixel, float origin, int cells) const {
    // With origin 10, cell 4 and three cells, pixel 17 gives 7.5 / 4 = 1.875: cell 1, part 0.875.
    // Pixel 30 gives 5.125, which is held to cell 2 and part 1, the grid's far edge.
    float at = (static_cast<float>(pixel) + 0.5f - origin) / cell;
    int index = std::clamp(static_cast<int>(std::floor(at)), 0, cells - 1);
    return {index, std::clamp(at - static_cast<float>(index), 0.0f, 1.0f)};
}

void ShadedGrid::Prepare(const PixelRect& area) {
    channels.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (size_t i = 0; i < channels.size(); ++i) {
        uint32_t c = corners[i];
        channels[i] = {float(c & 0xff), float(c >> 8 & 0xff), float(c >> 16 & 0xff), float(c >> 24)};
    }
    columnPlaces.resize(static_cast<size_t>(area.right - area.left));
    for (size_t px = 0; px < columnPlaces.size(); ++px)
        columnPlaces[px] = Locate(area.left + static_cast<int>(px), x, columns - 1);
    cellSpans.clear();
    // Cells never decrease from left to right, so each cell forms one run. Columns in cells 0 0 0
    // 1 1 give the spans {0, 0, 3} and {1, 3, 5}, counted from the area's left edge.
    for (size_t first = 0; first < columnPlaces.size();) {
        size_t end = first + 1;
        while (end < columnPlaces.size() && columnPlaces[end].cell == columnPlaces[first].cell)
            ++end;
        cellSpans.push_back({columnPlaces[first].cell, first, end});
        first = end;
    }
}

template <typename Span>
void ShadedGrid::WalkRow(int py, uint32_t* shaded, Span span) const {
    const Place row = Locate(py, y, rows - 1);
    const size_t rowStart = static_cast<size_t>(row.cell) * static_cast<size_t>(columns);
    const std::array<float, 4>* above = channels.data() + rowStart;
    const std::array<float, 4>* below = above + columns;
    const uint32_t* cornersAbove = corners + rowStart;
    const uint32_t* cornersBelow = cornersAbove + columns;
    const float v = row.part;
    for (const CellSpan& columnsOfCell : cellSpans) {
        const int cell = columnsOfCell.cell;
        const size_t first = columnsOfCell.first;
        const size_t end = columnsOfCell.end;
        const uint32_t c = cornersAbove[cell];
        // The packed words are compared, so a flat cell needs no float work. Its colour only has
        // red and blue swapped: 0xFF112233 becomes 0xFF332211.
        if (c == cornersAbove[cell + 1] && c == cornersBelow[cell] && c == cornersBelow[cell + 1]) {
            // One colour: the mix of equal channels is the channel.
            span(first, end, (c & 0xff00ff00) | (c & 0xff) << 16 | (c >> 16 & 0xff), true);
            continue;
        }
        // Along the row each triangle's colour is a start plus a step times the part into the
        // cell: below the diagonal (part < v) top-left, bottom-left and bottom-right count,
        // above it top-left, top-right and bottom-right.
        const std::array<float, 4>& topLeft = above[cell];
        const std::array<float, 4>& topRight = above[cell + 1];
        const std::array<float, 4>& bottomLeft = below[cell];
        const std::array<float, 4>& bottomRight = below[cell + 1];
        float lowerStart[4], lowerStep[4], upperStart[4], upperStep[4];
        for (int k = 0; k < 4; ++k) {
            lowerStart[k] = topLeft[k] * (1.0f - v) + bottomLeft[k] * v;
            lowerStep[k] = bottomRight[k] - bottomLeft[k];
            upperStart[k] = topLeft[k] + (bottomRight[k] - topRight[k]) * v;
            upperStep[k] = topRight[k] - topLeft[k];
        }
        // With top-left 0, top-right 100, bottom-right 200, v = 0.5 and u = 0.75, the upper
        // triangle starts at 50 and steps by 100, giving 125. On the diagonal both formulas give
        // the same mix but for rounding, so either may take u == v.
        for (size_t i = first; i < end; ++i) {
            const float u = columnPlaces[i].part;
            const bool upper = u >= v;
            const float* start = upper ? upperStart : lowerStart;
            const float* step = upper ? upperStep : lowerStep;
            shaded[i] = Channel(start[3] + step[3] * u) << 24 | Channel(start[0] + step[0] * u) << 16 |
                        Channel(start[1] + step[1] * u) << 8 | Channel(start[2] + step[2] * u);
        }
        span(first, end, 0, false);
    }
}

void ShadedGrid::Draw(const PixelRect& area, uint32_t* pixels, int pitch) {
    if (!Valid() || area.Empty() || !pixels)
        return;
    Prepare(area);
    for (int py = area.top; py < area.bottom; ++py) {
        uint32_t* out = pixels + static_cast<ptrdiff_t>(py - area.top) * pitch;
        // Mixed cells are already in place, as WalkRow shades straight into the output; only cells
        // of one colour are left to fill.
        WalkRow(py, out, [out](size_t first, size_t end, uint32_t colour, bool oneColour) {
            if (oneColour)
                std::fill(out + first, out + end, colour);
        });
    }
}

void ShadedGrid::BlendOnto(const PixelRect& area, uint32_t* pixels, int pitch, int mode) {
    if (!Valid() || area.Empty() || !pixels)
        return;
    Prepare(area);
    // Shaded pixels go to this separate row because the target still holds the pixels they are
    // blended over.
    row.resize(columnPlaces.size());
    for (int py = area.top; py < area.bottom; ++py) {
        uint32_t* target = pixels + static_cast<ptrdiff_t>(py - area.top) * pitch;
        // Neighbouring cells of the same one colour are blended as one run.
        size_t runFirst = 0, runEnd = 0;
        uint32_t runColour = 0;
        // An empty run has runFirst == runEnd. Spans follow each other without gaps, so a run
        // grows just by moving its end.
        auto blendRun = [&] {
            BlendColour(mode, runColour, target + runFirst, static_cast<int>(runEnd - runFirst));
            runFirst = runEnd;
        };
        WalkRow(py, row.data(), [&](size_t first, size_t end, uint32_t colour, bool oneColour) {
            // The pending run must go out before its colour is overwritten or a mixed cell moves
            // the run's bounds past it. Spans A [0, 4), A [4, 8), B [8, 12) blend A once over
            // eight pixels, then B over four.
            if (runEnd > runFirst && (!oneColour || colour != runColour))
                blendRun();
            if (oneColour) {
                if (runEnd == runFirst)
                    runFirst = first;
                runColour = colour;
                runEnd = end;
                return;
            }
            BlendRow(mode, row.data() + first, target + first, static_cast<int>(end - first));
            runFirst = runEnd = end;
        });
        // A run reaching the row's end has no later span to push it out.
        if (runEnd > runFirst)
            blendRun();
    }
}
