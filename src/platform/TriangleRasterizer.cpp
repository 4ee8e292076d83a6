/*
 * Draws one triangle into a surface in software, row by row. The corners become three edge
 * functions and one linear plane for each colour channel and texture coordinate. On each row the
 * edges narrow the clip range to a span of pixels, and the planes are evaluated at its left end
 * and then stepped by their x gradient. Each pixel's colour, modulated by a texture sample if
 * there is one, goes through Combine with what the target holds. The edge signs and the gradients
 * rely on a positive area, which RasterizeTriangle establishes first.
 */
#include "platform/TriangleRasterizer.h"

#include "platform/IDirect3DSurface9.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// One edge as A x + B y + C, positive inside; pixels on it belong to the triangle only on its
// top or left side, so that triangles sharing an edge never both draw its pixels.
struct Edge {
    float a, b, c;
    bool inclusive;
};

// Positive lies to the right of an upward edge and below a rightward one, y growing downwards.
// From (0,0) to (4,0) gives a = 0, b = 4, c = 0: the value 4y is positive below, so this is a top
// edge and inclusive. A left edge has a > 0.
Edge MakeEdge(const TransformedVertex& from, const TransformedVertex& to) {
    Edge e;
    e.a = from.y - to.y;
    e.b = to.x - from.x;
    e.c = -(e.a * from.x + e.b * from.y);
    e.inclusive = e.a > 0 || (e.a == 0 && e.b > 0);
    return e;
}

// A value across the triangle as value(x, y) = at0 + dx (x - x0) + dy (y - y0).
struct Plane {
    float at0, dx, dy;
};

// Solves for the two gradients from the differences to v0; area is twice the triangle's and must
// not be 0. With corners (0,0), (4,0), (0,4), area 16 and values 0, 8, 0, dx is 8 * 4 / 16 = 2 and
// dy is 0.
Plane MakePlane(float f0, float f1, float f2, const TransformedVertex& v0, const TransformedVertex& v1,
                const TransformedVertex& v2, float area) {
    return {f0, ((f1 - f0) * (v2.y - v0.y) - (f2 - f0) * (v1.y - v0.y)) / area,
            ((f2 - f0) * (v1.x - v0.x) - (f1 - f0) * (v2.x - v0.x)) / area};
}

float Channel(D3DCOLOR color, int shift) { return static_cast<float>((color >> shift) & 0xff); }

struct Colour {
    float r, g, b, a;
};

// Coordinates beyond the border repeat the nearest edge texel, so Sample may ask for neighbours
// outside the picture. A format without alpha reads as opaque.
Colour Texel(const IDirect3DSurface9& texture, int x, int y) {
    x = std::clamp(x, 0, static_cast<int>(texture.width) - 1);
    y = std::clamp(y, 0, static_cast<int>(texture.height) - 1);
    const uint32_t p = texture.Row(y)[x];
    return {Channel(p, 16), Channel(p, 8), Channel(p, 0), texture.KeepsAlpha() ? Channel(p, 24) : 255.0f};
}

Colour Sample(const IDirect3DSurface9& texture, float u, float v, bool linear) {
    const float fx = u * static_cast<float>(texture.width);
    const float fy = v * static_cast<float>(texture.height);
    if (!linear)
        return Texel(texture, static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
    // Texel i has its centre at i + 0.5, hence the shift. With width 4 and u = 0.5, fx is 2 and sx
    // 1.5, so texels 1 and 2 weigh half each. Floor, unlike a plain cast, keeps the weights in 0
    // to 1 for negative positions: sx = -0.25 gives x0 = -1 and tx = 0.75.
    const float sx = fx - 0.5f, sy = fy - 0.5f;
    const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
    const float tx = sx - static_cast<float>(x0), ty = sy - static_cast<float>(y0);
    const Colour c00 = Texel(texture, x0, y0), c10 = Texel(texture, x0 + 1, y0);
    const Colour c01 = Texel(texture, x0, y0 + 1), c11 = Texel(texture, x0 + 1, y0 + 1);
    auto mix = [&](float p00, float p10, float p01, float p11) {
        return (p00 * (1 - tx) + p10 * tx) * (1 - ty) + (p01 * (1 - tx) + p11 * tx) * ty;
    };
    return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
            mix(c00.a, c10.a, c01.a, c11.a)};
}

