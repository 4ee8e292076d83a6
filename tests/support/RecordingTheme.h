#pragma once

#include "gui/GUITheme.h"

#include <string>
#include <vector>

// A theme that draws nothing and records each call as one line, for example
// "Frame(10, 20, 30, 40, 0xff3c3c3c, 0xff0a0a0a, 0x00000000, 0x1, 2)" or
// "Background(10, 20, 30, 40, 14557)"; frame flags in hex, colours as 0xAABBGGRR.
class RecordingTheme : public GUITheme {
public:
    void DrawBackground(KGraphics* graphics, int x, int y, int w, int h, int sprite) override;
    void DrawFrame(KGraphics* graphics, int x, int y, int w, int h, uint32_t light, uint32_t dark,
                   uint32_t fill, uint32_t frameFlags, uint32_t state) override;

    std::vector<std::string> calls;
};
