#pragma once
#include "panels/SideWindow.h"
#include "panels/SlotSideWindow.h"

class EquipmentStore;
class PlayerStore;

// The "Pet" side window. Its content comes with the side windows.
class PetSideWindow : public SideWindow, public SlotSideWindow {
public:
    PetSideWindow(int windowId, PlayerStore&, EquipmentStore&) : SideWindow(windowId) {}

protected:
    const GUIDialog* SlotDialog() const override { return ShownDialog(); }
};
