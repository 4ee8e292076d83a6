#pragma once
#include "gui/GUIButton.h"

#include <cstdint>

// A button that clicks at the press and keeps clicking while held, faster and faster down to
// one click every 50 ms; releasing does not click.
class GUIRepeatingButton : public GUIButton {
public:
    void Draw() override;
    void OnPress(int x, int y) override;
    void OnReleaseInternal(int x, int y) override;

    int repeatInterval = 200;
    uint32_t lastClickTime = 0;
};
