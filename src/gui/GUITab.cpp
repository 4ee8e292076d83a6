/*
 * Draws a tab: a themed frame that depends on whether it is active, then an optional icon and the
 * title, cut to fit and centred.
 */
#include "gui/GUITab.h"

#include "engine/Color.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/TextCut.h"
#include "engine/Texture.h"
#include "gui/DefaultFont.h"
#include "gui/GUITheme.h"

void GUITab::Draw() {
    KGraphics* graphics = GetGraphics();
    DrawThemedFrame(GUIFrameKind::Tab, active ? GUIFrameState::Toggled : 0);

    std::string shown = CutText(window->GetDefaultFont(), title, requestedWidth - 15, 0, Ellipsis::Appended);

    Texture* texture = icon > 0 ? window->GetSpriteStore()->GetTexture(icon) : nullptr;
    int half = texture != nullptr ? texture->width / 2 : 0;
    // Half the icon's width moves the text right to make room for it: at x 0, width 100, text 40
    // and icon 16 wide, the text starts at 38 and the icon at 18.
    int textX = x - DefaultTextWidth(window, shown) / 2 + half + requestedWidth / 2;
    int textY = y + requestedHeight / 2 - 8;
    if (texture != nullptr) {
        if (!title.empty())
            graphics->DrawSprite(texture, textX - texture->width - 4, y + texture->height / 8);
        else
            graphics->DrawSprite(texture, x + requestedWidth / 2 - texture->extentX / 2, textY);
    }
    Color colour = Color::FromValue(textColor);
    graphics->DrawText(shown, textX, textY, &colour, true, nullptr);
}
