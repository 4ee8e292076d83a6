#pragma once
#include <string>

class KWindow;

// The width of a text in the window's default font; 0 without a window or font.
int DefaultTextWidth(const KWindow* window, const std::string& text);
