/*
 * Builds little figures as grids of body parts and turns a grid into two pictures: Frame shades it
 * in greys, ColourMask marks the parts that take a palette colour. Draw composes the grid from
 * style, facing, stride and pose; because both pictures come from Draw with the same arguments,
 * their pixels line up. DemoOutfitSprites only registers closures by sprite id, and a call to one
 * redraws its figure from scratch.
 */
#include "OutfitArt.h"

#include "Canvas.h"

#include <cmath>

namespace {

constexpr int Size = 32;
constexpr int Directions = 4;
constexpr int Frames = 3;
// These three distances follow from the counts above: 4 directions of 3 frames fill 12 ids, their
// masks the next 12, then come 4 poses and 4 pose masks, 32 in all. Changing a count means
// changing them too.
constexpr int MaskDistance = 12;
constexpr int PoseOffset = 24;
constexpr int PoseMaskDistance = 4;

enum class Style { Tunic, Robe, Cape };
// DemoOutfitSprites casts 0 to 3 to this type, so the order here decides which sprite id shows
// which direction.
enum Facing { South, West, North, East };

// What a pixel of the figure shows; the coloured parts become mask roles.
enum Part : uint8_t { Empty, Outline, Skin, Hair, Body, Legs, Feet, Belt, Eye };

struct Figure {
    Part at[Size][Size] = {}; // [y][x], top row first

    void Rect(int x, int y, int w, int h, Part part) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                Set(i, j, part);
    }
    // Tests pixel centres, hence the 0.5; rows from maxY down are left alone, which lets a hood or
    // hair stop above the lower face.
    void Ellipse(float cx, float cy, float rx, float ry, Part part, int maxY = Size) {
        for (int j = 0; j < std::min(maxY, Size); ++j)
            for (int i = 0; i < Size; ++i) {
                float dx = (i + 0.5f - cx) / rx, dy = (j + 0.5f - cy) / ry;
                if (dx * dx + dy * dy <= 1.0f)
                    Set(i, j, part);
            }
    }
    void Set(int x, int y, Part part) {
        if (x >= 0 && y >= 0 && x < Size && y < Size)
            at[y][x] = part;
    }
    // Outside the grid counts as Empty, so neighbour checks at the border need no special case.
    Part Get(int x, int y) const { return x >= 0 && y >= 0 && x < Size && y < Size ? at[y][x] : Empty; }
};

