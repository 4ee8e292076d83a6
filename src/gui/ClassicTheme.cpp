/*
 * Draws backgrounds as tiled sprites and frames as bevelled boxes, where the order of the light
 * and dark colours makes a box look raised or sunk.
 */
#include "gui/ClassicTheme.h"

#include "engine/KGraphics.h"

#include <utility>

namespace {
// Frames of inputs, lists, check boxes, tab strips and menus are drawn sunk into the surface.
constexpr uint32_t SunkenFrames = 0x34d6;
constexpr uint32_t TooltipEdge = 0x50ffffff;
} // namespace

void ClassicTheme::DrawBackground(KGraphics* graphics, int x, int y, int w, int h, int sprite) {
    graphics->DrawTiledSprite(sprite, x, y, w, h);
}

void ClassicTheme::DrawFrame(KGraphics* graphics, int x, int y, int w, int h, uint32_t light, uint32_t dark,
                             uint32_t fill, uint32_t frameFlags, uint32_t state) {
    uint32_t first = light;
    uint32_t second = dark;
    // One swap covers both causes, so a pressed control whose frame is sunken anyway stays sunk
    // instead of being swapped back.
    if ((frameFlags & SunkenFrames) != 0 ||
        (state & (GUIFrameState::Pressed | GUIFrameState::Toggled)) != 0) {
        std::swap(first, second);
    }
    if ((frameFlags & GUIFrameKind::Dialog) != 0) {
        graphics->DrawBevelBox(x, y, w, h, first, second, fill);
        graphics->DrawBevelBox(x + 1, y + 1, w - 2, h - 2, first, second, fill);
    } else if ((frameFlags & GUIFrameKind::Menu) != 0) {
        // Uses light and dark directly, so the swap has no effect on menus: a raised outer box
        // holds a sunken one three pixels in, 94 wide for a menu of 100.
        graphics->DrawBevelBox(x, y, w, h, light, dark, fill);
        graphics->DrawBevelBox(x + 3, y + 3, w - 6, h - 6, dark, light, fill);
    } else if ((frameFlags & GUIFrameKind::Tooltip) != 0) {
        graphics->DrawBevelBox(x, y, w, h, TooltipEdge, TooltipEdge, fill);
    } else {
        graphics->DrawBevelBox(x, y, w, h, first, second, fill);
    }
}
