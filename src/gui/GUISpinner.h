#pragma once
#include "gui/GUIControl.h"

#include <climits>

class GUIRepeatingButton;
class GUITextbox;

// An integer in a text box between a minus and a plus button. The value lives only as the
// text of the box; a text that is not a number reads as the minimum and is left as typed.
class GUISpinner : public GUIControl {
public:
    GUISpinner();

    int GetValue() const;
    void SetValue(int value);
    void SetMinimum(int value);
    void SetMaximum(int value);
    // True when every character is '-' or a digit (also for an empty text).
    bool IsNumeric() const;
    void FocusText();

    void Layout() override;
    void Draw() override;

    int minimum = INT_MIN;
    int maximum = INT_MAX;
    GUITextbox* textBox = nullptr;
    GUIRepeatingButton* minusButton = nullptr;
    GUIRepeatingButton* plusButton = nullptr;

private:
    void Decrement();
    void Increment();
};
