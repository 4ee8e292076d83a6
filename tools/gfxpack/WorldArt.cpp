/*
 * Paints the demo world's ground squares, items, effect and missile, and maps sprite ids to
 * closures that draw their pictures on demand. Ground lays seamless noise that grass, water, path
 * and roof are drawn over; scattered details take their places from Hash01 with fixed seeds, so
 * repeated calls give the same picture. AddStack and the frame loops fill runs of consecutive ids
 * by calling one painter with different numbers.
 */
#include "WorldArt.h"

#include "Canvas.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Square = 32;

// The demo world's item types (see the development server's world).
constexpr unsigned GrassItem = 3100, WaterItem = 3101, PathItem = 3102, WallItem = 3103, TreeItem = 3104,
                   CoinsItem = 3105, SwordItem = 3111, ChestItem = 3112, TorchItem = 3113, FlowersItem = 3114,
                   AppleItem = 3115, RoofItem = 3121, SparkleItem = 3122, FireballItem = 3126,
                   SignItem = 3130, ScrollItem = 3131;
// The sparkle effect's frames (its type has three phases beyond the first) and the fireball
// missile's (one set for every direction, two frames).
constexpr int SparkleFrames = 4;
// Frames take consecutive ids: the sparkle's four run from 3122 to 3125, right up to the
// fireball's 3126, so a fifth would collide with it.
constexpr int FireballFrames = 2;
// A stackable type's sprites: one item, then stacks of 2, 3, 4, 5 to 19 and 20 or more.
constexpr int StackPictures[] = {1, 2, 3, 4, 5, 8};

// The white end carries c's own alpha, so lightening brings in no second opacity; Darker does the
// same with black.
Rgba Lighter(Rgba c, float amount) {
    return Mix(c, {255, 255, 255, c.a}, amount);
}

Rgba Darker(Rgba c, float amount) {
    return Mix(c, {0, 0, 0, c.a}, amount);
}

// A square of ground: the base colour varied by noise that repeats with the square.
Canvas Ground(Rgba base, float strength, uint32_t seed) {
    Canvas square(Square, Square);
    for (int y = 0; y < Square; ++y)
        for (int x = 0; x < Square; ++x) {
            // 32 pixels / 8 = 4 lattice cells, the same as the period, so neighbouring squares
            // join without a seam. Less 0.5 the noise runs from about -0.5 to 0.5, so a strength
            // of 0.5 mixes in at most about a quarter of white or black.
            float n = FractalNoise(x / 8.0f, y / 8.0f, seed, 3, 4) - 0.5f;
            square.Set(x, y, n > 0 ? Lighter(base, n * strength) : Darker(base, -n * strength));
        }
    return square;
}

Image Grass() {
    Canvas square = Ground({74, 128, 52, 255}, 0.5f, 11);
    for (int i = 0; i < 18; ++i) {
        // The second argument picks the property (1 for x, 2 for y, 3 for the lean), so one blade
        // gets three unrelated numbers.
        float x = Hash01(i, 1, 12) * Square, y = Hash01(i, 2, 12) * Square;
        square.Line(x, y, x + Hash01(i, 3, 12) * 2 - 1, y - 3, 0.8f, {110, 170, 70, 200});
    }
    return square.ToImage();
}

Image Water() {
    Canvas square = Ground({40, 90, 150, 255}, 0.35f, 21);
    for (int i = 0; i < 4; ++i) {
        float y = 5 + i * 8 + Hash01(i, 1, 22) * 3;
        // The left end falls in 3 to 11 and the right in 14 to 28, so a ripple is at least 3 long.
        square.Line(3 + Hash01(i, 2, 22) * 8, y, 14 + Hash01(i, 3, 22) * 14, y, 1.0f, {150, 200, 240, 150});
    }
    return square.ToImage();
}

Image Path() {
    Canvas square = Ground({150, 118, 78, 255}, 0.4f, 31);
    for (int i = 0; i < 6; ++i)
        square.FillCircle(Hash01(i, 1, 32) * Square, Hash01(i, 2, 32) * Square, 1.2f, {120, 110, 100, 255});
    return square.ToImage();
}

// Stone blocks in courses, lit from the top left.
Image Wall() {
    Canvas square(Square, Square);
    Rgba stone{128, 124, 118, 255};
    for (int course = 0; course < 4; ++course) {
        int shift = course % 2 ? 8 : 0;
        // Starts one block early for the half block at the left of a shifted course. Clamping
        // moves that block to 0 at full width, and the next one, at x = 8, paints over the
        // surplus, so blocks must go left to right.
        for (int block = -1; block < 3; ++block) {
            float x = float(block * 16 + shift), y = float(course * 8);
            Rgba face = Mix(stone, Darker(stone, 0.3f), Hash01(block + 2, course, 41));
            square.FillRect(int(std::max(0.0f, x)), int(y), 16, 8, Darker(face, 0.4f));
            square.FillRect(int(std::max(0.0f, x + 1)), int(y + 1), 14, 6, face);
            square.Line(x + 1, y + 1.5f, x + 15, y + 1.5f, 1.0f, Lighter(face, 0.25f));
        }
    }
    return square.ToImage();
}

