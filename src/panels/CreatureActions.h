#pragma once
#include "world/Position.h"

#include <cstdint>

// What a side window asks of the game field's click handling for a creature it lists: attack
// it, or follow it to its square. The game screen's click handler implements it.
class CreatureActions {
public:
    virtual ~CreatureActions() = default;
    virtual void AttackCreature(uint32_t id) = 0;
    virtual void FollowCreatureAt(Position where) = 0;
};
