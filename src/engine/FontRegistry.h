#pragma once
#include "engine/KFont.h"

#include <cstdint>
#include <string>
#include <vector>

class KWindow;

// One font the player can choose: the sheet of its main font and of its smaller companion.
struct FontDefinition {
    std::string name;
    uint16_t spriteId;
    uint16_t smallSpriteId;
    FontMetrics metrics;
};

// The five fonts, in the order the options offer them.
const std::vector<FontDefinition>& FontRegistry();

// The companion of the current font, for small text (item counts, floating numbers, the action bar).
extern KFont* SmallFont;
// The action bar's key label font, made once from sprite 12524.
extern KFont* LabelFont;

// Makes the definition's fonts current: the window's default font and SmallFont; LabelFont on the
// first call.
void ApplyFont(KWindow& window, const FontDefinition& definition);
// Gives back SmallFont and LabelFont when they belong to the window, while its engine still
// exists; the window's destructor calls it.
void ReleaseProgramFonts(KWindow& window);
