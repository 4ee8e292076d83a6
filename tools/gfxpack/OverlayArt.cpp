#include "OverlayArt.h"

#include "Canvas.h"

#include <vector>

namespace {

constexpr Rgba ArrowYellow{250, 210, 60, 255};
constexpr Rgba Outline{40, 25, 5, 255};

enum class Pointing { Down, Left, Up, Right };

// A 32 by 32 arrow pointing the given way, outlined so that it shows on grass and on windows.
Image Arrow(Pointing pointing) {
    std::vector<Point> down{{10, 2}, {22, 2}, {22, 16}, {29, 16}, {16, 30}, {3, 16}, {10, 16}};
    Canvas canvas(32, 32);
    std::vector<Point> shape;
    for (Point p : down) {
        switch (pointing) {
        case Pointing::Down: shape.push_back(p); break;
        case Pointing::Up: shape.push_back({p.x, 32 - p.y}); break;
        case Pointing::Right: shape.push_back({p.y, p.x}); break;
        case Pointing::Left: shape.push_back({32 - p.y, p.x}); break;
        }
    }
    canvas.FillPolygon(shape, Outline);
    std::vector<Point> inner;
    for (Point p : shape)
        inner.push_back({16 + (p.x - 16) * 0.8f, 16 + (p.y - 16) * 0.8f});
    canvas.FillPolygon(inner, ArrowYellow);
    return canvas.ToImage();
}

// A brown bag with a tied neck: what is there to loot.
Image LootBag() {
    Canvas canvas(20, 20);
    canvas.FillCircle(10, 13, 6.5f, {140, 90, 40, 255});
    canvas.FillRect(7, 3, 6, 5, {120, 75, 30, 255});
    canvas.FillRect(6, 7, 8, 2, {230, 200, 90, 255});
    return canvas.ToImage();
}

Image ClockFace() {
    Canvas canvas(16, 16);
    canvas.FillCircle(8, 8, 7.5f, {240, 240, 230, 255});
    canvas.StrokeCircle(8, 8, 7, 1.2f, {60, 60, 60, 255});
    canvas.Line(8, 8, 8, 3, 1.4f, {30, 30, 30, 255});
    canvas.Line(8, 8, 11.5f, 9.5f, 1.4f, {30, 30, 30, 255});
    return canvas.ToImage();
}

Image Mark(Rgba colour, bool round) {
    Canvas canvas(16, 16);
    if (round)
        canvas.FillCircle(8, 8, 7, colour);
    else
        canvas.FillPolygon({{8, 1}, {15, 6}, {12, 15}, {4, 15}, {1, 6}}, colour);
    return canvas.ToImage();
}

Image NextButton(bool hover) {
    Canvas canvas(105, 37);
    canvas.FillRoundedRect(0, 0, 105, 37, 6, {30, 30, 30, 255});
    Rgba top = hover ? Rgba{190, 90, 210, 255} : Rgba{160, 70, 180, 255};
    Rgba bottom = hover ? Rgba{130, 50, 150, 255} : Rgba{110, 40, 130, 255};
    for (int y = 2; y < 35; ++y)
        canvas.FillRect(2, y, 101, 1, Mix(top, bottom, static_cast<float>(y) / 37));
    return canvas.ToImage();
}

// The outline of a large bar, 166 wide and 640 long, standing upright: style 1 an arc bowed
// away from the view centre (mirrored for the right-hand mana bar), style 2 a straight bar.
std::vector<Point> BarOutline(int style, bool mana) {
    if (style == 2)
        return {{50, 2}, {116, 2}, {116, 638}, {50, 638}};
    std::vector<Point> arc;
    constexpr int Steps = 24;
    for (int i = 0; i <= Steps; ++i) {
        float t = static_cast<float>(i) / Steps;
        arc.push_back({20 + 100 * (1 - 4 * t * (1 - t)), 640 * t});
    }
    for (int i = Steps; i >= 0; --i) {
        float t = static_cast<float>(i) / Steps;
        arc.push_back({90 + 70 * (1 - 4 * t * (1 - t)), 640 * t});
    }
    if (mana)
        for (Point& p : arc)
            p.x = 166 - p.x;
    return arc;
}

// The background is the bar's dark rim, the fill its white inside that the bar tints.
Image LargeBar(int style, bool mana, bool fill) {
    Canvas canvas(166, 640);
    std::vector<Point> outline = BarOutline(style, mana);
    if (fill) {
        canvas.FillPolygon(outline, {255, 255, 255, 255});
        return canvas.ToImage();
    }
    for (size_t i = 0; i < outline.size(); ++i) {
        Point a = outline[i];
        Point b = outline[(i + 1) % outline.size()];
        canvas.Line(a.x, a.y, b.x, b.y, 5, {30, 30, 30, 255});
    }
    return canvas.ToImage();
}

} // namespace

std::map<unsigned, std::function<Image()>> DemoOverlaySprites() {
    std::map<unsigned, std::function<Image()>> sprites{
        {10389, [] { return Arrow(Pointing::Down); }},
        {10397, [] { return Arrow(Pointing::Left); }},
        {10405, [] { return Arrow(Pointing::Up); }},
        {10413, [] { return Arrow(Pointing::Right); }},
        {12521, LootBag},
        {12438, ClockFace},
        {1104, [] { return Mark({255, 255, 255, 255}, true); }},
        {6611, [] { return Mark({240, 200, 60, 255}, false); }},
        {13534, [] { return Mark({90, 160, 240, 255}, false); }},
        {12009, [] { return NextButton(false); }},
        {12010, [] { return NextButton(true); }},
    };
    // Each style: health background and fill, then mana background and fill.
    for (int style : {1, 2}) {
        unsigned first = style == 1 ? 13712 : 13748;
        for (unsigned i = 0; i < 4; ++i)
            sprites[first + i] = [style, i] { return LargeBar(style, i >= 2, i % 2 == 1); };
    }
    return sprites;
}
