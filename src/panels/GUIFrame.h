#pragma once
#include "gui/GUIControl.h"

#include <string>

// A framed panel that groups controls, with an optional title strip across its top.
class GUIFrame : public GUIControl {
public:
    GUIFrame() = default;

    void Draw() override;

    std::string title;
};

// A two-pixel horizontal rule drawn as a frame: whatever height it is given, it draws 2.
class GUIDivider : public GUIFrame {
public:
    GUIDivider() = default;

    void Draw() override;
};
