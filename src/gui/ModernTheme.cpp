/*
 * Paints frames from thin filled rectangles, in the colours handed in and a few fixed ones.
 * DrawFrame picks a painter by the frame's kind flags; box and flat frames share Outline for the
 * straight edges and Corners for the pixels that join them. Their fill goes down first and the
 * edges over it. Dialogs and menus also paint just outside their rectangle.
 */
#include "gui/ModernTheme.h"

#include "engine/KGraphics.h"

namespace {
constexpr uint32_t DialogShadow = 0x28000000;
constexpr uint32_t MenuShadowNear = 0x1e000000;
constexpr uint32_t MenuShadowFar = 0x0f000000;
constexpr uint32_t TooltipOutline = 0xff525252;
constexpr uint32_t TabStripOutline = 0xff282828;
constexpr uint32_t ToggledOutline = 0xff7d7d7d;

// A colour with a zero top byte, such as 0x00ffffff, counts as nothing to draw.
bool HasAlpha(uint32_t colour) {
    return (colour & 0xff000000) != 0;
}

// Red, green and blue averaged channel by channel; the alpha is the first colour's.
uint32_t Blend(uint32_t a, uint32_t b) {
    // Each channel is isolated before adding, so no carry reaches its neighbour. 0xffc0c0c0 with
    // 0x80404040 gives 0xff808080: (192 + 64) / 2 is 128, and the alpha stays ff.
    uint32_t result = a & 0xff000000;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t channel = (((a >> shift) & 0xff) + ((b >> shift) & 0xff)) / 2;
        result |= channel << shift;
    }
    return result;
}

// One pixel diagonally inside each corner. It touches the ends of the edges Outline draws, so the
// corner looks cut and not open.
void Corners(KGraphics* graphics, int x, int y, int w, int h, uint32_t colour) {
    graphics->FillRect(colour, x + 1, y + 1, 1, 1);
    graphics->FillRect(colour, x + 1, y + h - 2, 1, 1);
    graphics->FillRect(colour, x + w - 2, y + 1, 1, 1);
    graphics->FillRect(colour, x + w - 2, y + h - 2, 1, 1);
}

// Each edge stops two pixels short of the corners: at w = 10 the top runs from x + 2 to x + 7.
// Sizes above 4 are needed for an edge to have any length.
void Outline(KGraphics* graphics, int x, int y, int w, int h, uint32_t colour) {
    graphics->FillRect(colour, x + 2, y, w - 4, 1);
    graphics->FillRect(colour, x, y + 2, 1, h - 4);
    graphics->FillRect(colour, x + w - 1, y + 2, 1, h - 4);
    graphics->FillRect(colour, x + 2, y + h - 1, w - 4, 1);
}
} // namespace

void ModernTheme::DrawBackground(KGraphics* graphics, int x, int y, int w, int h, int sprite) {
    // The tiles start at x, y but the clip keeps them off the one-pixel rim where the frame's
    // outline goes.
    graphics->SetClip(x + 1, y + 1, x + w - 1, y + h - 1);
    graphics->DrawTiledSprite(sprite, x, y, w, h);
    graphics->ResetClip();
}

