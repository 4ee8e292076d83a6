/*
 * Paints small icons on 32 by 32 canvases and hands them out as a map from sprite id to painter,
 * so a picture is drawn only when its entry is called. A painter starts from a fresh Canvas, lays
 * its shapes from back to front, later ones covering earlier ones, and returns the finished image.
 * The painters share nothing but the constant palette, so they can run in any order.
 */
#include "MarketArt.h"

#include "Canvas.h"

namespace {

const Rgba Steel{180, 186, 196, 255}, SteelDark{100, 106, 118, 255}, Leather{140, 90, 50, 255},
    LeatherDark{90, 56, 28, 255}, Gold{230, 186, 60, 255}, GoldDark{150, 110, 30, 255};

// A cut gem: its crown, its darker lower half and a glint.
Image Gem(Rgba crown, Rgba lower, Rgba glint) {
    Canvas c(32, 32);
    // The crown colour fills the whole outline first; the lower polygon then repaints it from row
    // 12 down, leaving the crown colour above.
    c.FillPolygon({{6, 12}, {11, 6}, {21, 6}, {26, 12}, {16, 27}}, crown);
    c.FillPolygon({{6, 12}, {26, 12}, {16, 27}}, lower);
    c.Line(11, 7, 14, 12, 1, glint);
    return c.ToImage();
}

Image Valuables() {
    return Gem({40, 150, 200, 255}, {30, 110, 170, 255}, {200, 240, 255, 255});
}

Image DullGem() {
    return Gem({120, 124, 130, 255}, {88, 92, 98, 255}, {180, 184, 190, 255});
}

Image Food() {
    Canvas c(32, 32);
    c.FillRoundedRect(4, 12, 24, 13, 6, {200, 150, 80, 255});
    c.FillRoundedRect(5, 11, 22, 8, 4, {230, 180, 100, 255});
    for (float x : {10.0f, 16.0f, 22.0f})
        c.Line(x - 2, 13, x + 1, 16, 1, {170, 110, 50, 255});
    return c.ToImage();
}

Image Other() {
    Canvas c(32, 32);
    c.FillRect(6, 10, 20, 18, LeatherDark);
    c.FillRect(7, 11, 18, 16, {170, 120, 70, 255});
    c.Line(7, 11, 25, 27, 1.5f, LeatherDark);
    c.Line(25, 11, 7, 27, 1.5f, LeatherDark);
    return c.ToImage();
}

Image Melee() {
    Canvas c(32, 32);
    c.Line(6, 26, 26, 6, 2.5f, Steel);
    c.Line(26, 26, 6, 6, 2.5f, Steel);
    c.Line(9, 19, 13, 23, 2, GoldDark);
    c.Line(23, 19, 19, 23, 2, GoldDark);
    return c.ToImage();
}

Image Ranged() {
    Canvas c(32, 32);
    for (int i = 0; i < 12; ++i) {
        // Segment i ends where segment i + 1 begins, so the limb has no gaps: x runs from 14.32 at
        // the tip (10 + 36 * 0.12) to 10 at i = 6 and back, which is why the string below sits at
        // x 14.
        float a = static_cast<float>(i), b = static_cast<float>(i + 1);
        // The bow's limb, a shallow curve from top to bottom.
        c.Line(10 + (a - 6) * (a - 6) * 0.12f, 4 + a * 2, 10 + (b - 6) * (b - 6) * 0.12f, 4 + b * 2, 2, Leather);
    }
    c.Line(14, 4, 14, 28, 0.7f, {230, 230, 220, 255});
    c.Line(8, 16, 28, 16, 1, SteelDark);
    c.FillPolygon({{28, 16}, {24, 13}, {24, 19}}, Steel);
    return c.ToImage();
}

Image Wands() {
    Canvas c(32, 32);
    c.Line(6, 27, 21, 12, 2, {110, 70, 40, 255});
    c.FillCircle(23, 10, 4, {180, 120, 240, 255});
    c.FillCircle(23, 10, 2, {245, 225, 255, 255});
    return c.ToImage();
}

Image HandProtectors() {
    Canvas c(32, 32);
    c.FillRoundedRect(6, 5, 20, 22, 8, SteelDark);
    // Inset by 2 with the radius also 2 smaller, so that the rim keeps its width round the
    // corners.
    c.FillRoundedRect(8, 7, 16, 18, 6, Steel);
    c.Line(16, 7, 16, 25, 1.5f, SteelDark);
    return c.ToImage();
}

Image Helmets() {
    Canvas c(32, 32);
    // A radius of half the side turns these two rectangles into discs.
    c.FillRoundedRect(6, 6, 20, 20, 10, SteelDark);
    c.FillRoundedRect(7, 7, 18, 18, 9, Steel);
    c.FillRect(7, 16, 18, 4, SteelDark);
    c.FillRect(15, 16, 2, 10, SteelDark);
    return c.ToImage();
}

Image Armors() {
    Canvas c(32, 32);
    c.FillPolygon({{6, 6}, {12, 4}, {16, 8}, {20, 4}, {26, 6}, {24, 28}, {8, 28}}, SteelDark);
    c.FillPolygon({{8, 7}, {12, 6}, {16, 10}, {20, 6}, {24, 7}, {22, 26}, {10, 26}}, Steel);
    c.Line(16, 11, 16, 25, 1, SteelDark);
    return c.ToImage();
}

Image Legs() {
    Canvas c(32, 32);
    c.FillRect(9, 4, 14, 5, LeatherDark);
    c.FillPolygon({{9, 8}, {23, 8}, {24, 28}, {18, 28}, {16, 14}, {14, 28}, {8, 28}}, Leather);
    return c.ToImage();
}

Image Boots() {
    Canvas c(32, 32);
    c.FillPolygon({{10, 4}, {19, 4}, {19, 20}, {27, 22}, {27, 28}, {8, 28}}, Leather);
    c.FillRect(8, 26, 19, 2, LeatherDark);
    c.FillRect(10, 4, 9, 3, LeatherDark);
    return c.ToImage();
}

Image Necklaces() {
    Canvas c(32, 32);
    c.StrokeCircle(16, 12, 9, 1.2f, Gold);
    // The ring's lowest point is at 12 + 9 = 21 and the pendant's top at 19, so the two overlap
    // instead of hanging apart.
    c.FillCircle(16, 23, 4, GoldDark);
    c.FillCircle(16, 23, 2.5f, {200, 40, 60, 255});
    return c.ToImage();
}

Image Rings() {
    Canvas c(32, 32);
    c.StrokeCircle(16, 19, 8, 2.5f, Gold);
    c.FillCircle(16, 10, 3.5f, {60, 180, 90, 255});
    return c.ToImage();
}

Image Bracers() {
    Canvas c(32, 32);
    c.FillRoundedRect(8, 6, 16, 20, 4, LeatherDark);
    c.FillRoundedRect(9, 7, 14, 18, 3, Leather);
    for (float y : {11.0f, 16.0f, 21.0f})
        c.Line(9, y, 23, y, 1.2f, Gold);
    return c.ToImage();
}

Image Gauntlets() {
    Canvas c(32, 32);
    c.FillRoundedRect(8, 16, 16, 12, 3, SteelDark);
    // Fingers are 3 wide and 4 apart, the last ending at 23.5 within the palm's 24; their rows 5
    // to 18 reach into the palm, which begins at 16.
    for (int finger = 0; finger < 4; ++finger)
        c.FillRoundedRect(8.5f + 4 * static_cast<float>(finger), 5, 3, 13, 1.5f, Steel);
    c.FillRoundedRect(3, 14, 7, 4, 2, Steel);
    return c.ToImage();
}

} // namespace

// Ids must stay distinct: a map built from a list keeps the first entry of a repeated key and
// silently drops the later one.
std::map<unsigned, std::function<Image()>> DemoMarketSprites() {
    // The market window's categories by their icons' sprite ids, and the dull gem.
    return {
        {12646, DullGem},
        {1390, Valuables}, {2497, Food},    {1731, Other},     {1662, Melee},  {2739, Ranged},
        {1687, Wands},     {567, HandProtectors}, {574, Helmets}, {582, Armors}, {1647, Legs},
        {1653, Boots},     {1617, Necklaces}, {3065, Rings},  {1644, Bracers}, {1570, Gauntlets},
    };
}
