#pragma once
#include <string>

// One spell of the server's action list, as the "Select Action" window lists it and the action
// bar looks it up.
struct ActionRecord {
    int id = 0;
    std::string name;
    // 0 means the cost varies.
    int manaCost = 0;
    int magicLevel = 0;
    // Seconds; below 1 the spell is instant.
    int cooldown = 0;
    // False: the support spells; true: the offensive spells.
    bool offensive = false;
    bool premium = false;
    std::string description;
    // The spell may be aimed with the cursor.
    bool aimWithCursor = false;
    // The spell may be given a player's name as target.
    bool target = false;

    bool operator==(const ActionRecord&) const = default;
};
