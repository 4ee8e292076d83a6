#pragma once
#include "panels/SideWindow.h"

class PlayerStore;

// The "Actions" side window with the fight-mode button. Its content comes with the side windows.
class Actions : public SideWindow {
public:
    Actions(int windowId, PlayerStore&) : SideWindow(windowId) {}
};
