#pragma once
#include <set>

// The inventory side window, so far only the condition icons the player has.
class Inventory {
public:
    bool HasCondition(int condition) const { return conditions.count(condition) != 0; }

    std::set<int> conditions;
};
