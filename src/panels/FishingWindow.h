#pragma once
#include "panels/SideWindow.h"

class EquipmentStore;

// The "Fishing" side window. Its content comes with the side windows.
class FishingWindow : public SideWindow {
public:
    explicit FishingWindow(EquipmentStore&) {}
};
