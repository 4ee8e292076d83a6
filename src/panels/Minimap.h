#pragma once
#include "panels/SideWindow.h"

class LibraryStore;
class MinimapStore;

// The "Minimap" side window. Its content comes with the side windows.
class Minimap : public SideWindow {
public:
    Minimap(int windowId, MinimapStore&, LibraryStore&) : SideWindow(windowId) {}
};
