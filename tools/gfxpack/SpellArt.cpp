#include "SpellArt.h"

#include "Canvas.h"

#include <cmath>

namespace {

constexpr int Icon = 32;

Canvas Backdrop(Rgba inner, Rgba outer) {
    Canvas canvas(Icon, Icon);
    for (int y = 0; y < Icon; ++y)
        canvas.FillRect(0, y, Icon, 1, Mix(inner, outer, static_cast<float>(y) / Icon));
    return canvas;
}

// A sword's blade across the icon: the attack spell.
Image Strike() {
    Canvas canvas = Backdrop({120, 40, 30, 255}, {50, 10, 10, 255});
    canvas.Line(7, 25, 25, 7, 4, {225, 225, 235, 255});
    canvas.Line(6, 20, 12, 26, 3, {200, 160, 60, 255});
    return canvas.ToImage();
}

// Flames rising from the bottom.
Image FireWave() {
    Canvas canvas = Backdrop({60, 20, 10, 255}, {150, 50, 10, 255});
    for (int i = 0; i < 4; ++i) {
        float x = 4.0f + 8.0f * static_cast<float>(i);
        canvas.FillPolygon({{x, 30}, {x + 4, 8.0f + 3.0f * static_cast<float>(i % 2)}, {x + 8, 30}},
                           {250, 170, 40, 255});
    }
    return canvas.ToImage();
}

// A green cross on white light.
Image Heal() {
    Canvas canvas = Backdrop({230, 240, 220, 255}, {120, 170, 110, 255});
    canvas.FillRect(13, 6, 6, 20, {40, 150, 60, 255});
    canvas.FillRect(6, 13, 20, 6, {40, 150, 60, 255});
    return canvas.ToImage();
}

// Three chevrons on a clear ground: the swiftness buff's icon, translucent around its shape.
Image Swiftness() {
    Canvas canvas(Icon, Icon);
    for (int i = 0; i < 3; ++i) {
        float x = 5.0f + 8.0f * static_cast<float>(i);
        canvas.FillPolygon({{x, 6}, {x + 8, 16}, {x, 26}, {x + 4, 16}}, {250, 220, 60, 255});
    }
    return canvas.ToImage();
}

// A raised fist's square on a dark red ground: the might buff's icon, opaque.
Image Might() {
    Canvas canvas = Backdrop({140, 30, 30, 255}, {60, 10, 10, 255});
    canvas.FillRect(10, 9, 12, 14, {230, 190, 150, 255});
    canvas.FillRect(10, 22, 8, 5, {200, 160, 120, 255});
    return canvas.ToImage();
}

// A small triangle (pointing down when open, right when closed) for the expand button.
Image Expander(bool open) {
    Canvas canvas(12, 12);
    Rgba light{220, 220, 220, 255};
    if (open)
        canvas.FillPolygon({{2, 4}, {10, 4}, {6, 9}}, light);
    else
        canvas.FillPolygon({{4, 2}, {9, 6}, {4, 10}}, light);
    return canvas.ToImage();
}

// A padlock, shut or open, for the lock button.
Image Padlock(bool locked) {
    Canvas canvas(12, 12);
    Rgba metal{210, 190, 120, 255};
    canvas.StrokeCircle(6, locked ? 5 : 4, 3, 1.5f, metal);
    canvas.FillRect(2, 5, 8, 6, metal);
    return canvas.ToImage();
}

// A small cross-hair: the slot's spell is aimed with the cursor.
Image AimMark() {
    Canvas canvas(14, 14);
    Rgba red{230, 60, 60, 255};
    canvas.StrokeCircle(7, 7, 4.5f, 1.5f, red);
    canvas.Line(7, 0, 7, 14, 1, red);
    canvas.Line(0, 7, 14, 7, 1, red);
    return canvas.ToImage();
}

} // namespace

std::map<unsigned, std::function<Image()>> DemoSpellSprites() {
    return {
        {1431, Strike},
        {2422, FireWave},
        {1418, Heal},
        {9081, Swiftness},
        {1425, Might},
        {891, [] { return Expander(true); }},
        {892, [] { return Expander(false); }},
        {12660, [] { return Padlock(true); }},
        {12661, [] { return Padlock(false); }},
        {5768, AimMark},
    };
}
