#pragma once
#include "gui/GUIControl.h"

#include <string>

// An integer picked by dragging a thumb along a track; the value jumps to the pressed place.
class GUISlider : public GUIControl {
public:
    GUISlider() = default;

    void SetRange(int newMinimum, int newMaximum);
    void SetLabel(std::string newLabel);
    // The stored value limited to the range.
    int GetValue() const;

    void Layout() override;
    void Draw() override;
    void OnPress(int x, int y) override;
    void OnReleaseInternal(int x, int y) override;
    void OnMouseMove(int x, int y) override;

    int minimum = 0;
    int maximum = 255;
    // Owners may set it directly; it is drawn as stored.
    int value = 128;
    bool dragging = false;
    std::string label;

protected:
    void ForgetOwnInput() override { dragging = false; }
};
