/*
 * Paints the login screen's backgrounds and its logo. A scene is layered from back to front on an
 * opaque picture, from a gradient sky through lights, ranges and haze to the foreground, so the
 * order of calls decides what hides what. Scattered details and crests come from Hash01 and
 * FractalNoise with fixed seeds. The finished scene is set into a taller sprite. The logo instead
 * turns text into coverage masks, measures their inked rows to place them, and draws a grown
 * outline under a colour ramp.
 */
#include "LoginArt.h"

#include "Canvas.h"
#include "FontFace.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int PictureWidth = 2048;
constexpr int SceneHeight = 1151;
constexpr int SpriteHeight = 2048;

struct Stop {
    float at;
    Rgba colour;
};

// Stops must be non-empty and in ascending order. Outside them the end colours hold; between two,
// the mix is linear: with stops at 0.45 and 0.63, t = 0.54 lies halfway.
Rgba Gradient(const std::vector<Stop>& stops, float t) {
    if (t <= stops.front().at)
        return stops.front().colour;
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].at)
            return Mix(stops[i - 1].colour, stops[i].colour,
                       (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
    return stops.back().colour;
}

void Sky(Canvas& scene, const std::vector<Stop>& stops) {
    for (int y = 0; y < scene.Height(); ++y)
        scene.FillRect(0, y, scene.Width(), 1, Gradient(stops, float(y) / scene.Height()));
}

void Stars(Canvas& scene, int count, float maxY, uint32_t seed) {
    for (int i = 0; i < count; ++i) {
        float x = Hash01(i, 1, seed) * PictureWidth, y = Hash01(i, 2, seed) * maxY;
        // Stars dim to nothing towards maxY, so the field ends without a visible line.
        float bright = (1.0f - y / maxY) * (0.35f + 0.65f * Hash01(i, 3, seed));
        float size = Hash01(i, 4, seed) < 0.08f ? 1.6f : 0.8f;
        scene.FillCircle(x, y, size, {255, 250, 235, uint8_t(255 * bright)});
    }
}

void Glow(Canvas& scene, float cx, float cy, float radius, Rgba colour) {
    int x0 = std::max(0, int(cx - radius)), x1 = std::min(scene.Width(), int(cx + radius));
    int y0 = std::max(0, int(cy - radius)), y1 = std::min(scene.Height(), int(cy + radius));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float d = std::hypot(x - cx, y - cy) / radius;
            // Squaring the falloff concentrates the light: halfway out a quarter of the strength
            // is left, and it reaches zero at the radius without an edge.
            if (d < 1)
                scene.Blend(x, y, colour, (1 - d) * (1 - d));
        }
}

// A mountain range: its crest from layered noise, filled down to the bottom, lightening towards
// its foot where haze gathers.
void Range(Canvas& scene, float base, float amplitude, float scale, bool ridged, Rgba colour, Rgba haze,
           uint32_t seed) {
    // The highest row a crest reaches for noise up to 1. Haze is measured from here and not from
    // each column's own crest, so it forms level layers. It must lie above the canvas bottom,
    // since the height between them is a divisor below.
    float highest = base - amplitude;
    for (int x = 0; x < PictureWidth; ++x) {
        float n = FractalNoise(x / scale, 0.5f, seed, 6);
        // Folding the noise about its middle makes sharp peaks: 0.5 becomes 1, while 0 and 1 both
        // become 0.1.
        if (ridged)
            n = 1 - std::fabs(2 * n - 1) * 0.9f;
        float crest = base - amplitude * n;
        int top = int(std::floor(crest));
        for (int y = std::max(top, 0); y < scene.Height(); ++y) {
            float t = std::clamp((y - highest) / (scene.Height() - highest), 0.0f, 1.0f);
            // The top pixel is weighted by how much of it lies below the crest: a crest at 700.25
            // gives row 700 a weight of 0.75, which smooths the outline.
            scene.Blend(x, y, Mix(colour, haze, t * 0.8f), y == top ? 1 - (crest - top) : 1.0f);
        }
    }
}

