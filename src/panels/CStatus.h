#pragma once
#include "panels/SideWindow.h"

class PlayerStore;

// The "Abilities" side window with health, mana, experience and skills. Its content comes with the side
// windows.
class CStatus : public SideWindow {
public:
    explicit CStatus(PlayerStore&) {}
};
