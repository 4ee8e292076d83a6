/*
 * Helpers that turn a sprite id or a text into a draw call on the control's graphics, and draw
 * nothing while the control has none.
 */
#include "dialogs/library_social/BestiaryDrawing.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "gui/DefaultFont.h"
#include "gui/GUIControl.h"

void DrawBestiarySprite(const GUIControl& control, int sprite, int x, int y) {
    KGraphics* graphics = control.GetGraphics();
    // The sign is tested before the cast below, which would turn -1 into a huge unsigned id.
    if (!graphics || !control.window || sprite < 0)
        return;
    if (Texture* texture = control.window->GetSpriteStore()->GetTexture(static_cast<unsigned>(sprite)))
        graphics->DrawSprite(texture, x, y);
}

void DrawBestiaryText(const GUIControl& control, const std::string& text, int x, int y, uint32_t colour,
                      bool outlined) {
    KGraphics* graphics = control.GetGraphics();
    if (!graphics)
        return;
    Color value = Color::FromValue(colour);
    graphics->DrawText(text, x, y, &value, outlined, nullptr);
}

void DrawCentredText(const GUIControl& control, const std::string& text, int centreX, int y, uint32_t colour,
                     bool outlined) {
    // A text 41 pixels wide starts 20 left of centreX, as the half is rounded down.
    DrawBestiaryText(control, text, centreX - DefaultTextWidth(control.window, text) / 2, y, colour,
                     outlined);
}