void Mist(Canvas& scene, float y, float height, Rgba colour) {
    for (int j = 0; j < int(height); ++j) {
        // Opacity follows half a sine wave, zero at the first row and full in the middle. The
        // constant is just below pi, so the sine stays non-negative and the byte conversion valid.
        float t = j / height;
        scene.FillRect(0, int(y) + j, PictureWidth, 1,
                       WithAlpha(colour, uint8_t(colour.a * std::sin(t * 3.14159f))));
    }
}

void MountainDusk(Canvas& scene) {
    Sky(scene, {{0.0f, {14, 22, 54, 255}},
                {0.30f, {58, 50, 112, 255}},
                {0.46f, {196, 108, 110, 255}},
                {0.56f, {246, 160, 92, 255}},
                {0.66f, {252, 204, 130, 255}}});
    Stars(scene, 500, 420, 3);
    Glow(scene, 1380, 600, 520, {255, 190, 120, 150});
    scene.FillCircle(1380, 600, 46, {255, 232, 180, 255});
    // The ranges come nearer from here on: each sits lower, with smaller swings, finer detail and
    // a darker colour. A mist follows the range it veils and precedes the next, which covers it.
    Range(scene, 820, 280, 640, true, {104, 78, 128, 255}, {214, 140, 120, 255}, 31);
    Mist(scene, 730, 160, {240, 170, 130, 90});
    Range(scene, 900, 220, 400, true, {70, 50, 96, 255}, {170, 104, 116, 255}, 32);
    Mist(scene, 860, 140, {220, 140, 130, 70});
    Range(scene, 1000, 150, 260, false, {38, 28, 60, 255}, {96, 64, 90, 255}, 33);
    Range(scene, 1100, 80, 150, false, {15, 11, 26, 255}, {30, 22, 44, 255}, 34);
}

void Lighthouse(Canvas& scene) {
    const Rgba rock{10, 14, 26, 255};
    std::vector<Point> cliff = {{1480, 1151}, {1540, 820}, {1610, 700}, {1700, 640},
                                {1800, 610},  {1900, 600}, {2048, 590}, {2048, 1151}};
    scene.FillPolygon(cliff, rock);
    // The beam first, so the tower stands in front of it; it fades with distance from the lamp.
    for (int i = 0; i < 24; ++i) {
        // Each strip continues the last one 36 pixels further left of the lamp at x 1760, its
        // half-height growing by 0.14 per pixel. Together the 24 strips form a cone 864 pixels
        // long whose alpha falls from 70 to 5; a 27th would take it below zero.
        float near = 1760 - i * 36.0f, far = near - 36;
        float spread = 0.14f;
        scene.FillPolygon({{near, 372 - (1760 - near) * spread},
                           {far, 372 - (1760 - far) * spread},
                           {far, 372 + (1760 - far) * spread},
                           {near, 372 + (1760 - near) * spread}},
                          {255, 236, 170, uint8_t(70 - i * 2.8f)});
    }
    scene.FillPolygon({{1725, 610}, {1738, 400}, {1782, 400}, {1795, 610}}, {200, 196, 188, 255});
    for (float y : {450.0f, 520.0f, 590.0f})
        scene.FillPolygon({{1730, y}, {1790, y}, {1792, y + 20}, {1728, y + 20}}, {150, 40, 40, 255});
    scene.FillRect(1732, 388, 56, 12, {40, 40, 48, 255});
    scene.FillRect(1742, 352, 36, 36, {255, 226, 140, 255});
    Glow(scene, 1760, 370, 120, {255, 220, 140, 130});
    scene.FillPolygon({{1736, 352}, {1760, 326}, {1784, 352}}, {40, 40, 48, 255});
}

