/*
 * Paints the interface's small pictures in code, building a Canvas and returning it as an Image.
 * Skins start from a noisy or striped 64-pixel tile, to which some add scratches or pebbles
 * repeated across the edges. Cursors go through CursorCanvas, which collects shapes as flags and
 * settles the colours at the end, since the rim depends on the finished outline. Arrow and login
 * icons lay a dark shape down first and a light one over it.
 */
#include "InterfaceArt.h"

#include "Canvas.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int Tile = 64;

// The amount is a fraction of the full range: 0.1 adds 25.5 to each colour channel, clamped to 0
// to 255 so that the byte cannot wrap. Alpha stays as it was.
Rgba Shade(Rgba base, float amount) {
    auto channel = [amount](uint8_t v) { return uint8_t(std::clamp(v + amount * 255.0f, 0.0f, 255.0f)); };
    return {channel(base.r), channel(base.g), channel(base.b), base.a};
}

// Base colour varied by seamless noise of the given strength and grain.
Canvas NoisyTile(Rgba base, float strength, float cells, uint32_t seed) {
    Canvas tile(Tile, Tile);
    // The tile spans this many noise cells and the noise is given the same number as its period,
    // so cells must be whole: 8.5 would be cut to a period of 8 and leave a seam.
    int period = int(cells);
    for (int y = 0; y < Tile; ++y)
        for (int x = 0; x < Tile; ++x) {
            // Centred on zero, so noise from 0 to 1 both darkens and lightens: strength 0.16
            // shifts a channel by at most about 20.
            float n = FractalNoise(x * cells / Tile, y * cells / Tile, seed, 3, period) - 0.5f;
            tile.Set(x, y, Shade(base, n * strength));
        }
    return tile;
}

Canvas Stripes(Rgba dark, Rgba light) {
    Canvas tile(Tile, Tile);
    for (int y = 0; y < Tile; ++y)
        for (int x = 0; x < Tile; ++x) {
            // Diagonal bands of 8 pixels; 64 is a multiple of the period, so the tile repeats.
            int band = (x + y) % 16;
            float edge = band < 8 ? 1.0f : 0.0f;
            // The first pixel of a band is a half-and-half mix, softening the diagonal step.
            if (band == 0 || band == 8)
                edge = 0.5f;
            float grain = (Hash01(x, y, 77) - 0.5f) * 0.02f;
            tile.Set(x, y, Shade(Mix(dark, light, edge), grain));
        }
    return tile;
}

// Scratches wrap around the tile's edges so that tiling shows no seams.
void Scratches(Canvas& tile, uint32_t seed) {
    for (int i = 0; i < 14; ++i) {
        float x0 = Hash01(i, 1, seed) * Tile, y0 = Hash01(i, 2, seed) * Tile;
        float angle = -0.6f + Hash01(i, 3, seed) * 0.5f;
        float length = 10 + Hash01(i, 4, seed) * 26;
        float x1 = x0 + std::cos(angle) * length, y1 = y0 + std::sin(angle) * length;
        Rgba c = Hash01(i, 5, seed) < 0.5f ? Rgba{80, 80, 86, 70} : Rgba{8, 8, 10, 90};
        // With hashes from 0 to 1 a scratch is at most 36 pixels long, less than a tile, so copies
        // shifted by one tile in either direction cover what crosses an edge or corner.
        for (int dx : {-Tile, 0, Tile})
            for (int dy : {-Tile, 0, Tile})
                tile.Line(x0 + dx, y0 + dy, x1 + dx, y1 + dy, 0.8f, c);
    }
}

void Pebbles(Canvas& tile, uint32_t seed) {
    // A separate second argument to the hash for position, radius and colour lets them vary
    // independently.
    for (int i = 0; i < 18; ++i) {
        float x = Hash01(i, 7, seed) * Tile, y = Hash01(i, 8, seed) * Tile;
        float r = 0.8f + Hash01(i, 9, seed) * 1.6f;
        Rgba c = Hash01(i, 10, seed) < 0.6f ? Rgba{40, 28, 18, 110} : Rgba{140, 112, 82, 70};
        // Repeated like the scratches, so a pebble cut by one edge continues at the opposite one.
        for (int dx : {-Tile, 0, Tile})
            for (int dy : {-Tile, 0, Tile})
                tile.FillCircle(x + dx, y + dy, r, c);
    }
}

// Cursor colours; a transparent pixel keeps a red byte of neither 0 nor 255.
constexpr Rgba Black{0, 0, 0, 255};
constexpr Rgba White{255, 255, 255, 255};
constexpr Rgba Clear{128, 128, 128, 0};

