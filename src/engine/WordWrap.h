#pragma once
#include <string>

class KFont;

// Breaks 8-bit text into lines no wider than maxWidth in the font, at the last space of a line
// when one lies within the last 21 bytes of it, else after the byte that passed the width.
// Colour codes (0x01 and four bytes) pass through whole and measure nothing, also when the text
// ends inside one. lineCount, when given, receives 1 plus the line feeds of the result.
std::string WrapText(KFont& font, int maxWidth, const std::string& text, int* lineCount);
