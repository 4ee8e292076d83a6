#pragma once
#include <string>

class KWindow;

// The arrow sprites of an interface hint, by where they sit against the point they show.
namespace HintArrowSprite {
constexpr int Down = 10389;
constexpr int RightOfPoint = 10397;
constexpr int Up = 10405;
constexpr int LeftOfPoint = 10413;
} // namespace HintArrowSprite

// The interface-hint arrow: the arrow sprite bobbing by 2 pixels at the point (x, y), the text
// beside it with a black outline (to the left for LeftOfPoint, else to the right), and extraSprite
// (when above 0 and in the store) just before the text.
void DrawHintArrow(KWindow* window, const std::string& text, int x, int y, int arrowSprite, int extraSprite);
