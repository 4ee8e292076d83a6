#pragma once
#include <string>

// One member of the player's party as the party message gives it, with the square the member
// stands on (the map draws the members there).
struct PartyMember {
    std::string name;
    int level = 0;
    int healthPercent = 0;
    int manaPercent = 0;
    int x = 0;
    int y = 0;
    int z = 0;
    int iconSprite = 0;

    bool operator==(const PartyMember&) const = default;
};

// The party's experience sharing: how many of how many members share, whether sharing is on, and
// the bonus factor (1.25 gives 25 % more experience).
struct PartySharing {
    int sharing = 0;
    int size = 0;
    bool on = false;
    float bonus = 0;

    bool operator==(const PartySharing&) const = default;
};
