#pragma once
#include "GuiTestWindow.h"

#include <string>
#include <vector>

// The calls one frame of the window's GUI makes, as texts: two windows whose frames make the same
// calls show the same pixels.
inline std::vector<std::string> DrawnFrame(GuiTestWindow& test) {
    test.engine.calls.clear();
    test.gui.Draw();
    return test.engine.Texts();
}