void ModernTheme::DrawFrame(KGraphics* graphics, int x, int y, int w, int h, uint32_t light, uint32_t dark,
                            uint32_t fill, uint32_t frameFlags, uint32_t state) {
    if ((frameFlags & GUIFrameKind::CheckBoxFrame) != 0) {
        return;
    }
    // The first kind that matches decides, so a frame flagged both Dialog and Button is drawn as a
    // dialog.
    if ((frameFlags & GUIFrameKind::Dialog) != 0) {
        DrawDialogOutline(graphics, x, y, w, h, light, dark);
    } else if ((frameFlags & GUIFrameKind::Menu) != 0) {
        DrawRoundedBox(graphics, x, y, w, h, light, fill, frameFlags);
        // These two rows lie below the rectangle, the farther one at half the alpha of the nearer,
        // so the shadow fades out.
        graphics->FillRect(MenuShadowNear, x + 2, y + h, w - 4, 1);
        graphics->FillRect(MenuShadowFar, x + 2, y + h + 1, w - 4, 1);
    } else if ((frameFlags & (GUIFrameKind::Button | GUIFrameKind::Tab)) != 0) {
        DrawFlatFrame(graphics, x, y, w, h, light, dark, fill, state);
    } else if ((frameFlags & GUIFrameKind::Tooltip) != 0) {
        DrawRoundedBox(graphics, x, y, w, h, TooltipOutline, fill, frameFlags);
    } else if ((frameFlags & GUIFrameKind::GridCell) != 0) {
        // A hovered cell gets the midpoint of the two colours, between the resting light and the
        // pressed dark.
        uint32_t outline = state == GUIFrameState::Pressed   ? dark
                           : state == GUIFrameState::Hovered ? Blend(light, dark)
                                                             : light;
        DrawRoundedBox(graphics, x, y, w, h, outline, fill, frameFlags);
    } else {
        DrawRoundedBox(graphics, x, y, w, h, light, fill, frameFlags);
    }
}

// Light on the top and left, dark on the right and bottom. It covers rows y - 1 to y + h, one more
// than the rectangle at either end, and leaves the inside as it was drawn.
void ModernTheme::DrawDialogOutline(KGraphics* graphics, int x, int y, int w, int h, uint32_t light,
                                    uint32_t dark) {
    graphics->FillRect(DialogShadow, x + 2, y + h, w - 4, 1);
    graphics->FillRect(light, x + 2, y - 1, w - 4, 1);
    graphics->FillRect(light, x + 1, y, w - 2, 1);
    graphics->FillRect(light, x, y + 1, 1, h - 3);
    graphics->FillRect(light, x + 1, y + 1, 1, 1);
    graphics->FillRect(light, x + 1, y + h - 2, 1, 1);
    graphics->FillRect(dark, x + w - 1, y + 1, 1, h - 3);
    graphics->FillRect(dark, x + 2, y + h - 1, w - 4, 1);
    graphics->FillRect(dark, x + w - 2, y + 1, 1, 1);
    graphics->FillRect(dark, x + w - 2, y + h - 2, 1, 1);
}

void ModernTheme::DrawRoundedBox(KGraphics* graphics, int x, int y, int w, int h, uint32_t outline,
                                 uint32_t fill, uint32_t frameFlags) {
    // The fill also covers the four pixels Corners paints, so it has to come before them.
    if (HasAlpha(fill)) {
        graphics->FillRect(fill, x + 1, y + 1, w - 2, h - 2);
    }
    uint32_t colour = (frameFlags & GUIFrameKind::TabStrip) != 0 ? TabStripOutline : outline;
    Outline(graphics, x, y, w, h, colour);
    Corners(graphics, x, y, w, h, colour);
}

void ModernTheme::DrawFlatFrame(KGraphics* graphics, int x, int y, int w, int h, uint32_t light,
                                uint32_t dark, uint32_t fill, uint32_t state) {
    if (HasAlpha(fill)) {
        graphics->FillRect(fill, x + 1, y + 1, w - 2, h - 2);
    }
    const bool toggled = (state & GUIFrameState::Toggled) != 0;
    // Toggled wins over pressed when both bits are set.
    uint32_t outline = toggled ? ToggledOutline : (state & GUIFrameState::Pressed) != 0 ? dark : light;
    Outline(graphics, x, y, w, h, outline);
    // The dark inner ring marks a button at rest. It leaves out the corner pixels, which take the
    // outline's colour below.
    if (state != GUIFrameState::Pressed && !toggled && HasAlpha(dark)) {
        graphics->FillRect(dark, x + 2, y + 1, w - 4, 1);
        graphics->FillRect(dark, x + 1, y + 2, 1, h - 4);
        graphics->FillRect(dark, x + w - 2, y + 2, 1, h - 4);
        graphics->FillRect(dark, x + 2, y + h - 2, w - 4, 1);
    }
    Corners(graphics, x, y, w, h, outline);
}
