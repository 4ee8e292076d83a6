/*
 * Draws a bobbing arrow sprite with outlined text beside it and, if asked, a second sprite at the
 * text's left edge. Without a sprite store only the text appears.
 */
#include "gui/HintArrow.h"

#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"
#include "gui/DefaultFont.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr uint32_t TextColour = 0xe6ffffff;
constexpr int Bob = 2;

} // namespace

void DrawHintArrow(KWindow* window, const std::string& text, int x, int y, int arrowSprite, int extraSprite) {
    KGraphics* graphics = window->GetGraphics();
    SpriteStore* sprites = window->GetSpriteStore();
    auto step = static_cast<uint32_t>(KWindow::GetTicks()) / 200u;
    // The sine takes the whole step as radians: steps 1 and 2 give 2 pixels, 3 to 6 give 0, 7
    // gives 2 again.
    int b = std::sin(static_cast<double>(step)) > 0.5 ? Bob : 0;
    int ax = x;
    int ay = y;
    switch (arrowSprite) {
    case HintArrowSprite::Down: ay = y + b; break;
    case HintArrowSprite::RightOfPoint: ax = x + 8 + b; break;
    case HintArrowSprite::Up: ay = y - b; break;
    case HintArrowSprite::LeftOfPoint: ax = x - b - 40; break;
    default: break;
    }
    if (Texture* arrow = sprites ? sprites->GetTexture(static_cast<unsigned>(arrowSprite)) : nullptr)
        graphics->DrawSprite(arrow, ax, ay);
    // Based on x, not ax, so the text stays still while the arrow moves. With x = 200, a 60-pixel
    // text left of the point spans 92 to 152.
    int textX = arrowSprite == HintArrowSprite::LeftOfPoint ? x - DefaultTextWidth(window, text) - 48 : x + 48;
    DrawOutlinedText(graphics, text, textX, y + 8, TextColour);
    if (extraSprite <= 0 || !sprites)
        return;
    if (Texture* extra = sprites->GetTexture(static_cast<unsigned>(extraSprite)))
        graphics->DrawSprite(extra, textX - extra->width + 4, y - extra->height / 4);
}
