#pragma once
#include "gui/GUIControl.h"

// The tutorial's pointer at a control of the interface, on top of every window; the GUI tree owns
// it. Its steps come with the beginner aids; until then it has none and shows nothing.
class TutorialOverlay : public GUIControl {};
