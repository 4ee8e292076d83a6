#pragma once
#include "panels/SideWindow.h"

class ClickHandler;
class Map;
class Options;

// The "Battle" side window listing the creatures in view. Its content comes with the side windows.
class BattleWindow : public SideWindow {
public:
    BattleWindow(Options&, ClickHandler&, Map&) {}
};
