#pragma once
#include <array>

// A renderer the player may choose for the next start: its name and description as the options
// window shows them, and the value stored in the "engine_backend" setting.
struct GraphicsEngineChoice {
    const char* name;
    const char* description;
    int value;
};

// The three choices in the order they are offered. The values are the same everywhere and name the
// driver the SDL engine asks SDL for (RenderDriverHint): 0 Direct3D 11, 2 Direct3D 9, 3 OpenGL.
// The names say what each does here: Linux has no Direct3D, so 0 and 2 both leave SDL to take the
// first renderer that works.
const std::array<GraphicsEngineChoice, 3>& GraphicsEngineChoices();
