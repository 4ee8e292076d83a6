#pragma once
#include "panels/SideWindow.h"

class PlayerStore;

// The "Abilities" side window with health, mana, experience and skills. Its content comes with the side
// windows.
class CStatus : public SideWindow {
public:
    CStatus(int windowId, PlayerStore&) : SideWindow(windowId) {}

    // The values the player status messages set; read by the game screen's bars and pulse.
    int GetHealth() const { return health; }
    int GetMaxHealth() const { return maxHealth; }
    int GetMana() const { return mana; }
    int GetMaxMana() const { return maxMana; }

    int health = 0;
    int maxHealth = 0;
    int mana = 0;
    int maxMana = 0;
};