// The figure of one style facing one way; stride -1, 0 or 1 moves the legs and arms, a sitting
// figure folds its legs under a lowered body.
Figure Draw(Style style, Facing facing, int stride, bool sitting) {
    // Later shapes overwrite earlier ones, so the order below is the depth order, from the cape at
    // the back to the eyes.
    Figure f;
    const bool side = facing == West || facing == East;
    const int ahead = facing == West ? -1 : 1; // the way a side view looks
    const int drop = sitting ? 4 : 0;
    const int cx = 16;

    // A cape hangs behind the body: at its sides from the front, all of it from the back.
    if (style == Style::Cape) {
        // Heights shrink by drop as the tops move down, so the hem stays in place: from behind it
        // ends at row 28, standing or sitting.
        if (facing == North)
            f.Rect(cx - 6, 14 + drop, 12, 14 - drop, Hair);
        else if (side)
            f.Rect(cx - 2 - 3 * ahead, 14 + drop, 4, 13 - drop, Hair);
        else
            f.Rect(cx - 7, 15 + drop, 14, 11 - drop, Hair);
    }

    // Legs and boots.
    if (style != Style::Robe || sitting) {
        if (sitting) {
            int length = side ? 5 : 2;
            if (side) {
                f.Rect(cx - 2 + (ahead > 0 ? 0 : -length + 2), 25, length + 2, 3, Legs);
                f.Rect(ahead > 0 ? cx + length : cx - length - 2, 24, 2, 4, Feet);
            } else {
                f.Rect(cx - 4, 25, 3, length + 1, Legs);
                f.Rect(cx + 1, 25, 3, length + 1, Legs);
                f.Rect(cx - 4, 28, 3, 2, Feet);
                f.Rect(cx + 1, 28, 3, 2, Feet);
            }
        } else if (side) {
            for (int leg : {-1, 1}) {
                // At stride 0 both legs fall on the same columns. Strides -1 and 1 give the same
                // pair of legs here, so the arm's swing is what tells those frames apart.
                int x = cx - 1 + leg * stride * 2;
                f.Rect(x - 1, 23, 3, 6, Legs);
                f.Rect(ahead > 0 ? x - 1 : x - 2, 29, 4, 2, Feet);
            }
        } else {
            for (int leg : {-1, 1}) {
                // A lifted leg loses two rows and its boot rises by as many, so they still touch:
                // rows 23 to 26, then 27 and 28.
                int lift = stride == leg ? 2 : 0;
                int x = leg < 0 ? cx - 4 : cx + 1;
                f.Rect(x, 23, 3, 6 - lift, Legs);
                f.Rect(x, 29 - lift, 3, 2, Feet);
            }
        }
    } else {
        // Under a robe only the boots show.
        for (int leg : {-1, 1}) {
            int shift = side ? leg * stride * 2 : 0;
            // A lifted boot covers rows 28 and 29, but the robe painted later hides row 28, so
            // half of it shows.
            f.Rect((leg < 0 ? cx - 4 : cx + 1) + shift, 29 - (!side && stride == leg ? 1 : 0), 3, 2, Feet);
        }
    }

    // The body: a tunic to the hips, or a robe to the ankles with a coloured hem.
    int bodyX = side ? cx - 3 : cx - 5, bodyW = side ? 6 : 10;
    if (style == Style::Robe && !sitting) {
        for (int y = 14; y < 29; ++y) {
            // Whole-number division widens in steps: 0 for rows 14 to 18, 1 for 19 to 23, 2 for 24
            // to 28, so a front view grows from 10 to 14 columns.
            int widen = (y - 14) / 5;
            f.Rect(bodyX - widen, y, bodyW + 2 * widen, 1, y >= 27 ? Legs : Body);
        }
        f.Rect(bodyX, 21, bodyW, 1, Legs); // sash
    } else {
        f.Rect(bodyX, 14 + drop, bodyW, 9 - (sitting ? 2 : 0), Body);
        f.Rect(bodyX, 21 + drop - (sitting ? 2 : 0), bodyW, 1, Belt);
    }

    // Arms with hands, swinging against the legs.
    if (side) {
        int swing = -stride * ahead;
        f.Rect(cx - 1 + swing, 15 + drop, 3, 6, Body);
        f.Rect(cx - 1 + swing, 21 + drop, 3, 1, Skin);
    } else {
        for (int arm : {-1, 1}) {
            int x = arm < 0 ? bodyX - 2 : bodyX + bodyW;
            int swing = facing == South || facing == North ? (stride == arm ? -1 : 0) : 0;
            f.Rect(x, 15 + drop + swing, 2, 6, Body);
            f.Rect(x, 21 + drop + swing, 2, 1, Skin);
        }
    }

    // Head, hair or hood, eyes.
    float headY = 9.5f + drop;
    f.Ellipse(cx, headY, 4.6f, 4.6f, Skin);
    if (style == Style::Cape) {
        // A hood framing the face.
        f.Ellipse(cx, headY - 0.5f, 5.6f, 5.4f, Hair, int(headY) + 2);
        // From behind the hood hides the face, from the side it covers the back of the head, and
        // from the front the face is painted again over the hood.
        if (facing == North)
            f.Ellipse(cx, headY, 5.0f, 5.0f, Hair);
        else if (side)
            f.Ellipse(cx - 2.5f * ahead, headY + 0.5f, 3.5f, 5.0f, Hair);
        else
            f.Ellipse(cx, headY + 1.0f, 3.4f, 3.6f, Skin);
    } else {
        float hairBottom = facing == North ? headY + 5 : headY - 0.5f;
        f.Ellipse(cx, headY - 1.0f, 5.0f, 4.2f, Hair, int(hairBottom));
        if (facing == North)
            f.Ellipse(cx, headY, 4.8f, 4.8f, Hair);
        if (side)
            f.Ellipse(cx - 2.0f * ahead, headY, 3.0f, 4.6f, Hair);
        if (style == Style::Robe && facing != North) {
            // Long hair down to the shoulders.
            if (!side) {
                f.Rect(cx - 5, int(headY), 2, 6, Hair);
                f.Rect(cx + 3, int(headY), 2, 6, Hair);
            } else {
                f.Rect(ahead > 0 ? cx - 4 : cx + 2, int(headY), 2, 6, Hair);
            }
        } else if (style == Style::Robe) {
            f.Rect(cx - 5, int(headY), 10, 6, Hair);
        }
    }
    int eyeY = int(headY) + 1;
    if (facing == South) {
        f.Set(cx - 2, eyeY, Eye);
        f.Set(cx + 1, eyeY, Eye);
    } else if (side) {
        // The figure's middle lies between columns 15 and 16, so the west eye needs one more step:
        // 18 facing east mirrors to 13.
        f.Set(cx + 2 * ahead - (ahead < 0 ? 1 : 0), eyeY, Eye);
    }

    // A dark rim around the figure.
    Figure out = f;
    // Reads f and writes out, so fresh rim pixels never grow a rim of their own and it stays one
    // pixel thick.
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            if (f.Get(x, y) == Empty)
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    if (Part n = f.Get(x + dx, y + dy); n != Empty && n != Outline)
                        out.at[y][x] = Outline;
    return out;
}

