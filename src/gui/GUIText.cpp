/*
 * Draws a one-line label with an optional icon in front and, while autoSize is on, refits its
 * rectangle to the text and padding on each Measure.
 */
#include "gui/GUIText.h"

#include "engine/Color.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"
#include "engine/SpriteStore.h"
#include "engine/Texture.h"

namespace {
constexpr int DefaultHeight = 14;
}

std::string GUIText::GetText() const {
    return text;
}

int GUIText::GetWidth() const {
    if (window == nullptr || window->GetDefaultFont() == nullptr) {
        return 0;
    }
    return window->GetDefaultFont()->TextWidth(text) + (icon != 0 ? iconOffset : 0);
}

void GUIText::SetAutoSize(bool on) {
    autoSize = on;
}
void GUIText::SetIcon(int sprite) {
    icon = sprite;
}
void GUIText::SetIconOffset(int offset) {
    iconOffset = offset;
}

void GUIText::FitToText() {
    // A height other than the last fitted one came from the owner. With padding 2 and 2, a
    // requested 20 gives base 20 and a fitted 24; the next pass finds 24 unchanged and keeps 20.
    if (requestedHeight != sizedHeight) {
        baseHeight = requestedHeight;
    }
    const int fittedWidth = GetWidth() + padding.left + padding.right;
    const int fittedHeight = (baseHeight != 0 ? baseHeight : DefaultHeight) + padding.top + padding.bottom;
    SetRect(x, y, fittedWidth, fittedHeight);
    sizedHeight = requestedHeight;
    width = requestedWidth;
    height = requestedHeight;
}

void GUIText::Measure() {
    GUIControl::Measure();
    if (autoSize) {
        FitToText();
    }
}

void GUIText::Draw() {
    KGraphics* graphics = GetGraphics();
    int textX = x + padding.left;
    if (icon != 0) {
        if (Texture* texture = window->GetSpriteStore()->GetTexture(icon)) {
            graphics->DrawSprite(texture, x, y + padding.top + 1, 0, 0);
        }
        // Applied even when the texture is missing, to match the width from GetWidth.
        textX += iconOffset;
    }
    Color colour = Color::FromValue(textColor);
    graphics->DrawText(text, textX, y, &colour, true, nullptr);
}
