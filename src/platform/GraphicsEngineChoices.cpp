/*
 * Hands out one fixed table of renderer choices, picked at compile time by platform: texts differ,
 * values do not.
 */
#include "platform/GraphicsEngineChoices.h"

const std::array<GraphicsEngineChoice, 3>& GraphicsEngineChoices() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::array<GraphicsEngineChoice, 3> choices = {{
#ifdef _WIN32
        {"Direct3D11", "The default renderer. Best option for most computers.", 0},
        {"Direct3D9", "Alternative renderer for older graphics cards.", 2},
        {"OpenGL", "Alternative renderer.", 3},
#else
        {"Default", "The first renderer that works here: OpenGL on most computers.", 0},
        {"Same as Default", "There is no Direct3D here: the renderer the default takes.", 2},
        {"OpenGL", "The OpenGL renderer; where it does not start, another one.", 3},
#endif
    }};
    return choices;
}
