#pragma once

class KWindow;

// The glyph width InstallFixedFont gives unless a test asks for another one.
constexpr int fixedGlyphWidth = 7;

// Makes a font whose every glyph is glyphWidth pixels wide (on a plain white sheet) the window's
// default font, so that text positions and widths in widget tests are simple multiples.
void InstallFixedFont(KWindow& window, int glyphWidth = fixedGlyphWidth);
