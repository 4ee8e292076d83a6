#include "ConditionArt.h"

#include "Canvas.h"

namespace {

constexpr Rgba White{250, 250, 250, 255};

// A rounded tile in the condition's colour with a white mark: a cross of two blades, a dot or a
// shield, so that the icons are told apart by shape as well as by colour.
enum class Mark { Blades, Dot, Shield };

Image Condition(Rgba colour, Mark mark) {
    Canvas canvas(16, 16);
    canvas.FillRoundedRect(0.5f, 0.5f, 15, 15, 3, colour);
    switch (mark) {
    case Mark::Blades:
        canvas.Line(4, 4, 12, 12, 1.6f, White);
        canvas.Line(12, 4, 4, 12, 1.6f, White);
        break;
    case Mark::Dot:
        canvas.FillCircle(8, 8, 3.5f, White);
        break;
    case Mark::Shield:
        canvas.FillPolygon({{3, 3}, {13, 3}, {13, 8}, {8, 14}, {3, 8}}, White);
        canvas.FillPolygon({{5, 5}, {11, 5}, {11, 8}, {8, 11.5f}, {5, 8}}, colour);
        break;
    }
    return canvas.ToImage();
}

} // namespace

std::map<unsigned, std::function<Image()>> DemoConditionSprites() {
    return {
        {14409, [] { return Condition({200, 60, 40, 255}, Mark::Blades); }},
        {14407, [] { return Condition({150, 20, 20, 255}, Mark::Blades); }},
        {14401, [] { return Condition({220, 130, 30, 255}, Mark::Blades); }},
        {14427, [] { return Condition({70, 150, 60, 255}, Mark::Dot); }},
        {14268, [] { return Condition({200, 170, 40, 255}, Mark::Dot); }},
        {14390, [] { return Condition({50, 110, 200, 255}, Mark::Shield); }},
        {14449, [] { return Condition({130, 70, 180, 255}, Mark::Shield); }},
        {11997, [] { return Condition({120, 120, 130, 255}, Mark::Dot); }},
        {14258, [] { return Condition({180, 40, 90, 255}, Mark::Shield); }},
    };
}