// Two squares wide and high: the trunk stands on the bottom-right square.
Image Tree() {
    Canvas tree(2 * Square, 2 * Square);
    tree.FillRect(44, 40, 8, 22, {92, 62, 36, 255});
    tree.FillCircle(48, 62, 8, {0, 0, 0, 50});
    Rgba leaves{44, 100, 40, 255};
    for (int i = 0; i < 9; ++i) {
        float x = 34 + Hash01(i, 1, 51) * 28, y = 12 + Hash01(i, 2, 51) * 26;
        tree.FillCircle(x, y, 9 + Hash01(i, 3, 51) * 5, Mix(leaves, Darker(leaves, 0.4f), Hash01(i, 4, 51)));
    }
    for (int i = 0; i < 5; ++i)
        tree.FillCircle(36 + Hash01(i, 1, 52) * 22, 12 + Hash01(i, 2, 52) * 14, 4, Lighter(leaves, 0.2f));
    return tree.ToImage();
}

// `count` coins piled near the square's centre.
Image Coins(int count) {
    Canvas square(Square, Square);
    // A coin's place depends only on its index, so a larger pile is the smaller one with coins
    // added; the base height rises by 1.5 per coin, and later coins lie in front.
    for (int i = 0; i < count; ++i) {
        float x = 12 + Hash01(i, 1, 61) * 9, y = 22 - i * 1.5f + Hash01(i, 2, 61) * 3;
        square.FillCircle(x, y, 4.5f, {150, 110, 20, 255});
        square.FillCircle(x, y - 0.5f, 3.6f, {235, 190, 60, 255});
    }
    return square.ToImage();
}

Image Apples(int count) {
    Canvas square(Square, Square);
    for (int i = 0; i < count; ++i) {
        float x = 10 + Hash01(i, 1, 71) * 12, y = 16 + Hash01(i, 2, 71) * 8;
        square.FillCircle(x, y, 4.5f, {170, 30, 30, 255});
        square.FillCircle(x - 1.5f, y - 1.5f, 1.3f, {240, 140, 130, 255});
        square.Line(x, y - 4, x + 1, y - 6.5f, 1.0f, {80, 60, 30, 255});
    }
    return square.ToImage();
}

Image Sword() {
    Canvas square(Square, Square);
    square.Line(8, 25, 24, 7, 2.6f, {210, 214, 220, 255});
    square.Line(9, 24, 24, 7, 0.8f, {250, 250, 255, 255});
    square.Line(8, 19, 14, 25, 2.0f, {120, 90, 40, 255});
    // Painted last so that the grip covers the blade's lower end.
    square.Line(5, 28, 10, 23, 2.4f, {80, 50, 30, 255});
    return square.ToImage();
}

Image Chest() {
    Canvas square(Square, Square);
    Rgba wood{130, 82, 40, 255};
    square.FillRect(5, 12, 22, 15, Darker(wood, 0.2f));
    square.FillRoundedRect(5, 7, 22, 8, 3, wood);
    square.FillRect(5, 14, 22, 2, {70, 60, 50, 255});
    square.FillRect(14, 13, 4, 5, {220, 180, 70, 255});
    return square.ToImage();
}

Image Torch() {
    Canvas square(Square, Square);
    square.Line(16, 28, 16, 14, 2.5f, {100, 70, 40, 255});
    square.FillCircle(16, 11, 5, {240, 120, 30, 220});
    square.FillCircle(16, 10, 3, {255, 220, 120, 255});
    return square.ToImage();
}

Image Flowers() {
    Canvas square(Square, Square);
    Rgba petals[] = {{230, 80, 120, 255}, {250, 220, 80, 255}, {160, 120, 230, 255}};
    // A flower fits its square: y is at most 26 and the stem adds 5.
    for (int i = 0; i < 5; ++i) {
        float x = 6 + Hash01(i, 1, 81) * 20, y = 8 + Hash01(i, 2, 81) * 18;
        square.Line(x, y, x, y + 5, 0.8f, {60, 120, 40, 255});
        square.FillCircle(x, y, 2.2f, petals[i % 3]);
    }
    return square.ToImage();
}

