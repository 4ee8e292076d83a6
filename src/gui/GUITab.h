#pragma once
#include "gui/GUIControl.h"

#include <string>

// One tab of a tab group; the owner sets title and icon, the group sets the active flag and
// the rectangle.
class GUITab : public GUIControl {
public:
    GUITab() = default;

    void Draw() override;

    std::string title;
    bool active = false;
    int icon = 0;
};
