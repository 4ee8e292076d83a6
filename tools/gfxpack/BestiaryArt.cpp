/*
 * Paints the bestiary's window parts, marks and icons from simple shapes, each function filling a
 * small canvas of its own and returning it as an image. Later shapes cover earlier ones, so the
 * order of calls within a function makes the rims, holes and highlights. The map at the end ties
 * sprite ids to these functions, and a picture is painted only when its entry is called.
 */
#include "BestiaryArt.h"

#include "Canvas.h"

#include <cmath>
#include <vector>

namespace {

// A three-pixel frame runs along the border, 93 being 96 - 3. After a gap of two pixels a thin
// inner line follows, from 5 to 90 on both axes, which leaves the same gap on all sides.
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

// Ten corners 36 degrees apart, outer and inner in turn. Starting at minus 90 degrees makes the
// first one point up, since y grows downwards: it lies at (cx, cy - outer).
std::vector<Point> StarPoints(float cx, float cy, float outer, float inner) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        float angle = static_cast<float>(i) * 3.14159265f / 5.0f - 3.14159265f / 2.0f;
        float radius = i % 2 == 0 ? outer : inner;
        points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    return points;
}

// The larger dark star under the coloured one is left showing as an outline.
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
    // The star's centre is one pixel below the disc's because its lower points reach less far than
    // its top one: it spans y 8 to about 24.3, which is nearly even around 16.
    c.FillPolygon(StarPoints(16, 17, 9, 4), reached ? Rgba{250, 220, 120, 255} : Rgba{120, 114, 104, 255});
    return c.ToImage();
}

// Dark top and left edges with light bottom and right ones make the cell look sunken. The light
// edges are drawn last and so own the two corners where dark and light meet.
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
    // Opens the ring's left side to turn it into the bow of a question mark. This depends on
    // FillRect replacing pixels: blending a colour of alpha 0 would leave the ring closed.
    c.FillRect(9, 9, 4, 6, {0, 0, 0, 0});
    c.Line(17, 16, 16, 21, 3, mark);
    c.FillCircle(16, 26, 2, mark);
    return c.ToImage();
}

Image MakeNobleCoin() {
    Canvas c(32, 32);
    // The darker disc is two pixels wider in radius and remains as the coin's rim.
    c.FillCircle(16, 16, 12, {150, 110, 30, 255});
    c.FillCircle(16, 16, 10, {235, 190, 70, 255});
    c.FillPolygon(StarPoints(16, 16.5f, 6, 2.6f), {170, 120, 30, 255});
    return c.ToImage();
}

// The monster page's kill rows: a skull, white for all kills, red for enraged, gold for elite.
Image MakeSkull(Rgba bone) {
    Canvas c(16, 16);
    const Rgba dark{30, 26, 22, 255};
    c.FillCircle(8, 7, 6, bone);
    c.FillRoundedRect(5, 10, 6, 5, 1, bone);
    // Eyes and tooth gaps go on after the bone, evenly to both sides of x = 8.
    c.FillCircle(5.5f, 7, 1.7f, dark);
    c.FillCircle(10.5f, 7, 1.7f, dark);
    c.Line(7, 13, 7, 15, 0.8f, dark);
    c.Line(9, 13, 9, 15, 0.8f, dark);
    return c.ToImage();
}

// The monster page's figures: a heart (health), a star (experience), a shield (defense) and a
// blade (damage).
Image MakeHeart() {
    Canvas c(16, 16);
    const Rgba red{210, 40, 50, 255};
    c.FillCircle(5, 6, 3.6f, red);
    c.FillCircle(11, 6, 3.6f, red);
    // The triangle's upper corners lie just inside the circles, which at y = 7 reach from about
    // 1.54 to 14.46, so the outline has no step where they meet.
    c.FillPolygon({{1.6f, 7}, {14.4f, 7}, {8, 14.5f}}, red);
    return c.ToImage();
}

