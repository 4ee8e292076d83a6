#pragma once
#include <vector>

#include "gui/GUIControl.h"

// Stacks the visible children in one row (orientation 0) or one column (any other value),
// with a gap after each child; weighted children share what the fixed ones leave.
class GUILinearLayout : public GUIControl {
public:
    explicit GUILinearLayout(int orientation);
    ~GUILinearLayout() override;

    void SetSpacing(int gap) { spacing = gap; }
    void AddSpacer(int weight);

    void Measure() override;
    void Layout() override;
    void Draw() override {}

protected:
    int orientation;
    // One entry per child, filled by Measure and consumed by the Layout of the same frame.
    std::vector<GUIPoint> positions;
    int spacing = 0;
};
