#include "gui/DefaultFont.h"

#include "engine/KFont.h"
#include "engine/KWindow.h"

int DefaultTextWidth(const KWindow* window, const std::string& text) {
    KFont* font = window != nullptr ? window->GetDefaultFont() : nullptr;
    return font != nullptr ? font->TextWidth(text) : 0;
}