Image MakeExperienceStar() {
    Canvas c(16, 16);
    c.FillPolygon(StarPoints(8, 8.5f, 7.5f, 3.2f), {250, 210, 70, 255});
    return c.ToImage();
}

Image MakeShield() {
    Canvas c(16, 16);
    c.FillPolygon({{2, 2}, {14, 2}, {14, 8}, {8, 15}, {2, 8}}, {80, 110, 170, 255});
    c.FillPolygon({{4, 4}, {12, 4}, {12, 8}, {8, 12.5f}, {4, 8}}, {150, 180, 230, 255});
    return c.ToImage();
}

Image MakeBlade() {
    Canvas c(16, 16);
    c.Line(3, 13, 13, 3, 2, {210, 214, 222, 255});
    // The guard crosses the blade at a right angle at (5, 11), near its lower end.
    c.Line(3, 9, 7, 13, 1.6f, {150, 110, 40, 255});
    return c.ToImage();
}

// The map button of the bestiary's header: a folded map with a route on it.
Image MakeMapIcon() {
    Canvas c(20, 20);
    // The upper and lower edges zigzag with the same steps, and the creases drawn next join their
    // corners at x = 7 and x = 13, which gives the look of folds.
    c.FillPolygon({{2, 4}, {7, 2}, {13, 4}, {18, 2}, {18, 16}, {13, 18}, {7, 16}, {2, 18}}, {220, 200, 150, 255});
    c.Line(7, 2, 7, 16, 0.8f, {160, 140, 100, 255});
    c.Line(13, 4, 13, 18, 0.8f, {160, 140, 100, 255});
    c.Line(4, 14, 10, 9, 1, {180, 50, 40, 255});
    c.Line(10, 9, 15, 7, 1, {180, 50, 40, 255});
    return c.ToImage();
}

// The corner of a loot cell: a red cross when the item is kept from looting, a green tick when
// it is looted.
Image MakeLootCorner(bool kept) {
    Canvas c(12, 12);
    // The disc is slightly see-through, so a little of what lies under the corner shows.
    c.FillCircle(6, 6, 5.5f, {20, 18, 16, 230});
    if (kept) {
        c.Line(3.5f, 3.5f, 8.5f, 8.5f, 1.6f, {230, 60, 50, 255});
        c.Line(8.5f, 3.5f, 3.5f, 8.5f, 1.6f, {230, 60, 50, 255});
    } else {
        c.Line(3, 6.5f, 5.2f, 8.5f, 1.6f, {90, 210, 90, 255});
        c.Line(5.2f, 8.5f, 9, 3.5f, 1.6f, {90, 210, 90, 255});
    }
    return c.ToImage();
}

} // namespace

// Painters with a parameter need a lambda to fix it; the others can be named directly. Each id may
// stand here only once: a std::map built from a list keeps a single entry per key.
std::map<unsigned, std::function<Image()>> DemoBestiarySprites() {
    return {
        {12129, [] { return MakeWindowBackground(); }}, {12130, [] { return MakeStar(true); }},
        {12132, [] { return MakeStar(false); }},        {12127, [] { return MakeStageBadge(true); }},
        {12128, [] { return MakeStageBadge(false); }},  {12133, [] { return MakeLootCell(); }},
        {9086, [] { return MakeHiddenLoot(); }},        {8907, [] { return MakeNobleCoin(); }},
        {14475, [] { return MakeSkull({235, 230, 215, 255}); }},
        {14477, [] { return MakeSkull({230, 80, 60, 255}); }},
        {14480, [] { return MakeSkull({240, 200, 80, 255}); }},
        {14335, MakeHeart},
        {14416, MakeExperienceStar},
        {14419, MakeShield},
        {14415, MakeBlade},
        {9953, MakeMapIcon},
        {12641, [] { return MakeLootCorner(true); }},
        {12465, [] { return MakeLootCorner(false); }},
    };
}