void HarbourNight(Canvas& scene) {
    const float horizon = 720;
    Sky(scene, {{0.0f, {5, 8, 24, 255}}, {0.45f, {14, 30, 64, 255}}, {0.63f, {34, 62, 104, 255}}});
    Stars(scene, 900, 640, 5);
    Glow(scene, 560, 300, 360, {190, 210, 255, 80});
    scene.FillCircle(560, 300, 72, {242, 238, 222, 255});
    for (int i = 0; i < 7; ++i)
        scene.FillCircle(530 + Hash01(i, 1, 9) * 70, 270 + Hash01(i, 2, 9) * 60, 5 + Hash01(i, 3, 9) * 9,
                         {200, 198, 186, 120});
    // Equal colour and haze make a flat silhouette, and the sea painted next covers it from row
    // 720 down.
    Range(scene, horizon + 2, 40, 220, false, {16, 26, 48, 255}, {16, 26, 48, 255}, 51);
    // The sea and the moon's broken reflection on it.
    for (int y = int(horizon); y < SceneHeight; ++y) {
        float t = (y - horizon) / (SceneHeight - horizon);
        scene.FillRect(0, y, PictureWidth, 1, Mix({26, 48, 84, 255}, {4, 10, 24, 255}, t));
    }
    for (int i = 0; i < 420; ++i) {
        float t = Hash01(i, 1, 13);
        // Squaring t crowds the streaks near the horizon, where they are also shorter and thinner:
        // t = 0.5 lands at about row 831, not 938.
        float y = horizon + 4 + t * t * (SceneHeight - horizon - 4);
        float spread = 30 + t * 260;
        float x = 560 + (Hash01(i, 2, 13) - 0.5f) * 2 * spread;
        float length = 10 + t * 70 * Hash01(i, 3, 13);
        // The offset from 560 does not exceed spread, so the extra 1 keeps fade above zero and the
        // alpha in range.
        float fade = 1 - std::fabs(x - 560) / (spread + 1);
        scene.Line(x - length / 2, y, x + length / 2, y, 1 + t * 2, {230, 232, 220, uint8_t(200 * fade)});
    }
    Lighthouse(scene);
}

void Castle(Canvas& scene, float cx, float ground) {
    const Rgba stone{40, 36, 58, 255}, roof{30, 24, 44, 255}, window{255, 200, 110, 255};
    scene.FillRect(int(cx - 160), int(ground - 110), 320, 110, stone);
    for (int i = 0; i < 16; ++i)
        scene.FillRect(int(cx - 160 + i * 20), int(ground - 122), 12, 12, stone);
    struct Tower {
        float x, width, height;
    };
    // Here x is the left edge relative to cx: the side towers straddle the wall's ends, 160 either
    // side, and the 80-wide keep is centred.
    for (Tower t : {Tower{-185, 50, 200}, Tower{135, 50, 200}, Tower{-40, 80, 290}}) {
        float left = cx + t.x, top = ground - t.height;
        scene.FillRect(int(left), int(top), int(t.width), int(t.height), stone);
        scene.FillPolygon(
            {{left - 8, top}, {left + t.width / 2, top - t.width * 1.3f}, {left + t.width + 8, top}}, roof);
        for (float wy = top + 30; wy < ground - 40; wy += 55)
            scene.FillRoundedRect(left + t.width / 2 - 5, wy, 10, 18, 5, window);
    }
    // A banner on the keep.
    float poleX = cx, poleTop = ground - 290 - 80 * 1.3f - 50;
    scene.Line(poleX, poleTop, poleX, poleTop + 52, 2, roof);
    scene.FillPolygon({{poleX, poleTop}, {poleX + 44, poleTop + 8}, {poleX, poleTop + 18}},
                      {180, 40, 40, 255});
    scene.FillRoundedRect(cx - 22, ground - 60, 44, 60, 20, {20, 16, 26, 255});
}

