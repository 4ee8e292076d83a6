/*
 * Lists the selectable fonts and builds the chosen pair for a window. The main font is handed to
 * the window, while the small one stays with the SmallFont global unless both are the same object.
 */
#include "engine/FontRegistry.h"

#include "engine/KWindow.h"
#include "engine/SpriteStore.h"

KFont* SmallFont = nullptr;
KFont* LabelFont = nullptr;

namespace {

constexpr uint16_t LabelFontSprite = 12524;

FontMetrics Measured(int8_t offsetX, int8_t offsetY) {
    FontMetrics metrics;
    metrics.measure = 1;
    metrics.offsetX = offsetX;
    metrics.offsetY = offsetY;
    return metrics;
}

} // namespace

const std::vector<FontDefinition>& FontRegistry() {
    // Built on the first call and kept, so references to it stay valid. Book and Classic name one
    // sheet twice and therefore share a single font object.
    static const std::vector<FontDefinition> registry = {
        {"Modern", 14553, 14552, Measured(1, -1)}, {"Modern Large", 14550, 14552, Measured(1, -1)},
        {"Book", 14554, 14554, Measured(0, -2)},   {"Book Large", 14551, 14554, Measured(0, -2)},
        {"Classic", 2, 2, Measured(0, 0)},
    };
    return registry;
}

void ApplyFont(KWindow& window, const FontDefinition& definition) {
    SpriteStore* store = window.GetSpriteStore();
    if (!LabelFont) {
        LabelFont = new KFont(FontMetrics{});
        LabelFont->SetWindow(&window);
        LabelFont->LoadSheet(store->GetImage(LabelFontSprite), 0xffffffff, false, false);
        LabelFont->SetSpacing(1);
    }
    // Both old pointers are read before anything is replaced, as they decide below who frees the
    // old small font.
    KFont* previousMain = window.GetDefaultFont();
    KFont* previousSmall = SmallFont;

    std::unique_ptr<KFont> main = window.CreateFont(store->GetImage(definition.spriteId), definition.metrics);
    // Taken before the move, which leaves main empty.
    KFont* mainFont = main.get();
    SmallFont =
        definition.smallSpriteId == definition.spriteId
            ? mainFont
            : window.CreateFont(store->GetImage(definition.smallSpriteId), definition.metrics).release();
    window.SetDefaultFont(std::move(main));
    // An old small font that was also the default font belonged to the window and must not be
    // deleted here.
    if (previousSmall && previousSmall != previousMain)
        delete previousSmall;
}

void ReleaseProgramFonts(KWindow& window) {
    // SmallFont may be the window's default font, so this has to run before the window frees that
    // one.
    if (SmallFont && SmallFont->GetWindow() == &window) {
        if (SmallFont != window.GetDefaultFont())
            delete SmallFont;
        SmallFont = nullptr;
    }
    if (LabelFont && LabelFont->GetWindow() == &window) {
        delete LabelFont;
        LabelFont = nullptr;
    }
}