// Even-odd test: follows a ray running right from the point and toggles at each edge it crosses.
// The half-open comparison of y counts a shared vertex once and skips horizontal edges, which
// keeps the divisor from being zero. An empty polygon gives false, as the loop never runs.
bool Inside(const std::vector<Point>& polygon, float px, float py) {
    bool in = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point &a = polygon[i], &b = polygon[j];
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// Two-colour shapes: white inside, a black rim of one pixel, and black lines drawn inside.
class CursorCanvas {
public:
    bool filled[32][32] = {};
    // Takes effect only where filled is set too; marks outside the shape stay transparent.
    bool ink[32][32] = {};

    void AddPolygon(const std::vector<Point>& polygon) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (Inside(polygon, x + 0.5f, y + 0.5f))
                    filled[y][x] = true;
    }
    void AddRing(float cx, float cy, float inner, float outer) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                if (d >= inner && d <= outer)
                    filled[y][x] = true;
            }
    }
    // The client takes a cursor's rows in the order the file stores them, top row first, while
    // pictures store their bottom row first: so the cursor is painted upside down.
    Image ToImage() const {
        Canvas canvas(32, 32, Clear);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                if (!filled[y][x])
                    continue;
                // The border tests come first and short-circuit, so the neighbour lookups never
                // index outside the 32 by 32 arrays. The inner edge of a ring gets its rim in the
                // same way.
                bool rim = x == 0 || y == 0 || x == 31 || y == 31 || !filled[y - 1][x] || !filled[y + 1][x] ||
                           !filled[y][x - 1] || !filled[y][x + 1];
                canvas.Set(x, 31 - y, rim || ink[y][x] ? Black : White);
            }
        return canvas.ToImage();
    }
};

// The tip starts above the picture so that the hot-spot pixel (0, 0) belongs to the pointer.
const std::vector<Point> Pointer = {{0, -1},        {0, 18},    {4.5f, 14},    {7.5f, 20.5f},
                                    {10.5f, 19.5f}, {7.5f, 13}, {13.5f, 12.5f}};

} // namespace

Image MakeSkin(Skin skin) {
    switch (skin) {
    case Skin::Earth: {
        Canvas tile = NoisyTile({84, 62, 42, 255}, 0.16f, 8, 11);
        Pebbles(tile, 12);
        return tile.ToImage();
    }
    case Skin::Dust:
        return NoisyTile({90, 84, 74, 255}, 0.12f, 16, 21).ToImage();
    case Skin::DarkScratches: {
        Canvas tile = NoisyTile({34, 34, 37, 255}, 0.05f, 8, 31);
        Scratches(tile, 32);
        return tile.ToImage();
    }
    case Skin::LightStripes:
        return Stripes({70, 70, 73, 255}, {80, 80, 84, 255}).ToImage();
    case Skin::DarkStripes:
        return Stripes({22, 22, 25, 255}, {30, 30, 34, 255}).ToImage();
    case Skin::ModernSlate:
        return NoisyTile({42, 50, 60, 255}, 0.05f, 8, 41).ToImage();
    // Leaves the switch for the tile below, which also serves a value outside the enumeration.
    case Skin::ModernDark:
        break;
    }
    return NoisyTile({25, 26, 29, 255}, 0.03f, 8, 51).ToImage();
}

Image MakeArrowIcon(ArrowDirection direction) {
    // Drawn pointing up, then turned.
    std::vector<Point> rim = {{0.2f, 8.2f}, {5, 1.2f}, {9.8f, 8.2f}};
    std::vector<Point> head = {{1.6f, 7.4f}, {5, 2.4f}, {8.4f, 7.4f}};
    // Mirrors or transposes within the 10-pixel square: the tip (5, 1.2) becomes (5, 8.8) for
    // down, (1.2, 5) for left and (8.8, 5) for right.
    auto turn = [direction](std::vector<Point> points) {
        for (Point& p : points) {
            float x = p.x, y = p.y;
            switch (direction) {
            case ArrowDirection::Up:
                break;
            case ArrowDirection::Down:
                p = {x, 10 - y};
                break;
            case ArrowDirection::Left:
                p = {y, x};
                break;
            case ArrowDirection::Right:
                p = {10 - y, x};
                break;
            }
        }
        return points;
    };
    Canvas icon(10, 10);
    icon.FillPolygon(turn(rim), {10, 10, 12, 200});
    icon.FillPolygon(turn(head), {224, 220, 210, 255});
    return icon.ToImage();
}

Image MakeCloseIcon() {
    Canvas icon(12, 12);
    const Rgba light{220, 220, 220, 255};
    icon.Line(3, 3, 9, 9, 1.6f, light);
    icon.Line(9, 3, 3, 9, 1.6f, light);
    return icon.ToImage();
}

