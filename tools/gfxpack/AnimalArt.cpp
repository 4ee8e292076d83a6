/*
 * Paints the walking and standing frames of a rat and a wolf from plain shapes; the same drawing
 * code serves both, reading measures and colours from a Beast. A frame number becomes a Pose, and
 * Picture hands both to the view for the facing, mirrors the side view for west and puts the rim
 * on last. Building the map paints nothing: its entries are closures that make the picture anew at
 * each call. They hold copies of what they need and share no changing state, so they can run in
 * any order.
 */
#include "AnimalArt.h"

#include "Canvas.h"

#include <cmath>

namespace {

constexpr int Size = 32;
// The y of the ground line, two pixels above the canvas's lower edge. The views end the legs near
// this height whatever the bob, so the body rises and sinks while the feet stay put.
constexpr float Ground = 30.0f;
constexpr int Directions = 4;
constexpr int WalkFrames = 8;
constexpr int StandFrames = 4;
// Standing frames come after all the walking ones: 4 * 8 = 32.
constexpr int StandOffset = Directions * WalkFrames;
constexpr float Pi = 3.14159265f;
constexpr Rgba Rim{38, 32, 28, 255};
constexpr Rgba EyeColour{16, 14, 14, 255};

// The order is part of the sprite layout: AddLook casts the direction numbers 0 to 3 straight to a
// Facing, so reordering these would put pictures under the wrong ids.
enum Facing { South, West, North, East };

// The build of one kind of animal; lengths in pixels.
struct Beast {
    float length;     // nose to rump, without the head
    float height;     // of the body
    float legLength;  // below the body
    float legWidth;
    float headRadius;
    float snout;      // how far it reaches past the head
    float headRaise;  // of the head above the body's middle, in body heights
    bool pointedEars; // a wolf's; else a rat's round ones
    bool bushyTail;   // a wolf's; else a rat's long bare one
    Rgba fur, belly, skin, nose;
};

constexpr Beast Rat{13.0f, 7.0f, 2.5f, 1.4f, 3.2f, 3.0f, 0.1f, false, false,
                    {120, 104, 92, 255}, {176, 162, 148, 255}, {224, 148, 158, 255}, {224, 120, 136, 255}};
// Skin is read only for a bare tail and round ears, so the wolf's, a repeat of its fur, never
// shows.
constexpr Beast Wolf{19.0f, 9.0f, 7.0f, 2.2f, 4.3f, 4.0f, 0.55f, true, true,
                     {116, 118, 128, 255}, {198, 198, 204, 255}, {116, 118, 128, 255}, {30, 28, 30, 255}};

// How the body moves in one frame: a walking stride's phase, a bob, the tail's swing.
struct Pose {
    float stride = 0.0f; // -1 to 1: the near front leg forward (1) or back (-1)
    float lift = 0.0f;   // feet off the ground in front and back views
    float bob = 0.0f;    // the body up (negative) or down
    float wag = 0.0f;    // the tail's swing, -1 to 1
};

// Positive amounts go towards white, negative ones towards black. The target colour takes the
// alpha of c, so shading leaves the opacity alone.
Rgba Shade(Rgba c, float amount) {
    return amount > 0 ? Mix(c, {255, 255, 255, c.a}, amount) : Mix(c, {0, 0, 0, c.a}, -amount);
}

void Ellipse(Canvas& canvas, float cx, float cy, float rx, float ry, Rgba c) {
    std::vector<Point> points;
    for (int i = 0; i < 32; ++i) {
        float a = 2 * Pi * i / 32;
        points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    canvas.FillPolygon(points, c);
}

// A tail from (x, y) going back (dx per step) and down, waving with the wag.
void Tail(Canvas& canvas, const Beast& beast, float x, float y, float back, float down, float wag) {
    if (beast.bushyTail) {
        float tipX = x + back * 7 + wag * 1.5f, tipY = y + down * 7;
        canvas.Line(x, y, tipX, tipY, 3.6f, Shade(beast.fur, -0.2f));
        canvas.FillCircle(tipX, tipY, 1.6f, Shade(beast.fur, 0.35f));
        return;
    }
    // The bare tail is a wavy line of six short strokes. (across, along) is the unit vector at
    // right angles to its direction, so back and down must not both be 0, or the length divided by
    // would be 0.
    float dx = back * 10, dy = down * 6;
    float length = std::hypot(dx, dy);
    float across = -dy / length, along = dx / length;
    float lastX = x, lastY = y;
    for (int i = 1; i <= 6; ++i) {
        float t = i / 6.0f;
        // The factor t keeps the root still and lets the wave grow to 1.4 pixels at the tip; the
        // wag shifts the wave's phase.
        float wave = std::sin(t * Pi * 1.5f + wag) * 1.4f * t;
        float nextX = x + dx * t + across * wave, nextY = y + dy * t + along * wave;
        canvas.Line(lastX, lastY, nextX, nextY, 1.1f, beast.skin);
        lastX = nextX;
        lastY = nextY;
    }
}

// Lean moves only the tip of a pointed ear, to the right when positive; round ears ignore it. The
// views draw ears before the head, which then covers their base.
void Ear(Canvas& canvas, const Beast& beast, float x, float y, float size, float lean) {
    if (beast.pointedEars) {
        canvas.FillPolygon({{x - size * 0.55f, y + size * 0.5f}, {x + size * 0.55f, y + size * 0.5f},
                            {x + lean * size * 0.4f, y - size * 0.9f}},
                           Shade(beast.fur, -0.15f));
        return;
    }
    canvas.FillCircle(x, y, size * 0.6f, beast.fur);
    canvas.FillCircle(x, y, size * 0.4f, beast.skin);
}

// Facing east; west is its mirror.
void DrawSide(Canvas& canvas, const Beast& beast, const Pose& pose) {
    // A longer body is centred further left to leave room for the head. For the wolf, 14 - 6 *
    // 0.15 = 13.1 puts the snout's tip at about 31.8, just inside the 32 pixels; centred at 14 it
    // would pass the edge.
    float cx = 14.0f - (beast.length - 13.0f) * 0.15f;
    float cy = Ground - beast.legLength - beast.height / 2 + pose.bob;
    float front = cx + beast.length * 0.3f, rump = cx - beast.length * 0.3f;
    float legTop = cy + beast.height * 0.2f;
    // Legs swing in diagonal pairs: with a positive stride the near front and far hind feet go
    // forward and the other two back. The far legs are darker and drawn before the body, the near
    // ones after it.
    float reach = beast.length * 0.12f * pose.stride;
    Rgba farLeg = Shade(beast.fur, -0.3f);
    canvas.Line(front, legTop, front - reach, Ground - 0.5f, beast.legWidth, farLeg);
    canvas.Line(rump, legTop, rump + reach, Ground - 0.5f, beast.legWidth, farLeg);
    Tail(canvas, beast, cx - beast.length / 2 + 1, cy - (beast.bushyTail ? 1 : -1), -1, 1, pose.wag);
    Ellipse(canvas, cx, cy, beast.length / 2, beast.height / 2, beast.fur);
    Ellipse(canvas, cx + 0.5f, cy + beast.height * 0.22f, beast.length * 0.36f, beast.height * 0.22f, beast.belly);
    canvas.Line(cx - beast.length * 0.3f, cy - beast.height * 0.38f, cx + beast.length * 0.25f,
                cy - beast.height * 0.38f, 1.0f, Shade(beast.fur, 0.25f));
    canvas.Line(front, legTop, front + reach, Ground - 0.5f, beast.legWidth, beast.fur);
    canvas.Line(rump, legTop, rump - reach, Ground - 0.5f, beast.legWidth, beast.fur);

    float r = beast.headRadius;
    float hx = cx + beast.length / 2 + r * 0.2f, hy = cy - beast.height * beast.headRaise;
    Ear(canvas, beast, hx - r * 0.45f, hy - r * 0.85f, r, 0.3f);
    canvas.FillCircle(hx, hy, r, beast.fur);
    canvas.FillPolygon({{hx, hy - r * 0.55f}, {hx, hy + r * 0.75f}, {hx + r + beast.snout, hy + r * 0.3f}},
                       beast.fur);
    canvas.Line(hx + r * 0.2f, hy + r * 0.7f, hx + r + beast.snout - 1, hy + r * 0.42f, 1.0f, beast.belly);
    canvas.FillCircle(hx + r + beast.snout - 0.6f, hy + r * 0.25f, 0.9f, beast.nose);
    canvas.FillCircle(hx + r * 0.35f, hy - r * 0.25f, 0.8f, EyeColour);
}

void DrawFront(Canvas& canvas, const Beast& beast, const Pose& pose) {
    float cy = Ground - beast.legLength - beast.height / 2 + pose.bob;
    float width = beast.height * 0.8f;
    Tail(canvas, beast, 16 + width * 0.5f, cy + beast.height * 0.3f, 0.55f, 0.3f, pose.wag);
    // The hind legs: set wider than the front ones, darker, and drawn first so that the body hides
    // their tops. The right one lifts together with the left front leg below, as a diagonal pair.
    for (int side : {-1, 1}) {
        float x = 16 + side * width * 0.62f;
        canvas.Line(x, cy, x, Ground - 0.5f - (side > 0 ? pose.lift : 0), beast.legWidth, Shade(beast.fur, -0.3f));
    }
    Ellipse(canvas, 16, cy, width * 0.75f, beast.height * 0.55f, beast.fur);
    Ellipse(canvas, 16, cy + beast.height * 0.2f, width * 0.4f, beast.height * 0.3f, beast.belly);
    for (int side : {-1, 1}) {
        float x = 16 + side * width * 0.32f;
        float lift = side < 0 ? pose.lift : 0;
        canvas.Line(x, cy + beast.height * 0.2f, x, Ground - 0.5f - lift, beast.legWidth, beast.fur);
    }

    // The head comes last, over body and front legs, because it is nearest to the onlooker.
    float r = beast.headRadius;
    float hy = cy - beast.height * beast.headRaise + r * 0.3f;
    for (int side : {-1, 1})
        Ear(canvas, beast, 16 + side * r * 0.8f, hy - r * 0.85f, r, side * 0.5f);
    canvas.FillCircle(16, hy, r, beast.fur);
    // The snout points at the onlooker: narrowing down to the nose.
    canvas.FillPolygon({{16 - r * 0.6f, hy + r * 0.1f}, {16 + r * 0.6f, hy + r * 0.1f}, {16, hy + r + beast.snout * 0.4f}},
                       beast.belly);
    canvas.FillCircle(16, hy + r + beast.snout * 0.4f - 1.0f, 1.0f, beast.nose);
    for (int side : {-1, 1})
        canvas.FillCircle(16 + side * r * 0.45f, hy - r * 0.2f, 0.75f, EyeColour);
}

// Seen from behind, the order of DrawFront is reversed: head first, then legs and body over it,
// and the tail last on top of the rump.
void DrawBack(Canvas& canvas, const Beast& beast, const Pose& pose) {
    float cy = Ground - beast.legLength - beast.height / 2 + pose.bob;
    float width = beast.height * 0.8f;
    float r = beast.headRadius;
    float hy = cy - beast.height * beast.headRaise - r * 0.2f;
    for (int side : {-1, 1})
        Ear(canvas, beast, 16 + side * r * 0.8f, hy - r * 0.85f, r, side * 0.5f);
    canvas.FillCircle(16, hy, r, Shade(beast.fur, -0.1f));
    for (int side : {-1, 1}) {
        float x = 16 + side * width * 0.4f;
        float lift = side > 0 ? pose.lift : 0;
        canvas.Line(x, cy, x, Ground - 0.5f - lift, beast.legWidth, Shade(beast.fur, -0.2f));
    }
    Ellipse(canvas, 16, cy, width * 0.75f, beast.height * 0.6f, beast.fur);
    canvas.Line(16, cy - beast.height * 0.45f, 16, cy + beast.height * 0.1f, 1.0f, Shade(beast.fur, 0.2f));
    Tail(canvas, beast, 16, cy + beast.height * 0.2f, 0, 1, pose.wag);
}

// A dark rim around the animal, so that it stands out on grass, path and water alike.
void AddRim(Canvas& canvas) {
    // Neighbours are looked up in an untouched copy. Read from the canvas being changed, a new rim
    // pixel would count as part of the animal and the rim would spread across the picture.
    Canvas source = canvas;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // Pixels of alpha 96 and up keep their colour, but only those of 160 and up draw a rim
            // around them, so faint edge pixels between the two do neither.
            if (source.Get(x, y).a >= 96)
                continue;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                if (source.Get(x + dx, y + dy).a >= 160) {
                    canvas.Set(x, y, Rim);
                    break;
                }
        }
}

Image Picture(const Beast& beast, Facing facing, const Pose& pose) {
    Canvas canvas(Size, Size);
    if (facing == South)
        DrawFront(canvas, beast, pose);
    else if (facing == North)
        DrawBack(canvas, beast, pose);
    else
        DrawSide(canvas, beast, pose);
    // Column x goes to 31 - x, so the east view's left edge becomes the right one.
    if (facing == West) {
        Canvas mirrored(Size, Size);
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x)
                mirrored.Set(Size - 1 - x, y, canvas.Get(x, y));
        canvas = mirrored;
    }
    AddRim(canvas);
    return canvas.ToImage();
}

