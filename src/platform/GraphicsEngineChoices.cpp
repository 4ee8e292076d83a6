#include "platform/GraphicsEngineChoices.h"

const std::array<GraphicsEngineChoice, 3>& GraphicsEngineChoices() {
    static const std::array<GraphicsEngineChoice, 3> choices = {{
#ifdef _WIN32
        {"Direct3D11", "The default renderer. Best option for most computers.", 0},
        {"Direct3D9", "Alternative renderer for older graphics cards.", 2},
#else
        {"Default", "The default renderer. Best option for most computers.", 0},
        {"Direct3D9", "Alternative renderer, drawn on the processor.", 2},
#endif
        {"OpenGL", "Alternative renderer.", 3},
    }};
    return choices;
}
