#pragma once
#include "app/ChoiceToggle.h"

// The three-way choice of the game screen's size, "Narrow" (0), "Semi" (1) and "Wide" (2), with
// a drawn preview of the chosen width. The value is the toggled button's index; none is toggled
// for any other value.
class ScreenSizeToggle : public ChoiceToggle {
public:
    ScreenSizeToggle();
    void Layout() override;
    void Draw() override;
};
