/*
 * Builds one button per label and keeps the choice in the buttons' toggled states alone, which a
 * click updates after telling the listener.
 */
#include "app/ChoiceToggle.h"

#include "gui/GUIButton.h"

ChoiceToggle::ChoiceToggle(const std::vector<const char*>& labels) {
    for (const char* label : labels) {
        auto* button = new GUIButton;
        button->SetText(label);
        // The count is taken before this button is appended, so the first label gets 0, the second
        // 1.
        button->onClick = [this, value = static_cast<int>(buttons.size())](int, int) {
            if (onChange)
                onChange(value);
            SetValue(value);
        };
        AddChild(button, true);
        buttons.push_back(button);
    }
}

void ChoiceToggle::SetValue(int value) {
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->SetToggled(static_cast<int>(i) == value);
}

void ChoiceToggle::Layout() {
    GUIControl::Layout();
    width = requestedWidth;
    height = requestedHeight;
}

int ChoiceToggle::ToggledIndex() const {
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->toggled)
            return static_cast<int>(i);
    }
    return -1;
}
