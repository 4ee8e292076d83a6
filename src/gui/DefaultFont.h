#pragma once
#include <cstdint>
#include <string>

class KGraphics;
class KWindow;

// The width of a text in the window's default font; 0 without a window or font.
int DefaultTextWidth(const KWindow* window, const std::string& text);
// Draws a text in the default font in one colour (0xAABBGGRR), with the one-pixel outline.
void DrawOutlinedText(KGraphics* graphics, const std::string& text, int x, int y, uint32_t color);
