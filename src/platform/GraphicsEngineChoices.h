#pragma once
#include <array>

// A graphics engine the player may choose for the next start: its name and description as the
// options window shows them, and the value stored in the "engine_backend" setting.
struct GraphicsEngineChoice {
    const char* name;
    const char* description;
    int value;
};

// The three choices in the order they are offered. The values are the same everywhere; the
// names are this platform's: Linux has no Direct3D, and its stand-ins are SDL's own choice of
// renderer and the software renderer.
const std::array<GraphicsEngineChoice, 3>& GraphicsEngineChoices();
