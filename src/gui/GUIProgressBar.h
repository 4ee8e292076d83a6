#pragma once
#include "gui/GUIControl.h"

#include <string>

// A sunken box filled to a percentage, with a centre text under the fill and a text near the
// right edge. The percentage is not clamped.
class GUIProgressBar : public GUIControl {
public:
    void SetText(const std::string& newText);
    void SetRightText(std::string newText);

    void Draw() override;

    int percent = 0;
    std::string text;
    std::string rightText;
};
