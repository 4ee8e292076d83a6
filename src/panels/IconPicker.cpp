/*
 * Shows one button per sprite id and keeps the chosen id in a single field. A click or SetSelected
 * only stores the id; the pressed look follows at the next Layout, which compares each button's
 * icon with it.
 */
#include "panels/IconPicker.h"

#include "gui/GUIButton.h"
#include "gui/GUIFlexParams.h"

namespace {

constexpr int IconSize = 22;
constexpr int Gap = 2;

} // namespace

IconPicker::IconPicker() {
    auto* params = new GUIFlexParams;
    params->direction = 0;
    params->wrap = true;
    SetLayoutParams(params);
    SetGap(Gap);
}

void IconPicker::SetIcons(std::vector<int> spriteIds) {
    icons = std::move(spriteIds);
    DeleteChildren();
    for (int icon : icons) {
        auto* button = new GUIButton;
        button->SetIcon(icon);
        button->SetSize(IconSize, IconSize);
        auto* params = new GUIFlexParams;
        params->grow = 0;
        params->shrink = 0;
        button->SetLayoutParams(params);
        // The id is captured by value, since the loop variable is gone by the time of a click.
        button->onClick = [this, icon](int, int) { selected = icon; };
        AddChild(button, true);
    }
}

void IconPicker::Layout() {
    GUIFlexLayout::Layout();
    for (GUIControl* child : children)
        if (auto* button = dynamic_cast<GUIButton*>(child))
            button->SetToggled(button->GetIcon() == selected);
}
