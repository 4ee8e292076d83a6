#pragma once
#include "login/ChangeSignal.h"

// The interface hint shown to beginners and the loot count behind the loot hint. Its hints come
// with the hint overlay; so far it counts the player's loot actions.
class InterfaceHintStore {
public:
    // One more loot action: the loot hint is offered only to players who rarely loot.
    void CountLoot() {
        ++lootCount;
        changed.Emit();
    }
    int GetLootCount() const { return lootCount; }

    ChangeSignal changed;

private:
    int lootCount = 0;
};
