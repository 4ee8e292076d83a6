#pragma once
#include "gui/GUIControl.h"

// A grid of outfit palette colours to pick one from: the 128 outfit colours in 16 columns of
// eight, or in six-colour mode the six skin colours in one column. Pressing or dragging over a
// cell selects its colour.
class ColorPicker : public GUIControl {
public:
    static constexpr int SixColourMode = 1;

    ColorPicker() = default;

    void SetMode(int newMode) { mode = newMode; }
    int GetValue() const { return selected; }
    void SetValue(int index) { selected = index; }
    // The colour index under the point, or -1 for none.
    int IndexAt(int px, int py) const;

    void Measure() override;
    void Draw() override;
    void OnPress(int x, int y) override;
    void OnReleaseInternal(int x, int y) override;
    void OnMouseMove(int x, int y) override;

private:
    bool IsSixColour() const { return mode == SixColourMode; }
    int ColourCount() const;
    int CellWidth() const;
    int CellHeight() const;

    int selected = 0;
    bool dragging = false;
    int mode = 0;
};
