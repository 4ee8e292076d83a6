#pragma once
#include "panels/SideWindow.h"

class ClickHandler;
class Map;
class Options;

// The "Battle" side window listing the creatures in view. Its content comes with the side windows;
// so far it keeps the last target step asked of it.
class BattleWindow : public SideWindow {
public:
    // Steps of SelectNextTarget.
    static constexpr int FirstTarget = 0;
    static constexpr int PreviousTarget = 1;
    static constexpr int NextTarget = 2;

    BattleWindow(Options&, ClickHandler&, Map&) {}

    // Attacks the first listed creature (FirstTarget, or without a target), the one before the
    // target or the one after it, the list scrolling with it.
    void SelectNextTarget(int step) { lastTargetStep = step; }

    // -1 until a step was asked.
    int lastTargetStep = -1;
};
