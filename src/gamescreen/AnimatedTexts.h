#pragma once
#include "gamescreen/MapTextView.h"

#include <cstdint>
#include <list>
#include <string>

class KFont;
class KGraphics;

// A text that pops up over a map square and floats upwards for about a second.
struct AnimatedText {
    int x = 0;
    int y = 0;
    // KWindow::GetTicks from which it shows; later than its adding when staggered.
    uint32_t start = 0;
    std::string text;
    // 0xAABBGGRR; its alpha falls while the text fades.
    uint32_t colour = 0;
};

// The game screen's floating texts (damage and heal numbers and the like). Texts on one square
// start at least 225 ms apart; server spam is capped, oldest first, far above a real fight.
class AnimatedTexts {
public:
    static constexpr size_t MaxTexts = 512;
    // A text's first bytes kept: each is measured and drawn outlined every frame of its life.
    static constexpr size_t MaxTextLength = 255;
    static constexpr int LifeMs = 1020;
    static constexpr int StaggerMs = 225;
    static constexpr int PopMs = 120;
    static constexpr int FadeFromMs = 766;
    static constexpr int RiseMsPerPixel = 20;

    // Kind 1 red, 2 white, 3 green, 4 blue, any other black.
    static uint32_t KindColour(int kind);
    // The size while popping in: 0.8 at the start, about 1.4 at its peak, 1.0 from 120 ms on.
    static float PopScale(int age);

    // Now is KWindow::GetTicks.
    void Add(int x, int y, int kind, const std::string& text, uint32_t now);
    // Removes texts whose time is up and draws the others in the small font, placed by their
    // width in the default font. A text has no floor: it shows on whatever floor is in view.
    void Draw(const MapTextView& view, KGraphics& graphics, KFont& defaultFont, KFont& font, uint32_t now);
    const std::list<AnimatedText>& GetTexts() const { return texts; }

private:
    std::list<AnimatedText> texts;
};