// Must name exactly the parts that Frame paints grey through its default case; otherwise a grey
// part would go uncoloured or a fixed colour would be masked.
bool IsColoured(Part part) {
    return part == Skin || part == Hair || part == Body || part == Legs || part == Feet;
}

// Light from the top left: lighter on a part's top and left rims, darker on its bottom and right.
Image Frame(const Figure& f) {
    Canvas canvas(Size, Size);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            Part part = f.Get(x, y);
            Rgba c;
            switch (part) {
            case Empty:
                continue;
            case Outline:
                c = {44, 38, 34, 255};
                break;
            case Belt:
                c = {112, 76, 42, 255};
                break;
            case Eye:
                c = {24, 24, 32, 255};
                break;
            default: {
                int v = 228;
                // The dark edge is tested first and wins where a part is one pixel thin, such as
                // the robe's sash.
                if (f.Get(x + 1, y) != part || f.Get(x, y + 1) != part)
                    v = 168;
                else if (f.Get(x - 1, y) != part || f.Get(x, y - 1) != part)
                    v = 255;
                uint8_t g = uint8_t(v);
                c = {g, g, g, 255};
            }
            }
            canvas.Set(x, y, c);
        }
    return canvas.ToImage();
}

Image ColourMask(const Figure& f) {
    Canvas canvas(Size, Size);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            Part part = f.Get(x, y);
            if (!IsColoured(part))
                continue;
            Rgba role = part == Skin   ? Rgba{255, 255, 0, 255}
                        : part == Hair ? Rgba{255, 128, 0, 255}
                        : part == Body ? Rgba{255, 0, 0, 255}
                        : part == Legs ? Rgba{0, 255, 0, 255}
                                       : Rgba{0, 0, 255, 255};
            canvas.Set(x, y, role);
        }
    return canvas.ToImage();
}

constexpr int Strides[Frames] = {0, -1, 1};

} // namespace

std::map<unsigned, std::function<Image()>> DemoOutfitSprites() {
    const Style styles[] = {Style::Tunic, Style::Robe, Style::Cape};
    std::map<unsigned, std::function<Image()>> sprites;
    for (int s = 0; s < 3; ++s) {
        unsigned look = DemoOutfitLooks[s];
        Style style = styles[s];
        for (int d = 0; d < Directions; ++d) {
            Facing facing = Facing(d);
            for (int n = 0; n < Frames; ++n) {
                // For 4812 facing west in frame 2: 4812 + 3 + 2 = 4817, its mask 4829; the looks
                // lie 32 apart, so their ranges don't meet.
                unsigned id = look + d * Frames + n;
                int stride = Strides[n];
                // Captured by value because the loop variables are gone by the time a closure
                // runs.
                sprites[id] = [=] { return Frame(Draw(style, facing, stride, false)); };
                sprites[id + MaskDistance] = [=] { return ColourMask(Draw(style, facing, stride, false)); };
            }
            unsigned pose = look + PoseOffset + d;
            sprites[pose] = [=] { return Frame(Draw(style, facing, 0, true)); };
            sprites[pose + PoseMaskDistance] = [=] { return ColourMask(Draw(style, facing, 0, true)); };
        }
    }
    return sprites;
}
