#pragma once
#include "gui/GUIFlexLayout.h"

#include <vector>

// A wrapping row of 22 by 22 icon buttons; the button of the selected icon shows pressed.
class IconPicker : public GUIFlexLayout {
public:
    IconPicker();

    // Replaces the buttons by one per sprite id, in order; the selection stays as it was.
    void SetIcons(std::vector<int> spriteIds);
    int GetSelected() const { return selected; }
    void SetSelected(int spriteId) { selected = spriteId; }

    void Layout() override;

private:
    std::vector<int> icons;
    int selected = 0;
};
