#pragma once

// Base of the layout parameters a control carries for the layout that places it; the control
// owns them.
class GUILayoutParams {
public:
    virtual ~GUILayoutParams() = default;
};
