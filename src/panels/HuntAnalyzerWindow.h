#pragma once
#include "panels/SideWindow.h"

class PlayerStore;

// The "Hunt Analyzer" side window. Its content comes with the side windows.
class HuntAnalyzerWindow : public SideWindow {
public:
    HuntAnalyzerWindow(int windowId, PlayerStore&) : SideWindow(windowId) {}
};
