#pragma once
#include "engine/PixelRect.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A grid of corner colours as GraphicsEngine::FillShadedGrid takes it, worked out pixel by pixel
// for engines that draw on the processor: one picture of the whole grid costs there a fraction of
// its triangles one by one.
class ShadedGrid {
public:
    // corners: columns by rows 0xAABBGGRR words, row after row; corner (i, j) at
    // (x + i * cell, y + j * cell).
    ShadedGrid(const uint32_t* corners, int columns, int rows, float x, float y, float cell);

    // False for a null pointer, fewer than two columns or rows, or a cell not above 0.
    bool Valid() const;
    // The pixels whose centres lie in a cell having a corner with any bit of the mask set; every
    // covered pixel for a mask of all bits. Empty when no corner has one.
    PixelRect Reach(uint32_t mask) const;
    // The pixels of the area as 0xAARRGGBB words, row after row with `pitch` words from one row's
    // start to the next, each the colour at its centre on its cell's two triangles (top-left,
    // bottom-right, bottom-left; top-left, top-right, bottom-right), channels cut to whole numbers
    // as the triangle rasteriser does. Pixels beyond the grid take its nearest edge cell.
    void Draw(const PixelRect& area, uint32_t* pixels, int pitch);
    // The same pixels blended onto the window's pixels of the area as BlendRow blends in the mode.
    void BlendOnto(const PixelRect& area, uint32_t* pixels, int pitch, int mode);

private:
    // Where a pixel's centre falls along one axis: the cell and how far into it (0 to 1).
    struct Place {
        int cell;
        float part;
    };
    Place Locate(int pixel, float origin, int cells) const;
    // The corners' channels and the places of the area's columns, for WalkRow.
    void Prepare(const PixelRect& area);
    // The prepared area's pixels in the window row py, a cell at a time: span(first, end, colour,
    // true) for the columns [first, end) of a cell of one colour (0xAARRGGBB), else the cell's
    // pixels written to shaded[first] to shaded[end - 1] and span(first, end, 0, false).
    template <typename Span>
    void WalkRow(int py, uint32_t* shaded, Span span) const;

    const uint32_t* corners;
    int columns;
    int rows;
    float x;
    float y;
    float cell;
    // The corners' red, green, blue and alpha, and the places of the area's columns.
    std::vector<std::array<float, 4>> channels;
    std::vector<Place> columnPlaces;
    // The area's columns cell by cell: [first, end) lie in the cell.
    struct CellSpan {
        int cell;
        size_t first;
        size_t end;
    };
    std::vector<CellSpan> cellSpans;
    // One row of the grid's pixels, blended from here.
    std::vector<uint32_t> row;
};
