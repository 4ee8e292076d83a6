/*
 * Draws a bevelled panel and, for a title that is not empty, a strip across the top with the title
 * centred in it; the divider reuses that drawing at its own fixed height.
 */
#include "panels/GUIFrame.h"

#include "engine/KGraphics.h"
#include "gui/DefaultFont.h"

namespace {

constexpr uint32_t PanelFill = 0x1e000000;
constexpr uint32_t TitleFill = 0x28000000;
constexpr uint32_t TitleColor = 0xdcffffff;
constexpr int TitleHeight = 24;
constexpr int TitleTop = 4;
constexpr int DividerHeight = 2;

} // namespace

void GUIFrame::Draw() {
    KGraphics* graphics = GetGraphics();
    graphics->DrawBevelBox(x, y, width, height, lightColor, darkColor, PanelFill);
    if (title.empty())
        return;
    graphics->DrawBevelBox(x, y, width, TitleHeight, lightColor, darkColor, TitleFill);
    // With a width of 200 and a text 60 pixels wide, the title starts at x + 70.
    DrawOutlinedText(graphics, title, x + width / 2 - DefaultTextWidth(window, title) / 2, y + TitleTop, TitleColor);
}

void GUIDivider::Draw() {
    SetHeight(DividerHeight);
    height = DividerHeight;
    GUIFrame::Draw();
}
