#pragma once
#include "gamescreen/ScreenEffect.h"

#include <cstddef>
#include <string>
#include <vector>

// White lines centred over the map view, fading in during the first 1.5 seconds and out during
// the last. Drawn above every other effect. Keeps at most MaxLines lines of MaxLineLength bytes.
class TextOverlayScreenEffect : public ScreenEffect {
public:
    static constexpr size_t MaxLines = 16;
    static constexpr size_t MaxLineLength = 255;

    TextOverlayScreenEffect(std::vector<std::string> lines, int duration, int delay);
    void Draw(KWindow& window, int x1, int y1, int x2, int y2) override;
    int GetLayer() const override { return 1000; }

    const std::vector<std::string>& GetLines() const { return lines; }

private:
    std::vector<std::string> lines;
};
