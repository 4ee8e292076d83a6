#pragma once

class KWindow;

// Makes a font whose every glyph is glyphWidth pixels wide (on a plain white sheet) the window's
// default font, so that text positions in widget tests are simple multiples.
void InstallFixedFont(KWindow& window, int glyphWidth);
