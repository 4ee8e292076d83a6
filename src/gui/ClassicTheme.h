#pragma once

#include "gui/GUITheme.h"

// Bevelled boxes: raised frames, sunken wells for inputs, lists and pressed states.
class ClassicTheme : public GUITheme {
public:
    void DrawBackground(KGraphics* graphics, int x, int y, int w, int h, int sprite) override;
    void DrawFrame(KGraphics* graphics, int x, int y, int w, int h, uint32_t light, uint32_t dark,
                   uint32_t fill, uint32_t frameFlags, uint32_t state) override;
};
