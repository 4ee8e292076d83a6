/*
 * Builds a font from one repeated glyph width and an opaque white sheet, and makes it the window's
 * default.
 */
#include "FixedFont.h"

#include "engine/Image.h"
#include "engine/KFont.h"
#include "engine/KWindow.h"

void InstallFixedFont(KWindow& window, int glyphWidth) {
    FontMetrics metrics;
    for (int32_t& width : metrics.widths) {
        width = glyphWidth;
    }
    Image sheet;
    uint8_t* pixels = sheet.Allocate(512, 128);
    for (int i = 0; i < 512 * 128 * 4; ++i) {
        pixels[i] = 0xff;
    }
    window.SetDefaultFont(window.CreateFont(&sheet, metrics));
}
