#pragma once
#include "gui/GUIControl.h"

#include <functional>
#include <vector>

class GUIButton;

// A set of buttons of which the one shown toggled is the value: the base of the options pages'
// composite toggles. It stores no value of its own.
class ChoiceToggle : public GUIControl {
public:
    // Shows button value toggled, and no button for a value without one; calls nothing.
    virtual void SetValue(int value);
    // Makes the actual size the requested size; toggles then place their buttons.
    void Layout() override;
    // The first toggled button's index; -1 when none is.
    int ToggledIndex() const;

    // Hears the chosen value on each button click, before the buttons change; may be empty.
    std::function<void(int)> onChange;
    // Button i stands for value i; children of the toggle.
    std::vector<GUIButton*> buttons;

protected:
    explicit ChoiceToggle(const std::vector<const char*>& labels);
};
