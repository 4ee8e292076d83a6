/*
 * Turns a subclass number into its name through a fixed table, where subclass 1 is entry 0.
 */
#include "protocol/Vocations.h"

#include <array>

std::string GetVocationName(int subclass) {
    static const std::array<const char*, 7> names{"Shaman", "Pyromancer", "Warlock", "Paladin",
                                                   "Barbarian", "Rogue", "Marksman"};
    if (subclass < 1 || subclass > static_cast<int>(names.size()))
        return {};
    return names[static_cast<size_t>(subclass - 1)];
}
