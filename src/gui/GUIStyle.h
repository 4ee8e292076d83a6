#pragma once

#include <cstdint>

// The look a control hands down to a subtree it adopts.
struct GUIStyle {
    int32_t backgroundSprite = 0;
    int32_t dialogBackgroundSprite = 0;
    uint32_t lightColor = 0xff000000;
    uint32_t darkColor = 0xff000000;
    uint32_t fillColor = 0xff000000;
    uint32_t textColor = 0xff000000;
};
