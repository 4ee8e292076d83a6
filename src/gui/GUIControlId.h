#pragma once

#include <cstdint>

class GUIControl;

// Ids made while the program runs (the chat's tabs and text boxes) come from this range, which no
// fixed id uses: the windows' and their controls' ids lie below it, the GUI's message box above.
constexpr int32_t FirstRunTimeId = 30000;
constexpr int32_t LastRunTimeId = 65535;

// A control's id, read as a number. Setting it tells the GUI whose tree holds the control, so that
// the GUI's index of controls by id follows at once. Only its value is ever copied.
class GUIControlId {
public:
    explicit GUIControlId(GUIControl& owner) : owner(owner) {}
    GUIControlId(const GUIControlId&) = delete;
    GUIControlId& operator=(const GUIControlId& other) { return *this = other.value; }
    GUIControlId& operator=(int32_t newValue);
    operator int32_t() const { return value; }

private:
    GUIControl& owner;
    int32_t value = 0;
};
