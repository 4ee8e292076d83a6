#pragma once
#include <cstdint>
#include <string>

class GUIControl;

// What the bestiary's parts draw by hand, in the control's window: a sprite by id at its own size,
// and a text in the default font, with its one-pixel outline or without, from x or centred on x.
void DrawBestiarySprite(const GUIControl& control, int sprite, int x, int y);
void DrawBestiaryText(const GUIControl& control, const std::string& text, int x, int y, uint32_t colour,
                      bool outlined);
void DrawCentredText(const GUIControl& control, const std::string& text, int centreX, int y, uint32_t colour,
                     bool outlined);
