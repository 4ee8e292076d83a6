#pragma once
#include "FixedFont.h"

#include <iosfwd>
#include <string>
#include <vector>

class RecordingGraphicsEngine;

// One text as the fixed font (glyphs fixedGlyphWidth wide) drew it into a recording engine: its
// characters (spaces restored from the gaps between glyphs) and the point it was drawn at.
struct DrawnText {
    std::string text;
    int x = 0;
    int y = 0;
    bool operator==(const DrawnText&) const = default;
};
void PrintTo(const DrawnText& drawn, std::ostream* out);

// The texts of every glyph batch so far, in drawing order. An outlined text appears five times:
// four outline passes around its point, then the text itself.
std::vector<DrawnText> DrawnTexts(const RecordingGraphicsEngine& engine);
// Only the texts drawn at their own point: outline passes are left out.
std::vector<DrawnText> DrawnTextsWithoutOutline(const RecordingGraphicsEngine& engine);
