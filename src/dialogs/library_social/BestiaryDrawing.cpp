#include "dialogs/library_social/BestiaryDrawing.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "gui/DefaultFont.h"
#include "gui/GUIControl.h"

void DrawBestiarySprite(const GUIControl& control, int sprite, int x, int y) {
    KGraphics* graphics = control.GetGraphics();
    if (!graphics || !control.window || sprite < 0)
        return;
    if (Texture* texture = control.window->GetSpriteStore()->GetTexture(static_cast<unsigned>(sprite)))
        graphics->DrawSprite(texture, x, y);
}

void DrawCentredText(const GUIControl& control, const std::string& text, int centreX, int y,
                     uint32_t colour) {
    KGraphics* graphics = control.GetGraphics();
    if (!graphics)
        return;
    DrawOutlinedText(graphics, text, centreX - DefaultTextWidth(control.window, text) / 2, y, colour);
}
