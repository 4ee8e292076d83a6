#pragma once
#include "app/ChoiceToggle.h"

class GUICheckbox;

// The choice between the two mouse modes, "Smart Cursor" (0) and "Classic" (1), with a picture of
// the mouse and legends of what its buttons do, and the "Show action menu on right click" box,
// which only the classic mode has. The value is the toggled button's index.
class MouseModeToggle : public ChoiceToggle {
public:
    static constexpr int SmartCursorPicture = 11164;
    static constexpr int ClassicPicture = 11169;

    MouseModeToggle();
    // Shows button value toggled and the menu box for the classic mode, without calling onChange.
    void SetValue(int value) override;
    void Layout() override;
    void Draw() override;

    GUICheckbox* menuBox = nullptr;
};
