/*
 * Draws the 32 by 32 item pictures for crafting and maps each item id to the function that paints
 * it. Each painter starts from a transparent canvas and builds its object from back to front, so
 * the order of the calls decides what hides what. Nothing is painted while the map is built; that
 * happens when a stored function is called.
 */
#include "CraftingArt.h"

#include "Canvas.h"

#include <cmath>

namespace {

// The development server's item types of the crafting row.
constexpr unsigned AnvilItem = 3160, CauldronItem = 3161, PortalItem = 3162, AuctionBoardItem = 3163,
                   SummoningScrollItem = 3164;
// The materials the enchanting window names, and the brewing window's first bottle; the bottle
// sizes lie three ids apart.
constexpr unsigned TalvriniumItem = 12473, EnchantingDustItem = 8903, FirstBottle = 1934;
constexpr int BottleStep = 3, BottleSizes = 5;

Image Anvil() {
    Canvas c(32, 32);
    const Rgba iron{70, 74, 82, 255}, light{150, 156, 166, 255}, stump{120, 80, 44, 255}, ring{90, 58, 30, 255};
    // The stump goes first so that the iron foot, which reaches one row into it, covers its top
    // edge.
    c.FillRect(10, 20, 12, 10, stump);
    c.Line(10, 24, 22, 24, 0.8f, ring);
    c.FillRect(12, 15, 8, 6, iron);
    // The face, with the horn to the left.
    c.FillPolygon({{2, 10}, {9, 8}, {27, 8}, {27, 14}, {9, 14}}, iron);
    c.Line(9, 8.5f, 27, 8.5f, 1.2f, light);
    return c.ToImage();
}

Image Cauldron() {
    Canvas c(32, 32);
    const Rgba pot{40, 40, 46, 255}, rim{100, 100, 110, 255}, brew{90, 200, 80, 255}, bubble{180, 250, 150, 255};
    // The legs start at y = 24, inside the pot that ends at 28, so the pot painted next hides
    // their upper ends.
    c.Line(8, 24, 6, 30, 2, pot);
    c.Line(24, 24, 26, 30, 2, pot);
    c.FillRoundedRect(5, 12, 22, 16, 7, pot);
    c.FillRoundedRect(4, 10, 24, 5, 2, rim);
    c.FillRoundedRect(6, 11, 20, 3, 1.5f, brew);
    c.FillCircle(12, 8, 2, bubble);
    c.FillCircle(19, 6, 1.5f, bubble);
    return c.ToImage();
}

Image Portal() {
    Canvas c(32, 32);
    const Rgba stone{130, 124, 118, 255}, dark{80, 76, 72, 255}, swirl{150, 80, 220, 255}, core{230, 200, 255, 255};
    c.FillRoundedRect(4, 2, 24, 30, 11, dark);
    // One pixel narrower on each side and one lower at the top than the dark shape beneath, which
    // leaves a thin outline.
    c.FillRoundedRect(5, 3, 22, 29, 10, stone);
    c.FillRoundedRect(9, 7, 14, 25, 7, swirl);
    // The radii are 2, 4.5 and 7; the last equals half the swirl's width of 14, so the outer ring
    // touches the sides of the opening.
    for (int turn = 0; turn < 3; ++turn)
        c.StrokeCircle(16, 19, 2.0f + 2.5f * static_cast<float>(turn), 0.8f, WithAlpha(core, 200));
    c.FillCircle(16, 19, 1.5f, core);
    return c.ToImage();
}

Image AuctionBoard() {
    Canvas c(32, 32);
    const Rgba wood{150, 100, 52, 255}, frame{100, 64, 30, 255}, paper{236, 226, 196, 255}, ink{90, 70, 50, 255};
    c.FillRect(7, 18, 3, 14, frame);
    c.FillRect(22, 18, 3, 14, frame);
    c.FillRect(3, 4, 26, 18, frame);
    c.FillRect(4, 5, 24, 16, wood);
    // Three notices pinned up, each with a line of writing and a red pin.
    const Point notices[] = {{6, 7}, {15, 6}, {11, 13}};
    for (Point p : notices) {
        // FillRect takes whole pixels; the positions above are whole numbers, so the casts lose
        // nothing and the line and pin stay aligned with the paper.
        c.FillRect(static_cast<int>(p.x), static_cast<int>(p.y), 8, 7, paper);
        c.Line(p.x + 1.5f, p.y + 3.5f, p.x + 6.5f, p.y + 3.5f, 0.7f, ink);
        c.FillCircle(p.x + 4, p.y + 1, 0.9f, {200, 40, 40, 255});
    }
    return c.ToImage();
}

// A scroll like the blank one, but sealed and glowing with the summoner's sign.
Image SummoningScroll() {
    Canvas c(32, 32);
    const Rgba parchment{222, 204, 160, 255}, roll{196, 176, 128, 255}, glow{170, 90, 230, 255};
    c.FillCircle(16, 18, 12, WithAlpha(glow, 60));
    c.FillRoundedRect(7, 11, 18, 14, 2, parchment);
    c.FillCircle(7, 18, 4.5f, roll);
    c.FillCircle(25, 18, 4.5f, roll);
    // A five-pointed star drawn in one stroke.
    Point star[5];
    for (int i = 0; i < 5; ++i) {
        // Each step turns by 144 degrees, two fifths of a circle, so joining successive points
        // skips a corner and gives a star, not a pentagon. The quarter turn taken off puts the
        // first point at the top, (16, 13), as y grows downwards.
        float angle = static_cast<float>(i) * 4.0f * 3.14159265f / 5.0f - 3.14159265f / 2.0f;
        star[i] = {16 + 5 * std::cos(angle), 18 + 5 * std::sin(angle)};
    }
    for (int i = 0; i < 5; ++i)
        c.Line(star[i].x, star[i].y, star[(i + 1) % 5].x, star[(i + 1) % 5].y, 0.9f, glow);
    return c.ToImage();
}

// A bar of the blue metal that enchanting uses up.
Image Talvrinium() {
    Canvas c(32, 32);
    const Rgba metal{60, 110, 200, 255}, top{140, 190, 250, 255}, shade{30, 60, 130, 255};
    // The three faces share the corner (22, 20) and the edges that meet there; move a shared point
    // in each polygon that uses it, or a gap or overlap opens.
    c.FillPolygon({{4, 20}, {10, 13}, {28, 13}, {22, 20}}, top);
    c.FillPolygon({{4, 20}, {22, 20}, {22, 26}, {4, 26}}, metal);
    c.FillPolygon({{22, 20}, {28, 13}, {28, 19}, {22, 26}}, shade);
    c.Line(12, 16, 22, 16, 1, {230, 245, 255, 255});
    return c.ToImage();
}

// A little heap of glittering powder.
Image EnchantingDust() {
    Canvas c(32, 32);
    const Rgba dust{200, 170, 230, 255}, shade{140, 110, 180, 255}, glint{255, 255, 255, 255};
    // The darker heap is slightly larger than the light one painted over it and stays visible as a
    // rim.
    c.FillPolygon({{5, 26}, {12, 17}, {16, 14}, {21, 17}, {28, 26}}, shade);
    c.FillPolygon({{8, 25}, {13, 18}, {16, 16}, {19, 18}, {25, 25}}, dust);
    for (Point p : {Point{13, 21}, Point{18, 19}, Point{20, 23}, Point{10, 24}, Point{16, 17}})
        c.FillCircle(p.x, p.y, 0.9f, glint);
    return c.ToImage();
}

// An empty glass bottle, one of five sizes from 0 (a small flask) to 4 (a great vial).
Image Bottle(int size) {
    Canvas c(32, 32);
    const Rgba glass{170, 210, 230, 170}, edge{90, 130, 160, 255}, cork{150, 105, 60, 255}, shine{255, 255, 255, 200};
    // The base stays at y = 29 and the bottle grows upwards: size 0 is 12 high with its top at 17,
    // size 4 is 26 high with its top at 3. The cork begins two rows higher, at y = 1, so a further
    // step of this size would push it off the canvas.
    float height = 12 + 3.5f * static_cast<float>(size);
    float width = 8 + 2.5f * static_cast<float>(size);
    float bottom = 29, top = bottom - height;
    float left = 16 - width / 2;
    float neck = 3 + 0.5f * static_cast<float>(size);
    c.FillRoundedRect(left - 1, top + 5, width + 2, height - 5, 3, edge);
    // The glass is translucent: over the edge colour it tints the body, while the part of the neck
    // above the body lets the background through.
    c.FillRoundedRect(left, top + 6, width, height - 7, 2.5f, glass);
    c.FillRect(static_cast<int>(16 - neck / 2), static_cast<int>(top), static_cast<int>(neck + 0.5f), 7, glass);
    c.FillRect(static_cast<int>(16 - neck / 2), static_cast<int>(top) - 2, static_cast<int>(neck + 0.5f), 3, cork);
    c.Line(left + 2, top + 8, left + 2, bottom - 3, 1, shine);
    return c.ToImage();
}

} // namespace

std::map<unsigned, std::function<Image()>> DemoCraftingSprites() {
    std::map<unsigned, std::function<Image()>> sprites = {
        {AnvilItem, Anvil},
        {CauldronItem, Cauldron},
        {PortalItem, Portal},
        {AuctionBoardItem, AuctionBoard},
        {SummoningScrollItem, SummoningScroll},
        {TalvriniumItem, Talvrinium},
        {EnchantingDustItem, EnchantingDust},
    };
    // Gives ids 1934, 1937, 1940, 1943 and 1946. The size is captured by value because the painter
    // runs after the loop variable is gone.
    for (int size = 0; size < BottleSizes; ++size)
        sprites[FirstBottle + static_cast<unsigned>(BottleStep * size)] = [size] { return Bottle(size); };
    return sprites;
}
