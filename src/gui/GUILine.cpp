/*
 * Draws a dark line with a light one directly beneath it.
 */
#include "gui/GUILine.h"

#include "engine/KGraphics.h"

void GUILine::Draw() {
    KGraphics* graphics = GetGraphics();
    graphics->FillRect(darkColor, x, y, requestedWidth, 1);
    graphics->FillRect(lightColor, x, y + 1, requestedWidth, 1);
}
