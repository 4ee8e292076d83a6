/*
 * Measures and draws text in the default font, so that callers need to handle neither a font nor a
 * Color object of their own.
 */
#include "gui/DefaultFont.h"

#include "engine/Color.h"
#include "engine/KFont.h"
#include "engine/KGraphics.h"
#include "engine/KWindow.h"

int DefaultTextWidth(const KWindow* window, const std::string& text) {
    KFont* font = window != nullptr ? window->GetDefaultFont() : nullptr;
    return font != nullptr ? font->TextWidth(text) : 0;
}

void DrawOutlinedText(KGraphics* graphics, const std::string& text, int x, int y, uint32_t color) {
    Color value = Color::FromValue(color);
    graphics->DrawText(text, x, y, &value, true, nullptr);
}