// The factor a blend value stands for, for one channel; source and destination in 0 to 255.
float Factor(D3DBLEND blend, float sourceAlpha, float destinationChannel) {
    switch (blend) {
    case D3DBLEND_ZERO:
        return 0;
    case D3DBLEND_SRCALPHA:
        return sourceAlpha / 255;
    case D3DBLEND_INVSRCALPHA:
        return 1 - sourceAlpha / 255;
    case D3DBLEND_DESTCOLOR:
        return destinationChannel / 255;
    // D3DBLEND_ONE ends here, and so does any value without a case above.
    default:
        return 1;
    }
}

// Clamps first, since blending can exceed 255, then rounds to nearest: 127.5 becomes 128.
uint32_t Byte(float value) { return static_cast<uint32_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f); }

uint32_t Combine(const RasterState& s, const Colour& src, uint32_t dst) {
    if (!s.blend)
        return Byte(src.a) << 24 | Byte(src.r) << 16 | Byte(src.g) << 8 | Byte(src.b);
    // Blending works on 0 to 255 floats. With source 200, alpha 51, destination 100 and the
    // factors SRCALPHA and INVSRCALPHA, the result is 200 * 0.2 + 100 * 0.8 = 120. Alpha has its
    // own pair of factors.
    const float dr = Channel(dst, 16), dg = Channel(dst, 8), db = Channel(dst, 0);
    const float da = s.target->KeepsAlpha() ? Channel(dst, 24) : 255.0f;
    const float r = src.r * Factor(s.source, src.a, dr) + dr * Factor(s.destination, src.a, dr);
    const float g = src.g * Factor(s.source, src.a, dg) + dg * Factor(s.destination, src.a, dg);
    const float b = src.b * Factor(s.source, src.a, db) + db * Factor(s.destination, src.a, db);
    const float a = src.a * Factor(s.sourceAlpha, src.a, da) + da * Factor(s.destinationAlpha, src.a, da);
    return Byte(a) << 24 | Byte(r) << 16 | Byte(g) << 8 | Byte(b);
}

// The whole-numbered x of the row's pixels on the inside of the edge, narrowing [left, right].
bool NarrowToEdge(const Edge& e, float y, int& left, int& right) {
    const float rest = e.b * y + e.c;
    // A horizontal edge has no crossing in x: it takes or rejects the whole row, and false means
    // rejected.
    if (e.a == 0)
        return e.inclusive ? rest >= 0 : rest > 0;
    // The edge crosses the row at x = t. If t is exactly 3, a left edge starts its span at 3 while
    // a right edge ends its span at 2, so pixel 3 goes to one of two neighbours only. The range
    // may come out empty (left > right), which the caller has to check.
    const float t = -rest / e.a;
    if (e.a > 0)
        left = std::max(left, static_cast<int>(e.inclusive ? std::ceil(t) : std::floor(t) + 1));
    else
        right = std::min(right, static_cast<int>(e.inclusive ? std::floor(t) : std::ceil(t) - 1));
    return true;
}

} // namespace