Image MakeCursor(CursorKind kind) {
    CursorCanvas cursor;
    // Shapes are merged as flags, so where two of them touch no rim appears between them.
    cursor.AddPolygon(Pointer);
    if (kind == CursorKind::Drag) {
        // A small parcel being carried.
        cursor.AddPolygon({{15, 17}, {29, 17}, {29, 29}, {15, 29}});
        for (int x = 16; x < 29; ++x)
            cursor.ink[22][x] = true;
        for (int y = 18; y < 29; ++y)
            cursor.ink[y][22] = true;
    } else {
        // A magnifying glass: look closer.
        cursor.AddRing(21.5f, 20.5f, 3.2f, 6.2f);
        cursor.AddPolygon({{24.5f, 25.5f}, {26.5f, 23.5f}, {31, 28}, {29, 30}});
    }
    return cursor.ToImage();
}

Image MakeMousePicture(bool leftLit) {
    Canvas mouse(32, 48);
    const Rgba body{198, 200, 206, 255}, edge{36, 38, 44, 255}, lit{255, 176, 48, 255},
        other{110, 160, 220, 255};
    mouse.FillRoundedRect(2, 2, 28, 44, 13, edge);
    mouse.FillRoundedRect(3.2f, 3.2f, 25.6f, 41.6f, 12, body);
    // The lit button, and the other one in a quieter colour in the smart mode picture.
    Canvas buttons(32, 48);
    buttons.FillRect(leftLit ? 3 : 16, 3, 13, 16, lit);
    if (leftLit)
        buttons.FillRect(16, 3, 13, 16, WithAlpha(other, 160));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 32; ++x) {
            Rgba b = buttons.Get(x, y);
            Rgba m = mouse.Get(x, y);
            // Colour goes only onto fully opaque pixels whose red equals the body's 198, so the
            // rectangles stop at the rounded outline and leave the dark edge (red 36) alone.
            if (b.a && m.r == body.r && m.a == 255)
                mouse.Blend(x, y, b);
        }
    // The dividing lines come after the colouring, so they stay dark over the seam at column 16
    // and below the buttons at row 19.
    mouse.Line(16, 3, 16, 19, 1.2f, edge);
    mouse.Line(3, 19, 29, 19, 1.2f, edge);
    mouse.FillRoundedRect(14.5f, 8, 3, 7, 1.5f, edge);
    mouse.Line(9, 30, 23, 30, 1, WithAlpha(edge, 60));
    return mouse.ToImage();
}

Image MakeLoginIcon(LoginIcon icon) {
    Canvas c(20, 20);
    const Rgba light{226, 222, 212, 255}, shadow{0, 0, 0, 150};
    // Runs the drawing twice, first as a translucent shadow one pixel right and down, then in the
    // light colour at its own place.
    auto both = [&](auto draw) {
        draw(1.0f, shadow);
        draw(0.0f, light);
    };
    switch (icon) {
    case LoginIcon::Forget: // a waste bin
        both([&](float o, Rgba col) {
            c.FillRoundedRect(4 + o, 3 + o, 12, 2, 1, col);
            c.FillRect(int(8 + o), int(1 + o), 4, 2, col);
            c.FillPolygon({{5 + o, 6 + o}, {15 + o, 6 + o}, {14 + o, 18 + o}, {6 + o, 18 + o}}, col);
        });
        // Kept out of both, since these ribs are dark lines on the light bin and take no shadow.
        for (float x : {8.0f, 10.0f, 12.0f})
            c.Line(x, 8, x, 16, 1, {70, 66, 60, 255});
        break;
    case LoginIcon::SwitchMode: // two arrows chasing each other
        both([&](float o, Rgba col) {
            c.Line(4 + o, 7 + o, 15 + o, 7 + o, 2, col);
            c.FillPolygon({{13 + o, 3 + o}, {18 + o, 7 + o}, {13 + o, 11 + o}}, col);
            c.Line(5 + o, 14 + o, 16 + o, 14 + o, 2, col);
            c.FillPolygon({{7 + o, 10 + o}, {2 + o, 14 + o}, {7 + o, 18 + o}}, col);
        });
        break;
    case LoginIcon::SavedAccounts: // a person
        both([&](float o, Rgba col) {
            c.FillCircle(10 + o, 6.5f + o, 4, col);
            c.FillRoundedRect(3 + o, 12 + o, 14, 8, 4, col);
        });
        break;
    case LoginIcon::Password: // a key
        both([&](float o, Rgba col) {
            c.StrokeCircle(6 + o, 10 + o, 3.5f, 2.2f, col);
            c.Line(9.5f + o, 10 + o, 18 + o, 10 + o, 2.2f, col);
            c.Line(14 + o, 10 + o, 14 + o, 14 + o, 2, col);
            c.Line(17 + o, 10 + o, 17 + o, 13 + o, 2, col);
        });
        break;
    }
    return c.ToImage();
}
