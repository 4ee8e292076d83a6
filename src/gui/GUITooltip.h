#pragma once

#include "gui/GUIControl.h"

// The rich tooltip panel a control may carry; the manager shows it next to the mouse. Its rows
// and layout come with the widgets that build on it.
class GUITooltip : public GUIControl {};
