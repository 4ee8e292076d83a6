#pragma once
#include "panels/SideWindow.h"

// The "House" side window, shown while the player is in a house. Its content comes with the side windows.
class HouseSideWindow : public SideWindow {
public:
    using SideWindow::SideWindow;
};
