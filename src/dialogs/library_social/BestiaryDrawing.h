#pragma once
#include <cstdint>
#include <string>

class GUIControl;

// What the bestiary's parts draw by hand, in the control's window: a sprite by id at its own size,
// and a text in the default font with its outline, centred on x.
void DrawBestiarySprite(const GUIControl& control, int sprite, int x, int y);
void DrawCentredText(const GUIControl& control, const std::string& text, int centreX, int y, uint32_t colour);