// One stride over eight frames; frame 8 would equal frame 0, so the walk loops without a jump. At
// frame 2 the stride is 1 and the lift 2 pixels; from frame 4 on the sine is not above zero and
// the lift stays 0.
Pose Walking(int frame) {
    float phase = 2 * Pi * frame / WalkFrames;
    Pose pose;
    pose.stride = std::sin(phase);
    pose.lift = std::max(0.0f, std::sin(phase)) * 2.0f;
    // Rounded to whole pixels: the body is one pixel up in frames 1 to 3 and 5 to 7, and down in 0
    // and 4, when the legs pass each other.
    pose.bob = -std::round(std::abs(std::sin(phase)) * 0.8f);
    pose.wag = std::sin(phase);
    return pose;
}

// Stride and lift keep their zeros, so the legs stand straight. The wag runs 0, 1, 0, -1 over the
// four frames.
Pose Standing(int frame) {
    Pose pose;
    pose.bob = frame == 1 || frame == 2 ? -0.5f : 0.0f;
    pose.wag = std::sin(2 * Pi * frame / StandFrames);
    return pose;
}

// For example, walking frame 3 facing west is look + 8 + 3 = look + 11, and standing frame 1
// facing north is look + 32 + 8 + 1 = look + 41. The lambdas capture by value, which copies the
// Beast behind the reference too, so they may outlive this call.
void AddLook(std::map<unsigned, std::function<Image()>>& sprites, unsigned look, const Beast& beast) {
    for (int d = 0; d < Directions; ++d) {
        Facing facing = Facing(d);
        for (int n = 0; n < WalkFrames; ++n)
            sprites[look + d * WalkFrames + n] = [=] { return Picture(beast, facing, Walking(n)); };
        for (int n = 0; n < StandFrames; ++n)
            sprites[look + StandOffset + d * StandFrames + n] = [=] { return Picture(beast, facing, Standing(n)); };
    }
}

} // namespace

// The looks must lie at least 48 ids apart, or the second would overwrite sprites of the first.
std::map<unsigned, std::function<Image()>> DemoAnimalSprites() {
    std::map<unsigned, std::function<Image()>> sprites;
    AddLook(sprites, DemoRatLook, Rat);
    AddLook(sprites, DemoWolfLook, Wolf);
    return sprites;
}
