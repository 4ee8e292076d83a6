#pragma once
#include "panels/SideWindow.h"
#include "world/Creature.h"
#include "world/Map.h"

class ClickHandler;
class Options;

// The "Battle" side window listing the creatures in view. Its rows come with the side windows;
// so far it marks no creature on the map for the pointer and keeps the last target step asked of
// it.
class BattleWindow : public SideWindow {
public:
    // Steps of SelectNextTarget.
    static constexpr int FirstTarget = 0;
    static constexpr int PreviousTarget = 1;
    static constexpr int NextTarget = 2;

    BattleWindow(Options&, ClickHandler&, Map& map) : map(map) {}

    // The creature of the row under a screen point; null, until the rows come.
    Creature* CreatureAt(int, int) const { return nullptr; }
    // The creature of the row under the pointer is marked on the map (0 for none).
    void OnMouseMove(int x, int y) {
        const Creature* hovered = CreatureAt(x, y);
        map.SetListHoveredCreature(hovered ? hovered->GetId() : 0);
    }

    // Attacks the first listed creature (FirstTarget, or without a target), the one before the
    // target or the one after it, the list scrolling with it.
    void SelectNextTarget(int step) { lastTargetStep = step; }

    // -1 until a step was asked.
    int lastTargetStep = -1;

private:
    Map& map;
};
