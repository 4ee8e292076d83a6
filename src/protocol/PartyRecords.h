#pragma once
#include <string>

// One member of the player's party as the party message gives it; the three values after the
// mana are kept with the member and drawn by nothing.
struct PartyMember {
    std::string name;
    int level = 0;
    int healthPercent = 0;
    int manaPercent = 0;
    int value4 = 0;
    int value5 = 0;
    int value6 = 0;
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
