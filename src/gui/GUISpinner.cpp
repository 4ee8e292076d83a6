/*
 * Keeps a number as text between two buttons. Clicks go through Decrement or Increment, which read
 * the text with GetValue and write it back with SetValue; typed numbers are brought within the
 * limits by Draw, so until then GetValue can return one outside them.
 */
#include "gui/GUISpinner.h"

#include "engine/KWindow.h"
#include "engine/TextFormat.h"
#include "gui/GUIRepeatingButton.h"
#include "gui/GUITextbox.h"
#include "gui/KGUI.h"

#include <string>

namespace {
constexpr int ButtonWidth = 24;

GUIRepeatingButton* MakeButton(const char* label, std::function<void(int, int)> action) {
    auto* button = new GUIRepeatingButton;
    button->SetText(label);
    button->onClick = std::move(action);
    return button;
}
} // namespace

GUISpinner::GUISpinner() {
    minusButton = MakeButton("-", [this](int, int) { Decrement(); });
    AddChild(minusButton, true);
    textBox = new GUITextbox;
    textBox->SetText("0");
    AddChild(textBox, true);
    plusButton = MakeButton("+", [this](int, int) { Increment(); });
    AddChild(plusButton, true);
}

bool GUISpinner::IsNumeric() const {
    for (char c : textBox->GetText()) {
        if (c != '-' && (c < '0' || c > '9'))
            return false;
    }
    return true;
}

int GUISpinner::GetValue() const {
    return IsNumeric() ? ReadLeadingInt(textBox->GetText()) : minimum;
}

void GUISpinner::SetValue(int value) {
    textBox->SetText(std::to_string(value));
}

void GUISpinner::SetMinimum(int value) {
    minimum = value;
    // The new minimum is stored first: a text that is not a number then reads as that minimum and
    // is not overwritten.
    if (GetValue() < value)
        SetValue(value);
}

void GUISpinner::SetMaximum(int value) {
    maximum = value;
    if (value < GetValue())
        SetValue(value);
}

void GUISpinner::FocusText() {
    if (window != nullptr)
        window->GetGUI()->focus = textBox;
}

void GUISpinner::Decrement() {
    if (minimum < GetValue())
        SetValue(GetValue() - 1);
    FocusText();
}

void GUISpinner::Increment() {
    // Comparing before adding keeps INT_MAX from overflowing. With minimum 0, the default maximum
    // and the text abc, plus writes 1, while minus leaves abc.
    if (GetValue() < maximum)
        SetValue(GetValue() + 1);
    FocusText();
}

void GUISpinner::Layout() {
    GUIControl::Layout();
    auto place = [](GUIControl* control, int cx, int cy, int cw, int ch) {
        control->SetRect(cx, cy, cw, ch);
        control->width = cw;
        control->height = ch;
    };
    place(minusButton, x, y, ButtonWidth, height);
    place(textBox, x + 23, y, width - 46, height);
    // Neighbours overlap by one pixel: at x 0 and width 100 the text box spans 23 to 77 and this
    // button 76 to 100.
    place(plusButton, textBox->x + textBox->width - 1, y, ButtonWidth, height);
}

void GUISpinner::Draw() {
    GUIControl::Draw();
    int value = GetValue();
    if (value > maximum)
        SetValue(maximum);
    else if (value < minimum)
        SetValue(minimum);
}
