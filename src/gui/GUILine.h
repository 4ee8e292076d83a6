#pragma once
#include "gui/GUIControl.h"

// An engraved separator line two pixels high.
class GUILine : public GUIControl {
public:
    GUILine() = default;

    void Draw() override;
};
