#pragma once
#include <cstdint>
#include <string>

class KFont;

// Draws one text in a bitmap font, following the in-text colour codes (0x01 R G B A sets a
// colour, 0x02 returns to the start colour, 0x05 to the colour before the last change)
// unless ignoreCodes is set. Line feeds and carriage returns start a new line 16 pixels lower.
void DrawRichText(KFont& font, const std::string& text, int x, int y, uint32_t color, bool overrideAlpha,
                  int alpha, bool ignoreCodes);

// The optional black outline and two-step drop shadow, then the text itself.
void DrawRichTextEffects(KFont& font, const std::string& text, int x, int y, uint32_t color,
                         bool overrideAlpha, int alpha, bool outline, bool shadow);