void Forest(Canvas& scene, uint32_t seed) {
    for (int i = 0; i < 150; ++i) {
        float x = Hash01(i, 1, seed) * (PictureWidth + 100) - 50;
        float height = 120 + Hash01(i, 2, seed) * 200;
        float base = SceneHeight + 10 - Hash01(i, 3, seed) * 70;
        float half = height * 0.22f;
        Rgba colour = Mix({12, 24, 22, 255}, {22, 40, 34, 255}, Hash01(i, 4, seed));
        scene.FillRect(int(x - 3), int(base - height * 0.25f), 6, int(height * 0.25f), {18, 14, 12, 255});
        // Three overlapping triangles, wider downwards. At height 200 they start 0, 44 and 88
        // below the tip and are 100 tall, so the last ends at 188 and 12 pixels of trunk show.
        for (int tier = 0; tier < 3; ++tier) {
            float top = base - height + tier * height * 0.22f;
            float bottom = top + height * 0.5f;
            float w = half * (0.6f + tier * 0.35f);
            scene.FillPolygon({{x, top}, {x + w, bottom}, {x - w, bottom}}, colour);
        }
    }
}

void Clouds(Canvas& scene, float top, float bottom, Rgba colour, uint32_t seed) {
    for (int y = int(top); y < int(bottom); ++y)
        for (int x = 0; x < PictureWidth; ++x) {
            float n = FractalNoise(x / 260.0f, y / 70.0f, seed, 5);
            float band = std::sin((y - top) / (bottom - top) * 3.14159f);
            // Noise below 0.52 leaves clear sky and 0.77 gives full cover; band fades the layer
            // out at its top and bottom.
            float cover = std::clamp((n - 0.52f) * 4.0f, 0.0f, 1.0f) * band;
            if (cover > 0)
                scene.Blend(x, y, colour, cover);
        }
}

void CastleDawn(Canvas& scene) {
    Sky(scene, {{0.0f, {62, 96, 160, 255}},
                {0.35f, {136, 150, 196, 255}},
                {0.58f, {246, 190, 160, 255}},
                {0.70f, {255, 222, 176, 255}}});
    Glow(scene, 620, 760, 600, {255, 236, 190, 140});
    Clouds(scene, 120, 560, {255, 206, 196, 200}, 71);
    Range(scene, 800, 120, 520, false, {140, 140, 184, 255}, {220, 186, 180, 255}, 72);
    Mist(scene, 760, 120, {255, 220, 200, 110});
    // The castle's hill, then the castle on its crown.
    std::vector<Point> hill;
    for (int x = 0; x <= PictureWidth; x += 16) {
        float d = (x - 1250) / 420.0f;
        hill.push_back({float(x), 900 - 170 * std::exp(-d * d) - 20 * FractalNoise(x / 200.0f, 3, 73, 4)});
    }
    hill.push_back({PictureWidth, SceneHeight});
    hill.push_back({0, SceneHeight});
    // Painted before the hill, whose crown rises above row 740 in the middle and hides the foot of
    // the wall there.
    Castle(scene, 1250, 740);
    scene.FillPolygon(hill, {64, 66, 96, 255});
    Range(scene, 1030, 70, 200, false, {34, 50, 56, 255}, {60, 74, 80, 255}, 74);
    Forest(scene, 75);
}

// Coverage grown by a disc of the given radius, for outlines.
Mask Dilate(const Mask& mask, int radius, int grow) {
    // The margin grow must be at least radius, or the outline is cut off. Callers draw the result
    // grow pixels up and left to line it up with the original.
    Mask out;
    out.width = mask.width + 2 * grow;
    out.height = mask.height + 2 * grow;
    out.coverage.assign(size_t(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            uint8_t best = 0;
            // Adding radius to the limit rounds the disc out: at radius 3 it is 12, so offset (3,
            // 1) counts, which 9 would refuse. The lookup relies on At accepting positions outside
            // the mask.
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx)
                    if (dx * dx + dy * dy <= radius * radius + radius)
                        best = std::max(best, mask.At(x - grow + dx, y - grow + dy));
            out.coverage[size_t(y) * out.width + x] = best;
        }
    return out;
}

// The first and last rows that hold any coverage.
void InkRows(const Mask& mask, int& first, int& last) {
    first = mask.height;
    last = -1;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (mask.At(x, y)) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
}

