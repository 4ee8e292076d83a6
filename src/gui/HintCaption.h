#pragma once
#include <string>

class KWindow;

// The pulsing caption box with a pointer whose tip is at (centreX, y), drawn above a control
// that carries a hint caption.
void DrawHintCaption(KWindow* window, const std::string& text, int centreX, int y);
