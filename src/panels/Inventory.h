#pragma once
#include "panels/SideWindow.h"
#include "panels/SlotSideWindow.h"

#include <set>

class EquipmentStore;
class InterfaceHintStore;
class PlayerStore;

// The "Inventory" side window, so far only the condition icons the player has and the pointer's
// place for its hover.
class Inventory : public SideWindow, public SlotSideWindow {
public:
    Inventory(int windowId, EquipmentStore&, InterfaceHintStore&, PlayerStore&) : SideWindow(windowId) {}

    bool HasCondition(int condition) const { return conditions.count(condition) != 0; }
    void ClearConditions() { conditions.clear(); }
    void AddCondition(int condition) { conditions.insert(condition); }
    void SetHoverPosition(int x, int y) {
        hoverX = x;
        hoverY = y;
    }

    std::set<int> conditions;
    int hoverX = 0;
    int hoverY = 0;

protected:
    const GUIDialog* SlotDialog() const override { return ShownDialog(); }
};
