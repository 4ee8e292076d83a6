#pragma once
#include "panels/SideWindow.h"
#include "panels/SlotSideWindow.h"

class EquipmentStore;

// The "Fishing" side window. Its content comes with the side windows.
class FishingWindow : public SideWindow, public SlotSideWindow {
public:
    FishingWindow(int windowId, EquipmentStore&) : SideWindow(windowId) {}

protected:
    const GUIDialog* SlotDialog() const override { return ShownDialog(); }
};
