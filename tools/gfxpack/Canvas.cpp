/*
 * Paints small pictures in memory by turning shapes into coverage per pixel and laying their
 * colour over what is already there. Circles, rounded rectangles and lines hand a signed distance
 * to FillDistance, while polygons count sample points instead. Both routes, like rectangles, masks
 * and whole canvases, end in Blend, which clips to the picture and does the alpha arithmetic, so
 * later shapes cover earlier ones. ToImage then copies the pixels into the byte and row order of
 * the graphics file.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Needs t within 0 to 1, which Mix ensures by clamping; beyond that the result could leave the
// range of a byte. The subtraction is done in int, so b may be smaller than a.
uint8_t Lerp8(uint8_t a, uint8_t b, float t) {
    return uint8_t(std::lround(a + (b - a) * t));
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Measures from a box shrunk by r on each side, then takes r off again, which rounds the corners.
// For a 20 by 10 box with r = 3, the centre has qx = -7 and qy = -2, giving -2 - 3 = -5: five
// pixels inside the nearest edge.
float RoundedRectDistance(float px, float py, float cx, float cy, float hw, float hh, float r) {
    float qx = std::fabs(px - cx) - (hw - r);
    float qy = std::fabs(py - cy) - (hh - r);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

} // namespace

Rgba Mix(Rgba from, Rgba to, float t) {
    t = Clamp01(t);
    return {Lerp8(from.r, to.r, t), Lerp8(from.g, to.g, t), Lerp8(from.b, to.b, t), Lerp8(from.a, to.a, t)};
}

Rgba WithAlpha(Rgba c, uint8_t a) {
    return {c.r, c.g, c.b, a};
}

uint8_t Mask::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    return coverage[size_t(y) * width + x];
}

Canvas::Canvas(int width, int height, Rgba fill)
    : width(width), height(height), pixels(size_t(width) * height, fill) {}

Rgba Canvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {};
    return pixels[size_t(y) * width + x];
}

void Canvas::Set(int x, int y, Rgba c) {
    if (x >= 0 && y >= 0 && x < width && y < height)
        pixels[size_t(y) * width + x] = c;
}

// Source-over for straight alpha: colours are weighted by their alpha and divided by the resulting
// alpha. White at half coverage becomes grey 128 on opaque black, but on a transparent pixel it
// stays 255 with alpha 128, so soft edges get no dark fringe.
void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0.0f)
        return;
    Rgba& d = pixels[size_t(y) * width + x];
    float sa = c.a / 255.0f * Clamp01(coverage);
    float da = d.a / 255.0f;
    float oa = sa + da * (1.0f - sa);
    // Both colours are fully transparent here, and the division by oa below would be by zero.
    if (oa <= 0.0f) {
        d = {};
        return;
    }
    auto channel = [&](uint8_t s, uint8_t dst) {
        return uint8_t(std::lround((s * sa + dst * da * (1.0f - sa)) / oa));
    };
    d = {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), uint8_t(std::lround(oa * 255.0f))};
}

void Canvas::FillRect(int x, int y, int w, int h, Rgba c) {
    for (int j = std::max(y, 0); j < std::min(y + h, height); ++j)
        for (int i = std::max(x, 0); i < std::min(x + w, width); ++i)
            Blend(i, j, c);
}

template <class Distance>
void Canvas::FillDistance(float x0, float y0, float x1, float y1, Rgba c, Distance distance) {
    // The box grows by one pixel on each side because the soft edge reaches half a pixel beyond
    // the shape, then it is clipped to the canvas.
    int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
    int ix1 = std::min(width, int(std::ceil(x1)) + 1), iy1 = std::min(height, int(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x)
            Blend(x, y, c, 0.5f - distance(x + 0.5f, y + 0.5f));
}

void Canvas::FillCircle(float cx, float cy, float radius, Rgba c) {
    FillDistance(cx - radius, cy - radius, cx + radius, cy + radius, c,
                 [&](float px, float py) { return std::hypot(px - cx, py - cy) - radius; });
}

void Canvas::StrokeCircle(float cx, float cy, float radius, float lineWidth, Rgba c) {
    float outer = radius + lineWidth / 2;
    FillDistance(cx - outer, cy - outer, cx + outer, cy + outer, c, [&](float px, float py) {
        return std::fabs(std::hypot(px - cx, py - cy) - radius) - lineWidth / 2;
    });
}

void Canvas::FillRoundedRect(float x, float y, float w, float h, float radius, Rgba c) {
    // A radius above half the shorter side would make the shrunk box negative; at exactly half,
    // the short ends become semicircles.
    float r = std::min({radius, w / 2, h / 2});
    FillDistance(x, y, x + w, y + h, c, [&](float px, float py) {
        return RoundedRectDistance(px, py, x + w / 2, y + h / 2, w / 2, h / 2, r);
    });
}

void Canvas::Line(float x0, float y0, float x1, float y1, float lineWidth, Rgba c) {
    float half = lineWidth / 2;
    float dx = x1 - x0, dy = y1 - y0;
    // Keeps the division below defined when both ends coincide; the line then becomes a round dot.
    float length2 = std::max(dx * dx + dy * dy, 1e-6f);
    FillDistance(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half,
                 std::max(y0, y1) + half, c, [&](float px, float py) {
                     // t is the nearest point along the segment. Clamping it to the ends gives the
                     // line round caps that reach half its width past each end.
                     float t = Clamp01(((px - x0) * dx + (py - y0) * dy) / length2);
                     return std::hypot(px - x0 - t * dx, py - y0 - t * dy) - half;
                 });
}

void Canvas::FillPolygon(const std::vector<Point>& points, Rgba c) {
    if (points.size() < 3)
        return;
    float minY = points[0].y, maxY = minY;
    for (const Point& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Even-odd rule on a 4 by 4 grid of samples per pixel, one span list per sample row.
    constexpr int Samples = 4;
    std::vector<float> coverage(static_cast<size_t>(width));
    std::vector<float> crossings;
    for (int y = std::max(0, int(std::floor(minY))); y < std::min(height, int(std::ceil(maxY))); ++y) {
        // Coverage is summed over the four sample rows and blended once per pixel; blending each
        // row separately would give a different opacity.
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        int first = width, last = -1;
        for (int sy = 0; sy < Samples; ++sy) {
            float py = y + (sy + 0.5f) / Samples;
            crossings.clear();
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Point &a = points[i], &b = points[j];
                // The half-open test counts a vertex lying on the sample row once for the two
                // edges passing through it, and skips horizontal edges, so b.y - a.y is not zero.
                if ((a.y > py) != (b.y > py))
                    crossings.push_back((b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x);
            }
            std::sort(crossings.begin(), crossings.end());
            for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
                // Samples sit at x + (sx + 0.5) / 4; count those inside [from, to).
                float from = crossings[k] * Samples - 0.5f, to = crossings[k + 1] * Samples - 0.5f;
                // A span from 2.0 to 3.0 gives from = 7.5 and to = 11.5, hence samples 8 to 11:
                // the four of pixel 2. They add 4/16, and four such rows make full coverage.
                int s0 = std::max(0, int(std::ceil(from))),
                    s1 = std::min(width * Samples, int(std::ceil(to)));
                for (int sample = s0; sample < s1; ++sample)
                    coverage[sample / Samples] += 1.0f / (Samples * Samples);
                if (s0 < s1) {
                    first = std::min(first, s0 / Samples);
                    last = std::max(last, (s1 - 1) / Samples);
                }
            }
        }
        for (int x = first; x <= last; ++x)
            Blend(x, y, c, coverage[x]);
    }
}

void Canvas::DrawMask(const Mask& mask, int x, int y, Rgba c) {
    for (int j = 0; j < mask.height; ++j)
        for (int i = 0; i < mask.width; ++i)
            Blend(x + i, y + j, c, mask.At(i, j) / 255.0f);
}

void Canvas::Draw(const Canvas& other, int x, int y) {
    for (int j = 0; j < other.height; ++j)
        for (int i = 0; i < other.width; ++i)
            Blend(x + i, y + j, other.Get(i, j));
}

Image Canvas::ToImage() const {
    Image image;
    // The size is passed as 16 bits, so both sides must fit. The loop writes four bytes per pixel
    // with no gap between rows.
    uint8_t* out = image.Allocate(uint16_t(width), uint16_t(height));
    for (int row = height - 1; row >= 0; --row)
        for (int x = 0; x < width; ++x, out += 4) {
            Rgba c = pixels[size_t(row) * width + x];
            out[0] = c.b;
            out[1] = c.g;
            out[2] = c.r;
            out[3] = c.a;
        }
    return image;
}