// Both windings are drawn; nothing is culled. The target's pixels are read as well as written when
// blending, so the order of overlapping triangles matters.
void RasterizeTriangle(const RasterState& s, const TransformedVertex& a, const TransformedVertex& b,
                       const TransformedVertex& c) {
    if (!s.target)
        return;
    const TransformedVertex* v0 = &a;
    const TransformedVertex* v1 = &b;
    const TransformedVertex* v2 = &c;
    float area = (v1->x - v0->x) * (v2->y - v0->y) - (v2->x - v0->x) * (v1->y - v0->y);
    // Written as a negation so that a NaN area is turned away together with a zero one, before
    // anything divides by it.
    if (!(std::fabs(area) > 0))
        return;
    // Swapping two corners flips the sign of the area, giving the edges their positive inside. The
    // planes are built afterwards from the same swapped corners, so values stay with their
    // positions.
    if (area < 0) {
        std::swap(v1, v2);
        area = -area;
    }
    const Edge edges[3] = {MakeEdge(*v0, *v1), MakeEdge(*v1, *v2), MakeEdge(*v2, *v0)};
    int clipLeft = 0, clipTop = 0;
    int clipRight = static_cast<int>(s.target->width) - 1, clipBottom = static_cast<int>(s.target->height) - 1;
    // The scissor can only shrink the target's bounds, which keeps row writes inside the surface.
    // Its right and bottom are exclusive: a right of 10 makes 9 the last column.
    if (s.scissor) {
        clipLeft = std::max(clipLeft, static_cast<int>(s.scissorRect.left));
        clipTop = std::max(clipTop, static_cast<int>(s.scissorRect.top));
        clipRight = std::min(clipRight, static_cast<int>(s.scissorRect.right) - 1);
        clipBottom = std::min(clipBottom, static_cast<int>(s.scissorRect.bottom) - 1);
    }
    const float minY = std::min({v0->y, v1->y, v2->y}), maxY = std::max({v0->y, v1->y, v2->y});
    const int top = std::max(clipTop, static_cast<int>(std::ceil(minY)));
    const int bottom = std::min(clipBottom, static_cast<int>(std::floor(maxY)));

    auto plane = [&](float f0, float f1, float f2) { return MakePlane(f0, f1, f2, *v0, *v1, *v2, area); };
    const Plane r = plane(Channel(v0->color, 16), Channel(v1->color, 16), Channel(v2->color, 16));
    const Plane g = plane(Channel(v0->color, 8), Channel(v1->color, 8), Channel(v2->color, 8));
    const Plane bl = plane(Channel(v0->color, 0), Channel(v1->color, 0), Channel(v2->color, 0));
    const Plane al = plane(Channel(v0->color, 24), Channel(v1->color, 24), Channel(v2->color, 24));
    const Plane u = plane(v0->u, v1->u, v2->u);
    const Plane v = plane(v0->v, v1->v, v2->v);
    const float x0 = v0->x, y0 = v0->y;
    bool linear = s.linear;
    if (linear && s.texture) {
        // A picture drawn at its size on whole pixels samples texel centres, where linear
        // filtering gives the texels themselves: sampled as such, at a fraction of the cost.
        const float w = static_cast<float>(s.texture->width), h = static_cast<float>(s.texture->height);
        auto near = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
        // Texture position, in texels, at the first whole pixel from v0. With x0 = -0.5, u = 0
        // there and one texel per pixel, pixel 0 lands on 0.5, a texel centre.
        const float atPixel = (u.at0 + u.dx * (std::ceil(x0) - x0) + u.dy * (std::ceil(y0) - y0)) * w;
        const float vAtPixel = (v.at0 + v.dx * (std::ceil(x0) - x0) + v.dy * (std::ceil(y0) - y0)) * h;
        // Needs a step of one texel per pixel along each axis, mirrored or not, no rotation, and a
        // centre hit at that pixel; the unit step then carries the hit to the others.
        linear = !(near(std::fabs(u.dx * w), 1) && near(u.dy, 0) && near(v.dx, 0) && near(std::fabs(v.dy * h), 1) &&
                   near(atPixel - std::floor(atPixel), 0.5f) && near(vAtPixel - std::floor(vAtPixel), 0.5f));
    }

    for (int y = top; y <= bottom; ++y) {
        const auto fy = static_cast<float>(y);
        int left = clipLeft, right = clipRight;
        bool inside = true;
        for (const Edge& e : edges)
            inside = inside && NarrowToEdge(e, fy, left, right);
        if (!inside || left > right)
            continue;
        // The planes count from v0, not from the target's origin.
        const float startX = static_cast<float>(left) - x0, rowY = fy - y0;
        auto at = [&](const Plane& p) { return p.at0 + p.dx * startX + p.dy * rowY; };
        Colour shade{at(r), at(g), at(bl), at(al)};
        float tu = at(u), tv = at(v);
        uint32_t* row = s.target->Row(y);
        for (int x = left; x <= right; ++x) {
            Colour src = shade;
            if (s.texture) {
                const Colour t = Sample(*s.texture, tu, tv, linear);
                src = {t.r * shade.r / 255, t.g * shade.g / 255, t.b * shade.b / 255, t.a * shade.a / 255};
            }
            uint32_t out = Combine(s, src, row[x]);
            // A target without alpha keeps its top byte at 255, the value Combine assumes for it.
            row[x] = s.target->KeepsAlpha() ? out : (out | 0xff000000u);
            // Advances for every pixel, textured or not, to stay in step with x.
            shade.r += r.dx, shade.g += g.dx, shade.b += bl.dx, shade.a += al.dx;
            tu += u.dx, tv += v.dx;
        }
    }
}
