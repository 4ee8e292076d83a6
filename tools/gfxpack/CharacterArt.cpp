#include "CharacterArt.h"

#include "Canvas.h"

namespace {

constexpr int Subclasses = 7;
// One colour per subclass, in subclass order.
constexpr Rgba SubclassColours[Subclasses] = {{60, 150, 110, 255}, {210, 90, 40, 255},  {120, 60, 160, 255},
                                              {220, 190, 80, 255}, {170, 50, 50, 255},  {70, 70, 80, 255},
                                              {70, 130, 60, 255}};
constexpr Rgba Parchment{58, 43, 28, 255};
constexpr Rgba Ink{30, 20, 10, 255};
constexpr Rgba Gold{210, 170, 80, 255};
constexpr Rgba Grey{90, 90, 90, 255};

Image Filled(int w, int h, Rgba fill, Rgba edge, int border = 2) {
    Canvas canvas(w, h, edge);
    canvas.FillRect(border, border, w - 2 * border, h - 2 * border, fill);
    return canvas.ToImage();
}

// The window's background, tiled: dark parchment with faint fibres.
Image Background() {
    Canvas canvas(64, 64, Parchment);
    for (int y = 0; y < 64; y += 7)
        canvas.FillRect(0, y, 64, 1, Mix(Parchment, Ink, 0.25f));
    return canvas.ToImage();
}

// A round talent or marker frame in the four looks of a button: plain, hover, pressed, disabled.
Image NodeFrame(int look, bool wide) {
    Rgba ring = look == 1 ? Rgba{240, 210, 120, 255} : look == 3 ? Grey : Gold;
    Canvas canvas(64, 64);
    canvas.StrokeCircle(32, 32, wide ? 30 : 29, look == 2 ? 4.0f : 3.0f, ring);
    return canvas.ToImage();
}

Image Button(int w, int h, int look) {
    Rgba fill = look == 1 ? Rgba{120, 90, 50, 255} : look == 2 ? Rgba{60, 45, 25, 255} : Rgba{95, 70, 40, 255};
    return Filled(w, h, look == 3 ? Grey : fill, Gold);
}

Image Emblem(int subclass) {
    Canvas canvas(40, 32);
    canvas.FillCircle(20, 16, 14, SubclassColours[subclass - 1]);
    canvas.StrokeCircle(20, 16, 14, 2, Gold);
    return canvas.ToImage();
}

Image TierRow(Rgba colour) {
    Canvas canvas(400, 90, {0, 0, 0, 0});
    canvas.FillRoundedRect(0, 4, 400, 82, 10, WithAlpha(colour, 60));
    return canvas.ToImage();
}

Image Marker(Rgba colour) {
    Canvas canvas(24, 24);
    canvas.FillPolygon({{12, 1}, {23, 12}, {12, 23}, {1, 12}}, colour);
    return canvas.ToImage();
}

Image TalentIcon(int which, bool learned) {
    Rgba colour = learned ? SubclassColours[which % Subclasses] : Grey;
    Canvas canvas(48, 48);
    canvas.FillCircle(24, 24, 20, colour);
    canvas.FillPolygon({{24, 8}, {36, 30}, {12, 30}}, learned ? Gold : Rgba{60, 60, 60, 255});
    return canvas.ToImage();
}

// A picture of a subclass's page: its colour with a figure, in one of three sizes.
Image SubclassPicture(int subclass, int w, int h) {
    Rgba colour = SubclassColours[subclass - 1];
    Canvas canvas(w, h, Mix(colour, Ink, 0.5f));
    canvas.FillCircle(w / 2.0f, h / 3.0f, h / 6.0f, colour);
    canvas.FillRect(w / 2 - w / 10, h / 2, w / 5, h / 3, colour);
    return canvas.ToImage();
}

// A tutorial page: a sky, a meadow and a path, with a numbered row of stones.
Image TutorialPage(int number) {
    Canvas canvas(512, 512, {120, 170, 220, 255});
    canvas.FillRect(0, 300, 512, 212, {70, 140, 60, 255});
    canvas.FillPolygon({{220, 512}, {292, 512}, {270, 300}, {242, 300}}, {170, 140, 90, 255});
    for (int i = 0; i <= number; ++i)
        canvas.FillCircle(80.0f + 60.0f * i, 120, 20, Gold);
    return canvas.ToImage();
}

// A signpost on a hill: the tutorial's banner.
Image Signpost() {
    Canvas canvas(64, 64);
    canvas.FillCircle(32, 70, 34, {70, 140, 60, 255});
    canvas.FillRect(29, 14, 6, 30, {120, 80, 40, 255});
    canvas.FillPolygon({{12, 12}, {48, 12}, {56, 20}, {48, 28}, {12, 28}}, {200, 160, 90, 255});
    return canvas.ToImage();
}

// A hair style (a cap of hair, longer with each style) or a beard, on a transparent square.
Image Hair(int style, bool beard) {
    Canvas canvas(32, 32);
    Rgba brown{110, 70, 35, 255};
    if (beard)
        canvas.FillPolygon({{10, 16}, {22, 16}, {16, 24.0f + 4 * style}}, brown);
    else
        canvas.FillRoundedRect(8, 4, 16, 8.0f + 4 * style, 4, brown);
    return canvas.ToImage();
}

Image WebPicture(Rgba colour) {
    Canvas canvas(140, 100, colour);
    canvas.FillRect(10, 10, 120, 16, {240, 240, 240, 255});
    canvas.FillRect(10, 34, 80, 56, Mix(colour, Ink, 0.4f));
    return canvas.ToImage();
}

} // namespace

