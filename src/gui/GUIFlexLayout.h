#pragma once
#include "gui/GUIControl.h"

#include <yoga/Yoga.h>

class GUIFlexParams;

// A container whose children are placed by a flexbox layout computed with Yoga. The outermost
// flex layout of a nested structure builds one node tree for all of it in Measure, computes it
// in Layout, copies the results into the controls and frees the tree again: nothing of Yoga
// lives from one frame to the next.
class GUIFlexLayout : public GUIControl {
public:
    void SetGap(int pixels);

    void Measure() override;
    void Layout() override;

    int gap = 0;

private:
    bool HasFlexAncestor() const;
    // asFlex: the control itself when it is a flex layout, else null.
    static GUIFlexParams* ApplySettings(GUIControl* control, const GUIFlexLayout* asFlex);
    static void BuildChildren(GUIControl* control, YGNodeRef node);
    static void PlaceChildren(GUIControl* control);
};
