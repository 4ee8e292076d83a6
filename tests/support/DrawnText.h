#pragma once
#include <iosfwd>
#include <string>
#include <vector>

class KWindow;
class RecordingGraphicsEngine;

// Every glyph of the font installed below is this many pixels wide.
constexpr int fixedGlyphWidth = 7;

// Gives the window a default font whose glyphs are all fixedGlyphWidth wide, so that text
// widths in tests are simple sums.
void InstallFixedFont(KWindow& window);

// One text as the font drew it into a recording engine: its characters (spaces restored from
// the gaps between glyphs) and the point it was drawn at.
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
