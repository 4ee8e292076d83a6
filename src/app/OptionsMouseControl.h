#pragma once
#include "gui/GUIControl.h"

// The options window's Mouse page: the mouse mode with its action-menu box, the hover effects
// and which of items, monsters and players show tooltips.
class OptionsMouseControl : public GUIControl {
public:
    static constexpr int MouseModeId = 414;
    static constexpr int HoverAnimationsId = 392;

    // Builds the page at the origin from Main's settings.
    OptionsMouseControl();
};
