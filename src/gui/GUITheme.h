#pragma once

#include <cstdint>

class KGraphics;

// Frame flags that widgets pass to GUITheme::DrawFrame.
namespace GUIFrameKind {
constexpr uint32_t Button = 0x1;
constexpr uint32_t CheckBoxFrame = 0x2;
constexpr uint32_t CheckBox = 0x4;
constexpr uint32_t ScrollBar = 0x8;
constexpr uint32_t List = 0x10;
constexpr uint32_t Tab = 0x20;
constexpr uint32_t TabStrip = 0x40;
constexpr uint32_t Textbox = 0x80;
constexpr uint32_t Tooltip = 0x100;
constexpr uint32_t Dialog = 0x200;
constexpr uint32_t Menu = 0x400;
constexpr uint32_t GridCell = 0x2000;
} // namespace GUIFrameKind

// State bits that widgets pass to GUITheme::DrawFrame.
namespace GUIFrameState {
constexpr uint32_t Hovered = 1;
constexpr uint32_t Pressed = 2;
constexpr uint32_t Toggled = 8;
} // namespace GUIFrameState

// Draws the frames and tiled backgrounds of every widget, so the interface can switch looks.
class GUITheme {
public:
    virtual ~GUITheme() = default;
    virtual void DrawBackground(KGraphics* graphics, int x, int y, int w, int h, int sprite) = 0;
    virtual void DrawFrame(KGraphics* graphics, int x, int y, int w, int h, uint32_t light, uint32_t dark,
                           uint32_t fill, uint32_t frameFlags, uint32_t state) = 0;
};
