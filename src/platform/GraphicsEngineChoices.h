#pragma once
#include <array>

// A graphics engine the player may choose for the next start: its name and description as the
// options window shows them, and the value stored in the "engine_backend" setting.
struct GraphicsEngineChoice {
    const char* name;
    const char* description;
    int value;
};

// The three choices in the order they are offered. The values are the same everywhere: 0 the SDL
// engine, 2 the Direct3D 9 engine (on Linux over our own device, which draws on the processor),
// 3 the OpenGL engine. The names are this platform's: Linux has no Direct3D 11.
const std::array<GraphicsEngineChoice, 3>& GraphicsEngineChoices();
