/*
 * Formats the arguments of each theme call into one line and appends it to `calls`; the graphics
 * pointer is left out and may be null.
 */
#include "RecordingTheme.h"

#include "RecordingGraphicsEngine.h"

#include <cstdio>

void RecordingTheme::DrawBackground(KGraphics*, int x, int y, int w, int h, int sprite) {
    calls.push_back("Background(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) +
                    ", " + std::to_string(h) + ", " + std::to_string(sprite) + ")");
}

void RecordingTheme::DrawFrame(KGraphics*, int x, int y, int w, int h, uint32_t light, uint32_t dark,
                               uint32_t fill, uint32_t frameFlags, uint32_t state) {
    // Only the flags need a buffer: HexColor pads colours to eight digits, while flags print
    // unpadded, as "0x1".
    char flags[16];
    std::snprintf(flags, sizeof flags, "0x%x", frameFlags);
    calls.push_back("Frame(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) +
                    ", " + std::to_string(h) + ", " + HexColor(light) + ", " + HexColor(dark) + ", " +
                    HexColor(fill) + ", " + flags + ", " + std::to_string(state) + ")");
}
