#pragma once
#include "panels/SideWindow.h"

class EquipmentStore;
class PlayerStore;

// The "Pet" side window. Its content comes with the side windows.
class PetSideWindow : public SideWindow {
public:
    PetSideWindow(PlayerStore&, EquipmentStore&) {}
};
