#pragma once
#include "engine/Image.h"

#include <cstdint>
#include <vector>

// Colour with straight (not premultiplied) alpha.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

Rgba Mix(Rgba from, Rgba to, float t);
Rgba WithAlpha(Rgba c, uint8_t a);

struct Point {
    float x, y;
};

// 8-bit coverage, as fonts render it.
struct Mask {
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;
    uint8_t At(int x, int y) const;
};

// A picture to paint on, top row first, with anti-aliased shapes. Shapes are given in pixel
// coordinates where pixel (x, y) covers the square from (x, y) to (x + 1, y + 1).
class Canvas {
public:
    Canvas(int width, int height, Rgba fill = {});

    int Width() const { return width; }
    int Height() const { return height; }
    Rgba Get(int x, int y) const;
    void Set(int x, int y, Rgba c);
    // Paints c over the pixel with the given share of coverage.
    void Blend(int x, int y, Rgba c, float coverage = 1.0f);

    void FillRect(int x, int y, int w, int h, Rgba c);
    void FillCircle(float cx, float cy, float radius, Rgba c);
    void StrokeCircle(float cx, float cy, float radius, float lineWidth, Rgba c);
    void FillRoundedRect(float x, float y, float w, float h, float radius, Rgba c);
    void Line(float x0, float y0, float x1, float y1, float lineWidth, Rgba c);
    void FillPolygon(const std::vector<Point>& points, Rgba c);
    // The mask's coverage as alpha of c, its top-left corner at (x, y).
    void DrawMask(const Mask& mask, int x, int y, Rgba c);
    void Draw(const Canvas& other, int x, int y);

    // The picture as the graphics file stores it: blue, green, red, alpha; bottom row first.
    Image ToImage() const;

private:
    int width, height;
    std::vector<Rgba> pixels;

    // Paints c wherever the signed distance (negative inside) is below half a pixel.
    template <class Distance> void FillDistance(float x0, float y0, float x1, float y1, Rgba c, Distance d);
};
