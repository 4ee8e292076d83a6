/*
 * Declares a theme whose painters are static and work from their arguments alone, so that drawing
 * one frame leaves nothing behind in the theme for the next.
 */
#pragma once

#include "gui/GUITheme.h"

// Flat outlines with cut corners and soft shadows.
class ModernTheme : public GUITheme {
public:
    void DrawBackground(KGraphics* graphics, int x, int y, int w, int h, int sprite) override;
    void DrawFrame(KGraphics* graphics, int x, int y, int w, int h, uint32_t light, uint32_t dark,
                   uint32_t fill, uint32_t frameFlags, uint32_t state) override;

private:
    // The outline given here yields to a fixed colour when frameFlags has TabStrip.
    static void DrawRoundedBox(KGraphics* graphics, int x, int y, int w, int h, uint32_t outline,
                               uint32_t fill, uint32_t frameFlags);
    static void DrawFlatFrame(KGraphics* graphics, int x, int y, int w, int h, uint32_t light, uint32_t dark,
                              uint32_t fill, uint32_t state);
    // Takes no fill: the background must be drawn separately.
    static void DrawDialogOutline(KGraphics* graphics, int x, int y, int w, int h, uint32_t light,
                                  uint32_t dark);
};
