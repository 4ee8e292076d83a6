#pragma once
#include "panels/SideWindow.h"

class PlayerStore;

// The "Party Analyzer" side window. Its content comes with the side windows.
class PartyAnalyzerWindow : public SideWindow {
public:
    PartyAnalyzerWindow(int windowId, PlayerStore&) : SideWindow(windowId) {}
};