std::map<unsigned, std::function<Image()>> DemoCharacterSprites() {
    std::map<unsigned, std::function<Image()>> sprites = {
        {12000, Background},
        {12047, [] { return Marker(Grey); }},
        {12080, [] { return TierRow(Grey); }},
        {12103, [] { return Filled(790, 24, Parchment, Gold, 1); }},
        {6600, [] { return WebPicture({60, 110, 170, 255}); }},
        {6601, [] { return WebPicture({170, 90, 50, 255}); }},
    };
    for (int look = 0; look < 4; ++look) {
        sprites[12001 + look] = [look] { return NodeFrame(look, true); };
        sprites[12005 + look] = [look] { return NodeFrame(look, false); };
        sprites[12011 + look] = [look] { return Button(105, 37, look); };
        sprites[12015 + look] = [look] { return Button(85, 30, look); };
    }
    for (int s = 1; s <= Subclasses; ++s) {
        Rgba colour = SubclassColours[s - 1];
        sprites[12051 + s] = [s] { return Emblem(s); };
        sprites[12059 + 3 * (s - 1)] = [colour] { return Filled(200, 30, colour, Gold); };
        sprites[12060 + 3 * (s - 1)] = [colour] { return TierRow(colour); };
        sprites[12061 + 3 * (s - 1)] = [colour] { return Marker(colour); };
        sprites[12103 + s] = [s] { return SubclassPicture(s, 290, 210); };
        sprites[12117 + s] = [s] { return SubclassPicture(s, 250, 210); };
        sprites[12110 + s] = [s] { return SubclassPicture(s, 200, 100); };
    }
    // The demo talents' icons: learned from 12081, not learned from 12091.
    for (int i = 0; i < 10; ++i) {
        sprites[12081 + i] = [i] { return TalentIcon(i, true); };
        sprites[12091 + i] = [i] { return TalentIcon(i, false); };
    }
    // The tutorial's pages, and the picture of its banner.
    for (int page = 0; page < 3; ++page)
        sprites[12140 + page] = [page] { return TutorialPage(page); };
    sprites[12143] = [] { return Signpost(); };
    // Hair styles and beards the Character Builder offers.
    for (int style = 0; style < 3; ++style)
        sprites[12144 + style] = [style] { return Hair(style, false); };
    for (int style = 0; style < 2; ++style)
        sprites[12147 + style] = [style] { return Hair(style, true); };
    return sprites;
}