// A mask painted with a vertical colour ramp.
void DrawGradientMask(Canvas& canvas, const Mask& mask, int x, int y, const std::vector<Stop>& stops) {
    for (int j = 0; j < mask.height; ++j) {
        // The ramp runs over the mask's full height, blank rows included, so stop positions refer
        // to the text line and not to the ink.
        Rgba c = Gradient(stops, float(j) / mask.height);
        for (int i = 0; i < mask.width; ++i)
            canvas.Blend(x + i, y + j, c, mask.At(i, j) / 255.0f);
    }
}

} // namespace

Image MakeLoginBackground(LoginScene scene) {
    Canvas picture(PictureWidth, SceneHeight, {0, 0, 0, 255});
    switch (scene) {
    case LoginScene::MountainDusk:
        MountainDusk(picture);
        break;
    case LoginScene::HarbourNight:
        HarbourNight(picture);
        break;
    case LoginScene::CastleDawn:
        CastleDawn(picture);
        break;
    }
    Canvas sprite(PictureWidth, SpriteHeight);
    // Places the scene at the bottom: 2048 - 1151 leaves 897 rows above it unpainted.
    sprite.Draw(picture, 0, SpriteHeight - SceneHeight);
    return sprite.ToImage();
}

Image MakeLogo() {
    Canvas logo(512, 120);
    FontFace title(DejaVuPath("DejaVuSans-Bold.ttf"), 70);
    FontFace subtitle(DejaVuPath("DejaVuSans-Bold.ttf"), 18);
    Mask name = title.RenderText("TALVRIN", 3);
    Mask online = subtitle.RenderText("ONLINE", 9);

    int nameTop, nameBottom, onlineTop, onlineBottom;
    InkRows(name, nameTop, nameBottom);
    InkRows(online, onlineTop, onlineBottom);
    // Subtracting the first inked row puts the top of the letters at row 8, whatever blank space
    // the font leaves above them.
    int nameX = (512 - name.width) / 2, nameY = 8 - nameTop;
    Mask rim = Dilate(name, 3, 3);
    // The rim mask has a margin of 3, hence the - 3; the shadow is the same mask moved 3 right and
    // 4 down.
    logo.DrawMask(rim, nameX - 3 + 3, nameY - 3 + 4, {0, 0, 0, 110}); // shadow
    logo.DrawMask(rim, nameX - 3, nameY - 3, {38, 20, 6, 255});
    DrawGradientMask(
        logo, name, nameX, nameY,
        {{0.25f, {255, 244, 196, 255}}, {0.55f, {240, 190, 90, 255}}, {0.8f, {176, 104, 30, 255}}});

    int onlineX = (512 - online.width) / 2, onlineY = nameY + nameBottom + 20 - onlineTop;
    logo.DrawMask(Dilate(online, 2, 2), onlineX - 2, onlineY - 2, {20, 14, 8, 230});
    DrawGradientMask(logo, online, onlineX, onlineY,
                     {{0.2f, {246, 248, 252, 255}}, {0.8f, {170, 178, 192, 255}}});
    // Gold rules either side of the subtitle.
    float ruleY = onlineY + (onlineTop + onlineBottom) / 2.0f;
    for (int side : {-1, 1}) {
        // The rules run from 12 to 110 pixels beyond the subtitle's half width, mirrored by side.
        float inner = 256 + side * (online.width / 2 + 12.0f),
              outer = 256 + side * (online.width / 2 + 110.0f);
        logo.Line(inner, ruleY, outer, ruleY, 4, {38, 20, 6, 200});
        logo.Line(inner, ruleY, outer, ruleY, 2, {232, 180, 84, 255});
        logo.FillPolygon(
            {{inner, ruleY - 5}, {inner + side * 5, ruleY}, {inner, ruleY + 5}, {inner - side * 5, ruleY}},
            {232, 180, 84, 255});
    }
    return logo.ToImage();
}