// A roof of red clay tiles, laid in rows.
Image Roof() {
    Canvas square = Ground({150, 60, 45, 255}, 0.25f, 91);
    for (int row = 0; row < 4; ++row) {
        float y = 7.5f + row * 8;
        square.Line(0, y, Square, y, 1.0f, {90, 35, 30, 255});
        for (int i = 0; i < 4; ++i) {
            // Odd rows shift by 4, half a tile; 8 divides the square's 32, so the joints continue
            // in the next square.
            float x = (row % 2 ? 4.0f : 0.0f) + i * 8;
            square.Line(x, y - 7, x, y, 0.8f, {110, 45, 35, 255});
        }
    }
    return square.ToImage();
}

// A ring of light that grows and fades over its frames.
Image Sparkle(int frame) {
    Canvas square(Square, Square);
    // Radii 4, 7.5, 11 and 14.5 stay within the half square of 16, while alpha falls 255, 205,
    // 155, 105; from frame 6 on it would be negative and wrap in the cast.
    float radius = 4.0f + frame * 3.5f;
    uint8_t alpha = static_cast<uint8_t>(255 - frame * 50);
    square.FillCircle(16, 16, radius, {255, 230, 120, static_cast<uint8_t>(alpha / 2)});
    square.FillCircle(16, 16, radius * 0.5f, {255, 255, 220, alpha});
    return square.ToImage();
}

// A ball of fire with a flickering core.
Image Fireball(int frame) {
    Canvas square(Square, Square);
    square.FillCircle(16, 16, 7.0f + frame, {230, 90, 20, 230});
    // The core moves one pixel left in frame 1 while the ball grows by one, which makes the
    // flicker.
    square.FillCircle(16 - frame, 15, 3.5f, {255, 230, 120, 255});
    return square.ToImage();
}

// A wooden sign on a post, its board lettered.
Image Sign() {
    Canvas square(Square, Square);
    square.FillRect(15, 16, 3, 15, {110, 75, 40, 255});
    square.FillRoundedRect(4, 5, 24, 13, 2, {160, 115, 60, 255});
    square.FillRoundedRect(5, 6, 22, 11, 2, {190, 145, 85, 255});
    // The second row ends at 20 instead of 24, like the short last line of a text.
    for (int row = 0; row < 2; ++row)
        square.Line(8, 9.5f + row * 4, 24 - row * 4, 9.5f + row * 4, 1.0f, {80, 50, 25, 255});
    return square.ToImage();
}

// A rolled-up parchment lying on the ground.
Image Scroll() {
    Canvas square(Square, Square);
    square.FillRoundedRect(7, 12, 18, 12, 2, {232, 218, 176, 255});
    square.FillCircle(7, 18, 4.0f, {210, 192, 145, 255});
    square.FillCircle(25, 18, 4.0f, {210, 192, 145, 255});
    square.Line(11, 16, 21, 16, 0.8f, {150, 120, 80, 255});
    square.Line(11, 19.5f, 19, 19.5f, 0.8f, {150, 120, 80, 255});
    // Reaches one row past the sheet at top and bottom and is painted last, so the ribbon wraps
    // over it.
    square.FillRect(15, 11, 2, 14, {170, 40, 40, 255});
    return square.ToImage();
}

void AddStack(std::map<unsigned, std::function<Image()>>& sprites, unsigned first, Image (*paint)(int)) {
    // Id first + i shows StackPictures[i] items, so 3109 paints five coins. The six pictures take
    // six ids, 3105 to 3110 for coins, just below the sword's 3111.
    for (unsigned i = 0; i < std::size(StackPictures); ++i)
        sprites[first + i] = [paint, i] { return paint(StackPictures[i]); };
}

} // namespace

std::map<unsigned, std::function<Image()>> WorldSprites() {
    std::map<unsigned, std::function<Image()>> sprites = {
        {GrassItem, Grass}, {WaterItem, Water}, {PathItem, Path},   {WallItem, Wall},       {TreeItem, Tree},
        {SwordItem, Sword}, {ChestItem, Chest}, {TorchItem, Torch}, {FlowersItem, Flowers},
    };
    // From here on an id already present would have its entry silently replaced, so the runs of
    // ids must stay apart.
    AddStack(sprites, CoinsItem, Coins);
    AddStack(sprites, AppleItem, Apples);
    sprites[RoofItem] = Roof;
    sprites[SignItem] = Sign;
    sprites[ScrollItem] = Scroll;
    for (int frame = 0; frame < SparkleFrames; ++frame)
        sprites[SparkleItem + frame] = [frame] { return Sparkle(frame); };
    for (int frame = 0; frame < FireballFrames; ++frame)
        sprites[FireballItem + frame] = [frame] { return Fireball(frame); };
    return sprites;
}
