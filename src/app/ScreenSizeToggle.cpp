/*
 * Places three buttons in a row at the bottom of the control and draws two centred boxes at its
 * top: a fixed outline and, over it, the width that the toggled choice stands for.
 */
#include "app/ScreenSizeToggle.h"

#include "engine/KGraphics.h"
#include "gui/GUIButton.h"

namespace {

constexpr int ButtonHeight = 24;
constexpr int PreviewWidth = 162;
constexpr int PreviewHeight = 90;
// The game screen's width in the preview for each value; "Wide" also stands for none.
constexpr int ShownWidths[] = {102, 132, 162};
constexpr uint32_t OutlineEdge = 0x78ffffff;
constexpr uint32_t OutlineFill = 0x00ffffff;
constexpr uint32_t ScreenEdge = 0xc8ffffff;
constexpr uint32_t ScreenFill = 0x28ffffff;

} // namespace

ScreenSizeToggle::ScreenSizeToggle() : ChoiceToggle({"Narrow", "Semi", "Wide"}) {}

void ScreenSizeToggle::Layout() {
    ChoiceToggle::Layout();
    // Set after the base layout, so these rectangles are the ones that stay. Integer division can
    // leave one or two pixels unused at the right.
    int third = requestedWidth / 3;
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->SetRect(x + third * static_cast<int>(i), y + requestedHeight - ButtonHeight, third, ButtonHeight);
}

void ScreenSizeToggle::Draw() {
    GUIControl::Draw();
    int toggled = ToggledIndex();
    int shown = toggled < 0 ? PreviewWidth : ShownWidths[toggled];
    KGraphics* graphics = GetGraphics();
    int left = x + requestedWidth / 2 - PreviewWidth / 2;
    graphics->DrawBevelBox(left, y, PreviewWidth, PreviewHeight, OutlineEdge, OutlineEdge, OutlineFill);
    // Centred in the outline: "Narrow" is 102 of 162 wide, which leaves 30 on either side.
    graphics->DrawBevelBox(left + (PreviewWidth - shown) / 2, y, shown, PreviewHeight, ScreenEdge, ScreenEdge,
                           ScreenFill);
}
