#include "BestiaryArt.h"

#include "Canvas.h"

#include <cmath>
#include <vector>

namespace {

Image MakeWindowBackground() {
    Canvas c(96, 96, {26, 24, 22, 255});
    const Rgba edge{120, 100, 70, 255}, inner{60, 52, 40, 255};
    c.FillRect(0, 0, 96, 3, edge);
    c.FillRect(0, 93, 96, 3, edge);
    c.FillRect(0, 0, 3, 96, edge);
    c.FillRect(93, 0, 3, 96, edge);
    c.FillRect(5, 5, 86, 1, inner);
    c.FillRect(5, 90, 86, 1, inner);
    c.FillRect(5, 5, 1, 86, inner);
    c.FillRect(90, 5, 1, 86, inner);
    return c.ToImage();
}

std::vector<Point> StarPoints(float cx, float cy, float outer, float inner) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        float angle = static_cast<float>(i) * 3.14159265f / 5.0f - 3.14159265f / 2.0f;
        float radius = i % 2 == 0 ? outer : inner;
        points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    return points;
}

Image MakeStar(bool reached) {
    Canvas c(16, 16);
    c.FillPolygon(StarPoints(8, 8.5f, 7.5f, 3.2f), {30, 26, 20, 255});
    c.FillPolygon(StarPoints(8, 8.5f, 6, 2.5f), reached ? Rgba{250, 200, 60, 255} : Rgba{90, 84, 76, 255});
    return c.ToImage();
}

Image MakeStageBadge(bool reached) {
    Canvas c(32, 32);
    c.FillCircle(16, 16, 15, {30, 26, 20, 255});
    c.FillCircle(16, 16, 13, reached ? Rgba{70, 150, 70, 255} : Rgba{70, 66, 60, 255});
    c.FillPolygon(StarPoints(16, 17, 9, 4), reached ? Rgba{250, 220, 120, 255} : Rgba{120, 114, 104, 255});
    return c.ToImage();
}

Image MakeLootCell() {
    Canvas c(44, 44, {40, 36, 30, 255});
    const Rgba light{110, 96, 74, 255}, dark{16, 14, 12, 255};
    c.FillRect(0, 0, 44, 1, dark);
    c.FillRect(0, 0, 1, 44, dark);
    c.FillRect(0, 43, 44, 1, light);
    c.FillRect(43, 0, 1, 44, light);
    return c.ToImage();
}

Image MakeHiddenLoot() {
    Canvas c(32, 32);
    const Rgba mark{200, 190, 170, 255};
    c.StrokeCircle(16, 11, 6, 3, mark);
    c.FillRect(9, 9, 4, 6, {0, 0, 0, 0});
    c.Line(17, 16, 16, 21, 3, mark);
    c.FillCircle(16, 26, 2, mark);
    return c.ToImage();
}

Image MakeNobleCoin() {
    Canvas c(32, 32);
    c.FillCircle(16, 16, 12, {150, 110, 30, 255});
    c.FillCircle(16, 16, 10, {235, 190, 70, 255});
    c.FillPolygon(StarPoints(16, 16.5f, 6, 2.6f), {170, 120, 30, 255});
    return c.ToImage();
}

} // namespace

std::map<unsigned, std::function<Image()>> DemoBestiarySprites() {
    return {
        {12129, [] { return MakeWindowBackground(); }}, {12130, [] { return MakeStar(true); }},
        {12132, [] { return MakeStar(false); }},        {12127, [] { return MakeStageBadge(true); }},
        {12128, [] { return MakeStageBadge(false); }},  {12133, [] { return MakeLootCell(); }},
        {9086, [] { return MakeHiddenLoot(); }},        {8907, [] { return MakeNobleCoin(); }},
    };
}
